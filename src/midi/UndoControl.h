#pragma once

#include "midi/LiveLibrary.h"
#include "midi/UndoStep.h"

#include <juce_core/juce_core.h>

// The plug-in instance's undo history as the editor reaches it: taking steps back and forth, and
// handing over the user actions the editor carries out itself (loads, bank mirror, library and preset
// bank changes). Parameter edits are recorded on their way through the edit entry; nothing else needs
// to report them. Message thread only.
class UndoControl
{
public:
    virtual ~UndoControl() = default;

    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // The name of the step an undo or redo would take ("A Pitch 1", "Load Program", ...); empty when
    // there is none.
    virtual juce::String undoName() const = 0;
    virtual juce::String redoName() const = 0;
    // Takes back (or carries out again) the newest step and returns its name; empty when there was
    // nothing to take.
    virtual juce::String undo() = 0;
    virtual juce::String redo() = 0;

    // A user action that the editor carried out; a step that changes nothing is not kept.
    virtual void pushStep(UndoStep step) = 0;
    // Ends an open parameter gesture whose widget went away before its mouse-up.
    virtual void closeGesture() = 0;

    // The library page's open library, where undo and redo of library steps go while it is open; with
    // none, they go to the library file. A page releases only the library it attached.
    virtual void attachLibrary(LiveLibrary* /*library*/) {}
    virtual void releaseLibrary(LiveLibrary* /*library*/) {}
};
