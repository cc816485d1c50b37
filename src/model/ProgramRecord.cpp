/*
 * Converts between a program record's 16 name bytes and text. programName and slotName read the
 * bytes for display, storedName turns typed text into exactly 16 storable characters, and
 * writeName puts that result back into bytes, so every written name has passed the storedName
 * rules.
 */
#include "model/ProgramRecord.h"

namespace vantle::record
{
juce::String programName(const std::uint8_t* bytes)
{
    // A byte below 32, such as 0, becomes 'A', so the result always has 16 characters.
    juce::juce_wchar chars[nameLength + 1];
    for (int i = 0; i < nameLength; ++i)
        chars[i] =
            bytes[i] < 32 ? static_cast<juce::juce_wchar>('A') : static_cast<juce::juce_wchar>(bytes[i]);
    chars[nameLength] = 0;
    return juce::String(juce::CharPointer_UTF32(chars));
}

juce::String slotName(const std::uint8_t* bytes, int available)
{
    juce::String name;
    for (int i = 0; i < juce::jmin(available, nameLength); ++i)
        if (bytes[i] != 0)
            name += juce::String::charToString(static_cast<juce::juce_wchar>(bytes[i]));
    return name;
}

juce::String storedName(const juce::String& text)
{
    juce::juce_wchar chars[nameLength + 1];
    auto in = text.getCharPointer();
    for (int i = 0; i < nameLength; ++i)
    {
        // Once the text runs out, spaces pad it: "Bass" becomes "Bass" and 12 spaces.
        const auto c = in.isEmpty() ? juce::juce_wchar(' ') : in.getAndAdvance();
        chars[i] = canStoreInName(c) ? c : juce::juce_wchar(' ');
    }
    chars[nameLength] = 0;
    return juce::String(juce::CharPointer_UTF32(chars));
}

void writeName(const juce::String& text, std::uint8_t* bytes)
{
    const auto name = storedName(text); // the characters are read from it: it must outlive the loop
    auto chars = name.getCharPointer();
    for (int i = 0; i < nameLength; ++i)
        bytes[i] = static_cast<std::uint8_t>(chars.getAndAdvance());
}
} // namespace vantle::record
