#pragma once

#include <juce_core/juce_core.h>

// Where a program list reads its programs from: one record of a bank at a time, as a copy. A record may
// come back shorter than 1024 bytes, or empty, when the bank does not hold it; readers treat the missing
// bytes as zeros.
class ProgramListSource
{
public:
    virtual ~ProgramListSource() = default;
    virtual juce::MemoryBlock readRecord(int bank, int program) const = 0;
};
