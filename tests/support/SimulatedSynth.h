#pragma once

#include "midi/sim/SimulatedProphet12.h"

namespace vantle::test
{
// The synthesizer model as most checks use it: listed under its own name, every program with a
// recognisable content, no cable time, nothing kept on disk, and a log of what it received.
class SimulatedProphet12 : public vantle::sim::SimulatedProphet12
{
public:
    static Options checkOptions()
    {
        Options o;
        o.content = Content::pattern;
        o.bytesPerSecond = 0.0;
        o.keepLog = true;
        return o;
    }

    explicit SimulatedProphet12(const juce::String& deviceName = "Prophet 12 (simulated)",
                                Options options = checkOptions())
        : vantle::sim::SimulatedProphet12(deviceName, options)
    {
    }
};
} // namespace vantle::test
