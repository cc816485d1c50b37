#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace vantle::test
{
// Byte sequences written as lists in tests, and the bytes of a block compared as a list.
using Bytes = std::vector<uint8_t>;

inline juce::MemoryBlock block(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

inline Bytes bytesOf(const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const uint8_t*>(b.getData());
    return Bytes(p, p + b.getSize());
}
} // namespace vantle::test
