/*
 * Turns computer key presses into note-ons and note-offs sent through the keyboardPlay helpers,
 * and into velocity, octave and command changes. playNote records each note it starts in two
 * tables: heldNote per note key, and noteOn per MIDI note holding the channel it went out on.
 * Releases come from keyStateChanged, octave changes, focus loss and destruction, and all of them
 * end in stopNote, which clears noteOn and sends the note-off on the recorded channel. Each status
 * message restarts a timer that clears the text 750 ms later, and mouse events go to the play
 * listeners in the parent's coordinates.
 */
#include "widgets/keyboard/KeyPlayClass.h"

#include "widgets/art/StsResor.h"
#include "widgets/keyboard/KeyboardPlay.h"

namespace play = vantle::keyboardPlay;

namespace
{
// The note keys in order from the base note up.
constexpr char noteKeys[] = "ZSXDCVGBHNJM";
// playNote skips notes above this, and allNotesOff walks every note from 0 to here.
constexpr int highestNote = 127;
constexpr int octave = 12;
constexpr int velocityStep = 5;
constexpr int velocityRaiseBelow = 122;
// U lowers the velocity only above 4, so from 100 it can reach 0 (5 becomes 0), which playNote
// plays as 1.
constexpr int velocityLowerAbove = 4;
// P raises the base note only below 115, so from 36 it stops at 120 (108 becomes 120); at 120 the
// keys past G (127) play nothing.
constexpr int baseNoteRaiseBelow = 115;

// Folds ASCII lower case to upper case so that z and Z find the same note key; other codes pass
// unchanged.
int upperCase(int code)
{
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

juce::String statusNoteName(int note)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The octave number is note / 12, so note 60 shows as C5 and note 36 as C3.
    return juce::String(names[note % octave]) + juce::String(note / octave);
}
} // namespace

KeyPlayClass::KeyPlayClass(KeyboardActions& actionsToUse, int playMode)
    : actions(actionsToUse), mode(playMode)
{
    // No note key holds a note at first; noteOn starts all zero from its initializer.
    heldNote.fill(-1);
    // Key events reach the strip only while it has the focus, and a click on it takes the focus.
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(true);
}

KeyPlayClass::~KeyPlayClass()
{
    // Drops any queued handleAsyncUpdate; releaseHeldNotes then sends the note-offs itself.
    cancelPendingUpdate();
    releaseHeldNotes();
}

void KeyPlayClass::setBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    // An opaque colour lets the framework skip painting what lies behind the strip.
    setOpaque(colour.isOpaque());
    repaint();
}

void KeyPlayClass::setTextColour(juce::Colour colour)
{
    textColour = colour;
    repaint();
}

void KeyPlayClass::setFontHeight(float height)
{
    fontHeight = height;
    repaint();
}

void KeyPlayClass::showStatus(const juce::String& text)
{
    statusText = text;
    repaint();
    // The start time lets timerCallback measure the full 750 ms from the latest message;
    // restarting the timer replaces any earlier countdown.
    statusShownAt = juce::Time::getMillisecondCounterHiRes();
    startTimer(statusFadeMs);
}

