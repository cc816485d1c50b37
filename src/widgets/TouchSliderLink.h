#pragma once

#include "midi/MidiCntrState.h"
#include "model/ParameterTable.h"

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
    return sliderIndex == 2 ? link.editorSlider2.load() : link.editorSlider1.load();
}

inline int pressure(const MidiCntrState& link)
{
    return link.editorSliderPress.load();
}

inline int latch(const MidiCntrState& link, int sliderIndex)
{
    return sliderIndex == 2 ? link.sliderLatch2.load() : link.sliderLatch1.load();
}

// Stores a value (1025, 1026 or 1027) without telling anyone.
inline void store(MidiCntrState& link, int offset, int value)
{
    if (offset == ParameterTable::slider1Index)
        link.editorSlider1 = value;
    else if (offset == ParameterTable::slider2Index)
        link.editorSlider2 = value;
    else if (offset == ParameterTable::sliderPressIndex)
        link.editorSliderPress = value;
}

// Tells every edit entry of the link (the last added first) about a value the user set, as
// (offset, value, endGesture false, sendToSynth true, notifyEditor true). The channel is unused: the
// link sends nothing itself here, the edit entries do.
inline void announce(MidiCntrState& link, int offset, int value)
{
    link.sendSliderController(1, offset, value, false, true);
}
} // namespace vantle::touchSliders
