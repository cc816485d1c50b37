#pragma once

#include <juce_core/juce_core.h>

// The program library a page holds open: while one is open, undo and redo change it there (so the page
// shows the change at once) instead of in the library file.
class LiveLibrary
{
public:
    virtual ~LiveLibrary() = default;

    // The `removeCount` records from `index` on give way to the whole records of `insert`.
    virtual void spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert) = 0;
};
