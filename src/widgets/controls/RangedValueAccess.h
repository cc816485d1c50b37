#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What a screen reader sees of a widget that holds one whole number in a range: the number, its text,
// and a way to set it. The widget hands over how to read, show and set its value.
class RangedValueAccess : public juce::AccessibilityValueInterface
{
public:
    RangedValueAccess(int minValue, int maxValue, std::function<int()> read,
                      std::function<juce::String(int)> textOf, std::function<void(int)> write);

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override;
    juce::String getCurrentValueAsString() const override;
    void setValue(double newValue) override;
    void setValueAsString(const juce::String& text) override;
    AccessibleValueRange getRange() const override;

private:
    int minValue, maxValue;
    std::function<int()> read;
    std::function<juce::String(int)> textOf;
    std::function<void(int)> write;
};
