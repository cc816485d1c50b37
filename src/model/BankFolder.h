#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

// Read-only access to the data compiled into the plug-in: the init program dump ("Basic Program") and
// the factory data container with the four factory banks. Each call hands out a fresh copy.
class BankFolder
{
public:
    // Size of the init program dump: F0 01 2A 02 00 00, 1171 packed bytes, F7.
    static constexpr int initProgramDumpSize = vantle::record::programDumpSize;
    // Size of the factory data: header, 4 x 99 records of 1024 bytes, trailer, then the list section.
    static constexpr int factoryDataSize = 405876;
    static constexpr int containerTagSize = 13;
    static constexpr int recordSize = vantle::record::size;
    static constexpr int slotsPerBank = vantle::record::slotsPerBank;
    static constexpr int bankSize = vantle::record::bankSize;
    static constexpr int factoryBankCount = 4;

    // The 1178-byte program dump of the init program.
    static juce::MemoryBlock getInitProgramDump();

    // The whole factory data (405876 bytes).
    static juce::MemoryBlock getFactoryData();

    // Factory bank k (0..3): the 101376 bytes at 13 + k * 101376 of the factory data. Any other k gives an
    // empty block.
    static juce::MemoryBlock getFactoryBank(int k);
};