void KeyPlayClass::timerCallback()
{
    // The framework's timer may come early when it had been idle; the status stays its full time.
    const int remaining =
        statusFadeMs - static_cast<int>(juce::Time::getMillisecondCounterHiRes() - statusShownAt);
    // Example: a callback 700 ms after the message leaves 50, so the timer restarts for 50 ms and
    // the text stays.
    if (remaining > 0)
    {
        startTimer(remaining);
        return;
    }
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::addPlayListener(KeyPlayListener* listener)
{
    // Null is ignored, and a listener already present is not added twice.
    if (listener != nullptr)
        playListeners.addIfNotAlreadyThere(listener);
}

void KeyPlayClass::removePlayListener(KeyPlayListener* listener)
{
    playListeners.removeFirstMatchingValue(listener);
}

int KeyPlayClass::noteKeyIndex(int keyCode)
{
    const int c = upperCase(keyCode);
    // 'x' becomes 'X' and gives index 2; a key that is not a note key gives -1.
    for (int k = 0; k < noteKeyCount; ++k)
        if (noteKeys[k] == c)
            return k;
    return -1;
}

bool KeyPlayClass::isNoteKeyDown(int k) const
{
    return juce::KeyPress::isKeyCurrentlyDown(noteKeys[k]);
}

bool KeyPlayClass::keyPressed(const juce::KeyPress& key)
{
    // Arrow keys are consumed without any action, so they go no further.
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey ||
        code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey)
        return true;
    if (code == juce::KeyPress::F9Key || code == juce::KeyPress::F7Key || code == juce::KeyPress::F8Key)
    {
        play::postKeyCommand(actions, code == juce::KeyPress::F9Key   ? f9Command
                                      : code == juce::KeyPress::F7Key ? f7Command
                                                                      : f8Command);
        return true;
    }
    // Ctrl, Alt or the command key make a letter a shortcut of the window around (Ctrl+Z undoes): it
    // passes on and never plays a note.
    if (const auto mods = key.getModifiers(); mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    // Codes outside 0..255 are passed on; the note and letter checks below work only on
    // single-byte codes.
    if (code < 0 || code > 255)
        return false;

    const int c = upperCase(code);
    // Note keys are tested before the command letters, so none of Z to M is read as a command.
    if (const int k = noteKeyIndex(c); k >= 0)
    {
        playNote(k);
        return true;
    }
    switch (c)
    {
    case ' ':
        allNotesOff();
        return true;
    case 'I':
        if (velocity < velocityRaiseBelow)
            velocity += velocityStep;
        // The status is shown even when the velocity is at its limit and did not change.
        showStatus("Note Velocity: " + juce::String(velocity));
        return true;
    case 'U':
        if (velocity > velocityLowerAbove)
            velocity -= velocityStep;
        showStatus("Note Velocity: " + juce::String(velocity));
        return true;
    case 'O':
        // O at base note 0 passes delta 0, so nothing is released and the octave is only shown
        // again.
        changeBaseNote(baseNote > 0 ? -octave : 0);
        return true;
    case 'P':
        changeBaseNote(baseNote < baseNoteRaiseBelow ? octave : 0);
        return true;
    default:
        break;
    }
    if (c >= '0' && c <= '9')
    {
        // In the keyboard panel mode, '3' posts 729; in the other modes a digit is still consumed
        // and does nothing.
        if (mode == keyboardPanelMode)
            play::postKeyCommand(actions, digitCommandBase + (c - '0'));
        return true;
    }
    return false;
}

void KeyPlayClass::changeBaseNote(int delta)
{
    if (delta != 0)
    {
        // Notes held across an octave change would otherwise lose their key.
        releaseHeldNotes();
        baseNote += delta;
    }
    // The octave shown is base / 12 - 2, so base 36 shows Octave 1 and base 0 shows Octave -2.
    showStatus("Octave " + juce::String(baseNote / octave - 2));
}

void KeyPlayClass::playNote(int k)
{
    const int note = baseNote + k;
    // With base note 120, keys 8..11 would give 128..131 and play nothing.
    if (note > highestNote)
        return;
    // Key auto-repeat: the key still sounds its note.
    if (heldNote[static_cast<size_t>(k)] >= 0 || noteOn[static_cast<size_t>(note)] != 0)
        return;
    // The key keeps the note it started, and its release sends that note rather than baseNote + k.
    heldNote[static_cast<size_t>(k)] = note;
    // A note-on with velocity 0 would be a note-off: the lowest velocity plays 1.
    const int played = juce::jmax(1, velocity);
    const int channel = play::noteOn(actions, note, played);
    // The clamp to 1..16 keeps a stored 0 meaning off; stopNote sends the note-off on this channel
    // even if the channel in force changes meanwhile.
    noteOn[static_cast<size_t>(note)] = static_cast<juce::uint8>(juce::jlimit(1, 16, channel));
    showStatus("Play Chn: " + juce::String(channel) + " Key: " + statusNoteName(note) +
               " Vel: " + juce::String(played));
}

void KeyPlayClass::stopNote(int note)
{
    // Out-of-range notes are ignored, so noteOn is never indexed past 127.
    if (note < 0 || note > highestNote)
        return;
    const int channel = noteOn[static_cast<size_t>(note)];
    noteOn[static_cast<size_t>(note)] = 0;
    // A note with no recorded channel gets its note-off on the channel in force, which lets
    // allNotesOff reach every note.
    if (channel != 0)
        play::noteOff(actions, channel, note);
    else
        play::noteOff(actions, note);
}

bool KeyPlayClass::releaseOneKey()
{
    // Checks the keys from Z to M and releases only the first one found up; callers repeat it to
    // release several.
    for (int k = 0; k < noteKeyCount; ++k)
    {
        const int note = heldNote[static_cast<size_t>(k)];
        if (note >= 0 && !isNoteKeyDown(k))
        {
            heldNote[static_cast<size_t>(k)] = -1;
            stopNote(note);
            return true;
        }
    }
    return false;
}

bool KeyPlayClass::keyStateChanged(bool)
{
    // False when no held key has come up, which leaves the event to others; the live key states
    // decide, not the isKeyDown flag.
    if (!releaseOneKey())
        return false;
    // One release per call; should the platform report several keys coming up in one call, the rest
    // follow at once from the message loop rather than waiting for the next key event.
    for (int k = 0; k < noteKeyCount; ++k)
        if (heldNote[static_cast<size_t>(k)] >= 0 && !isNoteKeyDown(k))
        {
            triggerAsyncUpdate();
            break;
        }
    return true;
}

void KeyPlayClass::handleAsyncUpdate()
{
    // Each true return clears one heldNote entry, so the loop ends after at most 12 passes.
    while (releaseOneKey())
    {
    }
}

void KeyPlayClass::releaseHeldNotes()
{
    // Unlike releaseOneKey, it releases held notes whether or not their keys are still down.
    for (auto& note : heldNote)
        if (note >= 0)
        {
            stopNote(note);
            note = -1;
        }
}

void KeyPlayClass::allNotesOff()
{
    // heldNote is cleared first, so a key still down sends no second note-off later; then every
    // note 0..127 gets a note-off.
    heldNote.fill(-1);
    for (int n = 0; n <= highestNote; ++n)
        stopNote(n);
    showStatus("All Notes OFF");
}

void KeyPlayClass::focusLost(FocusChangeType)
{
    // Key-ups are not seen without the focus.
    releaseHeldNotes();
}

void KeyPlayClass::mouseDown(const juce::MouseEvent& e)
{
    // Adding the strip's position turns the event position into the parent's coordinates.
    const auto p = e.getPosition() + getPosition();
    // The index is checked again on each pass, so a listener that removes listeners during its
    // call cannot push it out of range.
    for (int i = playListeners.size(); --i >= 0;)
        if (i < playListeners.size())
            playListeners.getUnchecked(i)->playPressed(p.x, p.y);
}

void KeyPlayClass::mouseDrag(const juce::MouseEvent& e)
{
    const auto p = e.getPosition() + getPosition();
    for (int i = playListeners.size(); --i >= 0;)
        if (i < playListeners.size())
            playListeners.getUnchecked(i)->playDragged(p.x, p.y);
}

void KeyPlayClass::mouseUp(const juce::MouseEvent& e)
{
    const auto p = e.getPosition() + getPosition();
    for (int i = playListeners.size(); --i >= 0;)
        if (i < playListeners.size())
            playListeners.getUnchecked(i)->playReleased(p.x, p.y);
}

void KeyPlayClass::paint(juce::Graphics& g)
{
    // The background is filled even when there is no status, so an opaque strip paints its whole
    // area.
    g.fillAll(backgroundColour);
    if (statusText.isEmpty())
        return;
    g.setColour(textColour);
    g.setFont(StsResor::arialFont(fontHeight));
    // Drawn in a 400-pixel box at the left, full height, with ellipses turned off.
    g.drawText(statusText, juce::Rectangle<int>(0, 0, 400, getHeight()), juce::Justification::centredLeft,
               false);
}
