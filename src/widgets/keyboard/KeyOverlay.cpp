#include "widgets/keyboard/KeyOverlay.h"

#include "widgets/keyboard/PianoKey.h"

#include <utility>

KeyOverlay::KeyOverlay(std::vector<PianoKey*> keyList)
    : keys(std::move(keyList)), keyCount(static_cast<int>(keys.size()))
{
    setInterceptsMouseClicks(true, false);
}

int KeyOverlay::findKey(int x, int y) const
{
    if (keyCount < 2 || x < 0 || x >= getWidth())
        return noKey;
    int found = noKey;
    if (y < keys[1]->getHeight())
    {
        // Hit zones start in index order from left to right: the last one begun is the key.
        for (int i = 0; i < keyCount; ++i)
            if (keys[static_cast<size_t>(i)]->getHitStartX() <= x)
                found = i;
        return found;
    }
    for (int i = 0; i < keyCount; ++i)
    {
        const auto* key = keys[static_cast<size_t>(i)];
        if (key->getKind() == PianoKey::white && key->getX() <= x)
            found = i;
    }
    return found;
}

void KeyOverlay::releaseAll()
{
    for (auto* key : keys)
        key->release();
    trackedKey = noKey;
}

void KeyOverlay::mouseDown(const juce::MouseEvent& e)
{
    const int k = findKey(e.x, e.y);
    if (k < 0 || k >= keyCount)
        return;
    // Tracked from the start, so that moving on to the next key releases this one.
    trackedKey = k;
    keys[static_cast<size_t>(k)]->press(e.y);
}

void KeyOverlay::mouseDrag(const juce::MouseEvent& e)
{
    const int k = findKey(e.x, e.y);
    if (k < 0 || k >= keyCount || k == trackedKey)
        return;
    // Release the key left behind and play the key reached in the same step: waiting for the next drag
    // event would skip a key that the mouse crosses within one event.
    if (trackedKey >= 0)
        keys[static_cast<size_t>(trackedKey)]->release();
    trackedKey = k;
    keys[static_cast<size_t>(k)]->press(e.y);
}

void KeyOverlay::mouseUp(const juce::MouseEvent&)
{
    releaseAll();
}
