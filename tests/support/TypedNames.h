#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Typed characters and the byte a program name keeps of each: letters, digits, punctuation and the
// space stay, and so does every code 20..159; other control characters, letters with accents, the
// euro sign and emoji become spaces. Every test of a place where a user types a name uses this table.
namespace vantle::test
{
struct TypedCharacter
{
    juce::juce_wchar typed;
    std::uint8_t stored;
};

// 0xE9 is "é", 0xDF "ß", 0x20AC the euro sign and 0x1F600 an emoji.
inline constexpr TypedCharacter typedCharacters[] = {
    {'A', 'A'},   {'z', 'z'},    {'0', '0'},     {'9', '9'},   {'!', '!'},   {'-', '-'},
    {'.', '.'},   {'~', '~'},    {' ', ' '},     {0x7F, 0x7F}, {0x80, 0x80}, {0x9F, 0x9F},
    {0x14, 0x14}, {0x07, ' '},   {'\t', ' '},    {0x13, ' '},  {0xA0, ' '},  {0xE9, ' '},
    {0xDF, ' '},  {0x20AC, ' '}, {0x1F600, ' '}, {0xFF, ' '},  {0x100, ' '},
};

struct TypedName
{
    juce::String typed;
    juce::String stored; // the 16 characters the name bytes hold, each byte as the character of its code
};

// The table as whole names of 16 characters (the last one padded with letters), for the dialogs.
inline std::vector<TypedName> typedNames()
{
    std::vector<TypedName> names;
    constexpr int count = static_cast<int>(sizeof(typedCharacters) / sizeof(typedCharacters[0]));
    for (int start = 0; start < count; start += 16)
    {
        TypedName name;
        for (int i = start; i < start + 16; ++i)
        {
            const auto c = i < count ? typedCharacters[i] : TypedCharacter{'x', 'x'};
            name.typed += juce::String::charToString(c.typed);
            name.stored += juce::String::charToString(static_cast<juce::juce_wchar>(c.stored));
        }
        names.push_back(name);
    }
    return names;
}

// The 16 name bytes of a record as characters of their codes ("(no record)" when it is too short).
inline juce::String nameBytes(const juce::MemoryBlock& record)
{
    if (record.getSize() < 418)
        return "(no record)";
    juce::String text;
    for (int i = 402; i < 418; ++i)
        text += juce::String::charToString(
            static_cast<juce::juce_wchar>(static_cast<const std::uint8_t*>(record.getData())[i]));
    return text;
}
} // namespace vantle::test
