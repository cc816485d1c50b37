#pragma once

#include "widgets/status/StsGrid.h"

#include <juce_core/juce_core.h>

#include <array>

// Sizes and texts shared by the top bar's commands and the bank view's commands.
namespace TopBarTexts
{
inline constexpr int topBarHeight = 54;
inline constexpr int categoryCount = 26;

inline constexpr std::array<const char*, 8> bankNames{"User Bank 1",    "User Bank 2",    "User Bank 3",
                                                      "User Bank 4",    "Factory Bank 1", "Factory Bank 2",
                                                      "Factory Bank 3", "Factory Bank 4"};
inline constexpr std::array<const char*, 4> userTags{"U1", "U2", "U3", "U4"};

inline juce::String recordName(const juce::MemoryBlock& record)
{
    return StsGrid::listName(record);
}
} // namespace TopBarTexts
