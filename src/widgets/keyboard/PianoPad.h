#pragma once

#include "widgets/keyboard/KeyOverlay.h"
#include "widgets/keyboard/PianoKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class KeyboardActions;

// The row of 65 keys (C to E, five octaves and a third) with the overlay that plays them. The keys'
// notes start at 12 x the keyboard octave its KeyboardActions keep.
class PianoPad : public juce::Component
{
public:
    explicit PianoPad(KeyboardActions& actions);
    // Releases every key that still sounds.
    ~PianoPad() override;

    // Lays the pad and its keys out for the display scale (the pad's bounds included).
    void layout(float scale);
    // Releases every key that sounds (mouse-up, octave change, panel going away).
    void releaseAllKeys();

    int getKeyCount() const noexcept { return keys.size(); }
    PianoKey& getKey(int index) const { return *keys[index]; }
    KeyOverlay& getOverlay() noexcept { return *overlay; }
    float getScale() const noexcept { return scale; }

private:
    KeyboardActions& actions;
    float scale = 1.0f;
    juce::OwnedArray<PianoKey> keys;
    std::unique_ptr<KeyOverlay> overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoPad)
};
