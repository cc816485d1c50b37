#pragma once

#include "midi/MidiCntrState.h"
#include "model/ParameterTable.h"

#include <array>
#include <utility>

// The touch-slider values the strips and the pad show and edit, as the MIDI link keeps them: the
// editor's copies of both positions and the shared pressure, and the two latches. Every widget reads
// and writes them here and nowhere else.
namespace vantle::touchSliders
{
inline constexpr int maxValue = 127;

inline int positionOffset(int sliderIndex)
{
    return sliderIndex == 2 ? ParameterTable::slider2Index : ParameterTable::slider1Index;
}

inline int position(const MidiCntrState& link, int sliderIndex)
{
    return sliderIndex == 2 ? link.getEditorSlider2() : link.getEditorSlider1();
}

inline int pressure(const MidiCntrState& link)
{
    return link.getEditorSliderPress();
}

inline int latch(const MidiCntrState& link, int sliderIndex)
{
    return sliderIndex == 2 ? link.getSliderLatch2() : link.getSliderLatch1();
}

// Stores a value (1025, 1026 or 1027) without telling anyone.
inline void store(MidiCntrState& link, int offset, int value)
{
    link.storeEditorSlider(offset, value);
}

// Tells every edit entry of the link (the last added first) about a value the user set as one step of
// its own (a screen reader's value). The link sends nothing itself here; the edit entries send the
// controller.
inline void announce(MidiCntrState& link, int offset, int value)
{
    link.reportEdit({offset, value, Edit::Origin::editor, Edit::Phase::step});
}

// One touch of a strip or the pad, from mouse down to mouse up: the first value of each slider value it
// moves begins that value's gesture, later ones change it, and the release ends every gesture begun.
class Touch
{
public:
    void announce(MidiCntrState& link, int offset, int value)
    {
        auto& open = opened[slot(offset)];
        link.reportEdit(
            {offset, value, Edit::Origin::editor, open ? Edit::Phase::change : Edit::Phase::begin});
        open = true;
    }

    void release(MidiCntrState& link)
    {
        for (size_t i = 0; i < opened.size(); ++i)
            if (std::exchange(opened[i], false))
            {
                const int offset = ParameterTable::slider1Index + static_cast<int>(i);
                link.reportEdit({offset, 0, Edit::Origin::editor, Edit::Phase::end});
            }
    }

private:
    // Slider 1, slider 2, pressure.
    std::array<bool, 3> opened{};

    static size_t slot(int offset)
    {
        return static_cast<size_t>(juce::jlimit(0, 2, offset - ParameterTable::slider1Index));
    }
};
} // namespace vantle::touchSliders
