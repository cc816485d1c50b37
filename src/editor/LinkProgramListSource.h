#pragma once

#include "widgets/status/ProgramListSource.h"

class ProgramAccess;

// The program lists' view of the MIDI link's eight mirrored banks (U1..U4, F1..F4). Reads copies only, so
// a list never holds on to a bank the link may be writing.
class LinkProgramListSource : public ProgramListSource
{
public:
    explicit LinkProgramListSource(const ProgramAccess& link);
    juce::MemoryBlock readRecord(int bank, int program) const override;

private:
    const ProgramAccess& link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinkProgramListSource)
};
