#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class PianoKey;

// The transparent layer over the keys that finds the key under the mouse and plays it. In the upper
// zone a black key owns its own width plus a little margin to its right; below the black keys only
// white keys are hit. Dragging releases the key left behind and plays the key reached, so a glissando
// plays every key it crosses; letting go releases every key.
class KeyOverlay : public juce::Component
{
public:
    static constexpr int noKey = -1;

    explicit KeyOverlay(std::vector<PianoKey*> keys);

    // The key at (x, y) in pad pixels, or noKey.
    int findKey(int x, int y) const;
    int getTrackedKey() const noexcept { return trackedKey; }
    // Releases every key and forgets the tracked one.
    void releaseAll();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    std::vector<PianoKey*> keys;
    const int keyCount;
    int trackedKey = noKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyOverlay)
};
