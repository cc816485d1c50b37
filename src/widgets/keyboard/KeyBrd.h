#pragma once

#include "widgets/keyboard/KeyPlayClass.h"
#include "widgets/keyboard/OctaveKeyClass.h"
#include "widgets/keyboard/PianoPad.h"
#include "widgets/keyboard/VelIndClass.h"
#include "widgets/keyboard/WheelCnt.h"

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeyboardActions;

// The keyboard panel under the editor: 65 keys, pitch and modulation wheels, the velocity selector, the
// miniature keyboard that picks the octaves the keys play, and a title strip with a status text and the
// key play strip. The panel is dragged up and down by its title strip (never above y 54); a change
// message at the end of a drag tells the editor to store the new position.
//
// Every note the panel started is released when the panel is hidden or goes away, and when the octave
// changes.
class KeyBrd : public juce::Component,
               public juce::ChangeListener,
               public KeyPlayListener,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int titleHeight = 20;
    static constexpr int topLimit = 54;
    static constexpr int noDragRightMargin = 60;
    static constexpr int designWidth = 1182;
    static constexpr int designHeight = 175;

    explicit KeyBrd(KeyboardActions& actions);
    ~KeyBrd() override;

    // A scale above 1.0 keeps the keyboard's own scale; the bounds become (0, y, width x the requested
    // scale, height x the keyboard's scale); the children follow and the panel comes to the front.
    void setScale(float requestedScale, int y, int width, int height);
    float getScale() const noexcept { return scale; }

    void setStatusText(const juce::String& text);
    const juce::String& getStatusText() const noexcept { return statusText; }

    // Releases every note started by the keys or the key play strip.
    void releaseAllNotes();

    PianoPad& getPad() noexcept { return pad; }
    WheelCnt& getPitchWheel() noexcept { return pitchWheel; }
    WheelCnt& getModulationWheel() noexcept { return modulationWheel; }
    VelIndClass& getVelocitySelector() noexcept { return velocitySelector; }
    OctaveKeyClass& getOctaveKeys() noexcept { return octaveKeys; }
    KeyPlayClass& getKeyPlay() noexcept { return keyPlay; }
    bool isDragging() const noexcept { return dragging; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void playPressed(int x, int y) override;
    void playReleased(int x, int y) override;
    void playDragged(int x, int y) override;

private:
    void layoutChildren();
    void startDrag(int y);
    void dragTo(int x, int y);
    void endDrag();

    KeyboardActions& actions;
    juce::SharedResourcePointer<StsResor> pictures;
    float scale = 1.0f;
    juce::String statusText{"OFF-LINE"};
    bool dragging = false;
    int downY = 0;

    VelIndClass velocitySelector;
    WheelCnt pitchWheel;
    WheelCnt modulationWheel;
    OctaveKeyClass octaveKeys;
    PianoPad pad;
    KeyPlayClass keyPlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyBrd)
};
