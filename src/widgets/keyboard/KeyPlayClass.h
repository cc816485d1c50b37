#pragma once

#include "widgets/keyboard/KeyPlayListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class KeyboardActions;

// Turns the computer keyboard into a small music keyboard while it has the keyboard focus, and shows a
// one-line status that fades 750 ms after the last message.
//
// Z S X D C V G B H N J M play one octave from the base note (36 at first); O and P move the base note
// by an octave, U and I the velocity by 5; space sends note-off for every note; in the keyboard panel
// (mode 100) the digits post key commands 726 + digit; F9, F7 and F8 post 623, 624 and 625. A key held
// with Ctrl or Alt is left to the window around (its shortcuts, such as Ctrl+Z).
//
// Every note the strip starts is released: when its key comes up (the key remembers its note, whatever
// the base note is by then), when the octave changes under it, when the strip loses the keyboard focus
// and when the strip goes away. Mouse actions on the strip go to its KeyPlayListeners.
class KeyPlayClass : public juce::Component, private juce::Timer, private juce::AsyncUpdater
{
public:
    static constexpr int keyboardPanelMode = 100;
    static constexpr int libraryMode = 101;
    static constexpr int libraryAltMode = 102;
    static constexpr int statusFadeMs = 750;
    static constexpr int noteKeyCount = 12;
    static constexpr int digitCommandBase = 726;
    static constexpr int f9Command = 623;
    static constexpr int f7Command = 624;
    static constexpr int f8Command = 625;
    static constexpr int transparentBackground = 0x000A0A0A;

    KeyPlayClass(KeyboardActions& actions, int mode);
    ~KeyPlayClass() override;

    void showStatus(const juce::String& text);
    const juce::String& getStatusText() const noexcept { return statusText; }
    void addPlayListener(KeyPlayListener* listener);
    void removePlayListener(KeyPlayListener* listener);

    void setBackgroundColour(juce::Colour colour);
    void setTextColour(juce::Colour colour);
    void setFontHeight(float height);

    int getMode() const noexcept { return mode; }
    int getBaseNote() const noexcept { return baseNote; }
    int getVelocity() const noexcept { return velocity; }
    bool isNoteOn(int note) const noexcept
    {
        return note >= 0 && note < 128 && noteOn[static_cast<size_t>(note)] != 0;
    }

    // Sends note-off for every note still held by a key of this strip.
    void releaseHeldNotes();
    // Note-off for all 128 notes, whether they sound or not.
    void allNotesOff();

    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusLost(FocusChangeType cause) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The note key (0..11, Z to M) of a key code, or -1.
    static int noteKeyIndex(int keyCode);

protected:
    // Whether the computer key of note key k (0..11) is held down now.
    virtual bool isNoteKeyDown(int k) const;

private:
    void playNote(int k);
    void stopNote(int note);
    // Releases the first note key found up while its note sounds; false when there is none.
    bool releaseOneKey();
    void changeBaseNote(int delta);
    void timerCallback() override;
    void handleAsyncUpdate() override;

    KeyboardActions& actions;
    const int mode;
    int baseNote = 36;
    int velocity = 100;
    std::array<juce::uint8, 128> noteOn{}; // per note: the channel it sounds on, 0 when off
    // The note each note key started, or -1.
    std::array<int, noteKeyCount> heldNote;
    juce::String statusText;
    double statusShownAt = 0.0;
    juce::Colour backgroundColour{0xFF000000};
    juce::Colour textColour{0xFFFFFFFF};
    float fontHeight = 12.0f;
    juce::Array<KeyPlayListener*> playListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyPlayClass)
};
