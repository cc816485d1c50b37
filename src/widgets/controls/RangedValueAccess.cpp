/*
 * Turns three caller-given functions into a screen-reader value. Reads and texts go straight to
 * them, and every write is rounded and clamped into the range first.
 */
#include "widgets/controls/RangedValueAccess.h"

// The maximum is kept above the minimum, so a range given as (5, 5) becomes 5..6.
RangedValueAccess::RangedValueAccess(int minimum, int maximum, std::function<int()> reader,
                                     std::function<juce::String(int)> texts, std::function<void(int)> writer)
    : minValue(minimum), maxValue(juce::jmax(minimum + 1, maximum)), read(std::move(reader)),
      textOf(std::move(texts)), write(std::move(writer))
{
}

double RangedValueAccess::getCurrentValue() const
{
    return static_cast<double>(read());
}

juce::String RangedValueAccess::getCurrentValueAsString() const
{
    return textOf(read());
}

void RangedValueAccess::setValue(double newValue)
{
    write(juce::jlimit(minValue, maxValue, juce::roundToInt(newValue)));
}

void RangedValueAccess::setValueAsString(const juce::String& text)
{
    // Keeps only digits and minus signs, so "120 ms" sets 120; text with no digits is ignored.
    const auto digits = text.retainCharacters("-0123456789");
    if (digits.isNotEmpty())
        setValue(digits.getIntValue());
}

juce::AccessibilityValueInterface::AccessibleValueRange RangedValueAccess::getRange() const
{
    return {{static_cast<double>(minValue), static_cast<double>(maxValue)}, 1.0};
}
