#pragma once

#include "FuzzCheck.h"

#include "midi/MidiCntrState.h"
#include "model/Bank_Program.h"

namespace vantle::fuzz
{
// The shape every input must leave the link's programs in: eight mirrored banks and the "Program Bank"
// of 99 records of 1024 bytes each, and an edit program of 1024 bytes.
inline void checkLinkPrograms(const MidiCntrState& link)
{
    for (int b = 0; b < MidiCntrState::bankCount; ++b)
        VANTLE_FUZZ_CHECK(link.getBankData(b).getSize() == static_cast<size_t>(Bank_Program::bankSize));
    VANTLE_FUZZ_CHECK(link.getProgramBankData().getSize() == static_cast<size_t>(Bank_Program::bankSize));
    VANTLE_FUZZ_CHECK(link.getEditProgram().getSize() == static_cast<size_t>(Bank_Program::recordSize));
}

// Editor events and incoming parameter changes carry values inside their fields.
inline void checkQueuedCodes(const juce::Array<LinkEvent>& events, const juce::Array<int>& nrpns)
{
    for (const auto& event : events)
    {
        if (event.kind == LinkEvent::Kind::parameterChanged)
            VANTLE_FUZZ_CHECK(event.parameter >= 0 && event.parameter <= 1029);
    }
    for (const int entry : nrpns)
    {
        VANTLE_FUZZ_CHECK((entry >> 16) >= 0 && (entry >> 16) < MidiCntrState::recordSize);
        VANTLE_FUZZ_CHECK((entry & 0xFFFF) < 128 * 128);
    }
}
} // namespace vantle::fuzz
