/*
 * Builds the on-screen piano row: one PianoKey per index, added as children with all white keys
 * first and then all black keys so the black ones paint on top. A KeyOverlay is given the keys in
 * index order and kept in front of them. layout places every key for a display scale, walking the
 * keys in index order and remembering the last black key so the next white key's hit area starts
 * past it. Releasing keys, including from the destructor, goes through the overlay.
 */
#include "widgets/keyboard/PianoPad.h"

#include "widgets/keyboard/KeyboardGeometry.h"

#include <vector>

namespace geo = vantle::keyboardGeometry;

PianoPad::PianoPad(KeyboardActions& actionsToUse) : actions(actionsToUse)
{
    // Non-owning pointers in index order for the overlay, while keys (the OwnedArray) owns the
    // PianoKey objects.
    std::vector<PianoKey*> keyList;
    for (int i = 0; i < geo::keyCount; ++i)
        keyList.push_back(keys.add(new PianoKey(actions, i)));
    for (auto* key : keys)
        if (key->getKind() == PianoKey::white)
            addAndMakeVisible(key);
    // Black keys lie above the white ones.
    for (auto* key : keys)
        if (key->getKind() == PianoKey::black)
            addAndMakeVisible(key);
    // The overlay is added after every key, so it starts above them, and it receives the key
    // pointers in index order.
    overlay = std::make_unique<KeyOverlay>(std::move(keyList));
    addAndMakeVisible(*overlay);
    // The first layout at scale 1 sets the pad's bounds and places every key.
    layout(1.0f);
}

PianoPad::~PianoPad()
{
    releaseAllKeys();
}

void PianoPad::layout(float newScale)
{
    scale = newScale;
    // The white width is rounded once and reused for every white key, so white keys tile without
    // gaps and the pad is exactly w times whiteKeyCount() wide.
    const int w = static_cast<int>(static_cast<float>(geo::whiteKeyWidth) * scale);
    const int whiteHeight = static_cast<int>(static_cast<float>(geo::whiteKeyHeight) * scale);
    setBounds(static_cast<int>(geo::padX * scale), static_cast<int>(geo::padY * scale),
              w * geo::whiteKeyCount(), static_cast<int>(geo::padHeight * scale));

    int whiteX = 0;
    // Holds a black key met since the last white key, or null.
    PianoKey* previousBlack = nullptr;
    for (auto* key : keys)
    {
        const int i = key->getIndex();
        if (key->getKind() == PianoKey::white)
        {
            key->place(scale, whiteX, w, whiteHeight);
            whiteX += w;
            // The white key right of a black key is hit only from a little beyond the black key.
            if (previousBlack != nullptr)
                key->setHitStartX(
                    static_cast<int>(static_cast<float>(previousBlack->getRight()) + 2.0f * scale));
            // Cleared so only the white key directly after a black key gets the shifted hit start.
            previousBlack = nullptr;
        }
        else
        {
            // A black key's x is its offset within the octave, taken by ordinal, plus the octave's
            // start of seven rounded white widths. For a key in the second octave, i / semitones
            // is 1, so x is offset * scale + 7 * w.
            const int offset = geo::blackKeyOffsets[static_cast<size_t>(geo::blackKeyOrdinal(i))];
            const int x = static_cast<int>(static_cast<float>(offset) * scale +
                                           static_cast<float>((i / geo::semitones) * 7 * w));
            key->place(scale, x, static_cast<int>(geo::blackKeyWidth * scale),
                       static_cast<int>(geo::blackKeyHeight * scale));
            previousBlack = key;
        }
    }
    // The overlay spans the full pad width but only the white key height.
    overlay->setBounds(0, 0, getWidth(), whiteHeight);
    // toFront(false) puts the overlay above any key without taking keyboard focus.
    overlay->toFront(false);
}

void PianoPad::releaseAllKeys()
{
    overlay->releaseAll();
}
