#pragma once

#include "model/ParameterTable.h"
#include "widgets/controls/TouchStrip.h"

#include <array>
#include <utility>

// The touch-slider values the strips and the pad show and edit, as their TouchStrip keeps them: the
// editor's copies of both positions and the shared pressure, and the two latches. Every widget reads
// and writes them here and nowhere else.
namespace vantle::touchSliders
{
inline constexpr int maxValue = 127;

inline int positionOffset(int sliderIndex)
{
    return sliderIndex == 2 ? ParameterTable::slider2Index : ParameterTable::slider1Index;
}

inline int position(const TouchStrip& strip, int sliderIndex)
{
    return strip.position(sliderIndex == 2 ? 2 : 1);
}

inline int pressure(const TouchStrip& strip)
{
    return strip.pressure();
}

inline int latch(const TouchStrip& strip, int sliderIndex)
{
    return strip.latch(sliderIndex == 2 ? 2 : 1);
}

// Stores a value (1025, 1026 or 1027) without telling anyone.
inline void store(TouchStrip& strip, int offset, int value)
{
    strip.store(offset, value);
}

// Tells every edit entry of the strip (the last added first) about a value the user set as one step of
// its own (a screen reader's value). The strip sends nothing itself here; the edit entries send the
// controller.
inline void announce(TouchStrip& strip, int offset, int value)
{
    strip.reportEdit({offset, value, Edit::Origin::editor, Edit::Phase::step});
}

// One touch of a strip or the pad, from mouse down to mouse up: the first value of each slider value it
// moves begins that value's gesture, later ones change it, and the release ends every gesture begun.
class Touch
{
public:
    void announce(TouchStrip& strip, int offset, int value)
    {
        auto& open = opened[slot(offset)];
        strip.reportEdit(
            {offset, value, Edit::Origin::editor, open ? Edit::Phase::change : Edit::Phase::begin});
        open = true;
    }

    void release(TouchStrip& strip)
    {
        for (size_t i = 0; i < opened.size(); ++i)
            if (std::exchange(opened[i], false))
            {
                const int offset = ParameterTable::slider1Index + static_cast<int>(i);
                strip.reportEdit({offset, 0, Edit::Origin::editor, Edit::Phase::end});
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
