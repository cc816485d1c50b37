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

// Tells every edit entry of the link (the last added first) about a value the user set, as
// (offset, value, endGesture false, sendToSynth true, notifyEditor true). The link sends nothing itself
// here; the edit entries send the controller.
inline void announce(MidiCntrState& link, int offset, int value)
{
    link.sendSliderController(link.getMidiChannel(), offset, value, false, true);
}
} // namespace vantle::touchSliders
