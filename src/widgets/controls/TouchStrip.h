#pragma once

#include "model/Edit.h"

#include <juce_core/juce_core.h>

// Where the touch-slider strips and the pad keep and announce their values: the editor's copies of both
// positions and the shared pressure (offsets 1025, 1026, 1027), the two latches, and the edit entries a
// user's value is announced to. The owner supplies it, so every strip and the pad of an editor share the
// same values.
class TouchStrip
{
public:
    virtual ~TouchStrip() = default;

    // Slider 1 or 2.
    virtual int position(int sliderIndex) const = 0;
    virtual int pressure() const = 0;
    virtual int latch(int sliderIndex) const = 0;

    // Stores a value without telling anyone.
    virtual void store(int offset, int value) = 0;
    // Tells every edit entry (the last added first) about a user's value; the entries send it.
    virtual void reportEdit(const Edit& edit) = 0;

    // The name the host shows for a parameter (a screen reader names a strip the same way).
    virtual juce::String parameterName(int offset) const = 0;
};
