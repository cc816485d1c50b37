/*
 * Copies the built-in records out of the plug-in's embedded resources into fresh memory blocks. A
 * missing or empty resource gives an empty block.
 */
#include "model/BankFolder.h"

#include <VantleBinaryData.h>

namespace
{
juce::MemoryBlock copyResource(const char* resourceName)
{
    int size = 0;
    if (const char* bytes = VantleData::getNamedResource(resourceName, size); bytes != nullptr && size > 0)
        return juce::MemoryBlock(bytes, static_cast<size_t>(size));
    return {};
}
} // namespace

juce::MemoryBlock BankFolder::getInitProgramDump()
{
    return copyResource("init_program_syx");
}

juce::MemoryBlock BankFolder::getFactoryData()
{
    return copyResource("factory_data_dat");
}

juce::MemoryBlock BankFolder::getFactoryBank(int k)
{
    if (k < 0 || k >= factoryBankCount)
        return {};

    int size = 0;
    const char* bytes = VantleData::getNamedResource("factory_data_dat", size);
    // Only one bank is copied. For k = 3 the resource must reach 13 + 4 * bankSize bytes, or the
    // result is empty.
    const auto start = containerTagSize + k * bankSize;
    if (bytes == nullptr || size < start + bankSize)
        return {};
    return juce::MemoryBlock(bytes + start, static_cast<size_t>(bankSize));
}
