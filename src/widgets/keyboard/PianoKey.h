#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeyboardActions;

// One key of the on-screen keyboard. It plays and releases its note through its KeyboardActions; the
// keyboard's overlay decides which key the mouse is on, so the key itself takes no mouse events.
//
// A key remembers the note it sent and releases exactly that note, whatever the octave is by then.
// Its picture follows the pressed state a little later (20 ms after a press, 30 ms after a release) and
// only when it differs from what is on screen, so a fast glissando neither waits for painting nor
// repaints every key twice.
class PianoKey : public juce::Component, private juce::Timer
{
public:
    static constexpr int white = 0;
    static constexpr int black = 1;
    static constexpr int pressRepaintDelayMs = 20;
    static constexpr int releaseRepaintDelayMs = 30;
    static constexpr int noNote = -1;

    PianoKey(KeyboardActions& actions, int index);
    ~PianoKey() override;

    // Places the key in the pad: x, width and height in pixels, hit zone starting at x.
    void place(float scale, int x, int width, int height);

    // Plays the key's note, y in pixels from the key's top (used for the velocity when the keyboard
    // velocity is below 6). Returns whether a note went out.
    bool press(int y);
    // Releases the note the key sent, if it sounds.
    void release();

    // Velocity of a press at designY (design pixels from the key's top) when the velocity follows the
    // press position: lower on the key is louder, 5..127; -1 below the key.
    static int velocityForPosition(int kind, float designY);

    int getKind() const noexcept { return kind; }
    int getIndex() const noexcept { return index; }
    bool isPressed() const noexcept { return pressed; }
    bool isDrawnPressed() const noexcept { return drawnPressed; }
    int getLastVelocity() const noexcept { return lastVelocity; }
    int getSoundingNote() const noexcept { return soundingNote; }
    int getHitStartX() const noexcept { return hitStartX; }
    void setHitStartX(int x) noexcept { hitStartX = x; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    KeyboardActions& actions;
    juce::SharedResourcePointer<StsResor> pictures;
    const int kind;
    const int index;
    bool pressed = false;
    bool drawnPressed = false;
    int lastVelocity = 0;
    int soundingNote = noNote;
    int soundingChannel = 1; // the channel soundingNote went out on
    float scale = 1.0f;
    int hitStartX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoKey)
};
