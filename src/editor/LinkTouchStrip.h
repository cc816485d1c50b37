#pragma once

#include "widgets/controls/TouchStrip.h"

class ParameterAccess;

// The touch strips' and the pad's values as the MIDI link keeps them: its editor copies of both positions
// and the pressure, its latches, and its edit entries.
class LinkTouchStrip : public TouchStrip
{
public:
    explicit LinkTouchStrip(ParameterAccess& link);

    int position(int sliderIndex) const override;
    int pressure() const override;
    int latch(int sliderIndex) const override;
    void store(int offset, int value) override;
    void reportEdit(const Edit& edit) override;
    juce::String parameterName(int offset) const override;

private:
    ParameterAccess& link;

    JUCE_DECLARE_NON_COPYABLE(LinkTouchStrip)
};
