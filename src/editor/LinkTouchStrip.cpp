/*
 * Forwards the touch strip interface to the link's parameter access: slider positions, pressure
 * and latches are read there, and stores, edit reports and parameter names go there.
 */
#include "editor/LinkTouchStrip.h"

#include "midi/ParameterAccess.h"

LinkTouchStrip::LinkTouchStrip(ParameterAccess& linkToUse) : link(linkToUse) {}

int LinkTouchStrip::position(int sliderIndex) const
{
    // Any index other than 2 reads slider 1, so 0 or 3 also give the first strip.
    return sliderIndex == 2 ? link.getEditorSlider2() : link.getEditorSlider1();
}

int LinkTouchStrip::pressure() const
{
    return link.getEditorSliderPress();
}

int LinkTouchStrip::latch(int sliderIndex) const
{
    return sliderIndex == 2 ? link.getSliderLatch2() : link.getSliderLatch1();
}

void LinkTouchStrip::store(int offset, int value)
{
    link.storeEditorSlider(offset, value);
}

void LinkTouchStrip::reportEdit(const Edit& edit)
{
    link.reportEdit(edit);
}

juce::String LinkTouchStrip::parameterName(int offset) const
{
    return link.getParameterTable().getParamName(offset);
}
