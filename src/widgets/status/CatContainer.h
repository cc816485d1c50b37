#pragma once

#include "widgets/status/StsBut.h"
#include "widgets/status/StsLabel.h"

#include <array>
#include <memory>

// Told which category button was pressed: 0..25 a program category, 26 "LIST ALL".
class CatListener
{
public:
    virtual ~CatListener() = default;
    virtual void categoryChosen(int index) = 0;
};

// The category chooser of the library: a button per program category (the first captioned "-----") and
// "LIST ALL", each with a label below it for the number of programs of that category; the label under
// "LIST ALL" carries the library's size.
class CatContainer : public juce::Component, public stsbutChangeListener
{
public:
    static constexpr int buttonCount = 27;
    static constexpr int listAllIndex = 26;
    static constexpr int buttonWidth = 100;
    static constexpr int buttonHeight = 18;
    static constexpr int columnDistance = 110;
    static constexpr int rowDistance = 46;

    CatContainer();
    ~CatContainer() override;

    void addListener(CatListener* listener);
    void removeListener(CatListener* listener);

    // Label i shows counts[i] for the categories 0..25 (empty when 0 or missing); the last label shows
    // "Size: " and the total.
    void showCounts(const juce::Array<int>& counts, int total);

    StsBut& getButton(int index) const;
    StsLabel& getLabel(int index) const;

    // Where button i sits: column i mod 4, row i div 4; "LIST ALL" in the last column.
    static juce::Rectangle<int> buttonBounds(int index);

    void buttonChanged(StsBut* button) override;
    void paint(juce::Graphics& g) override;

private:
    std::array<std::unique_ptr<StsBut>, buttonCount> buttons;
    std::array<std::unique_ptr<StsLabel>, buttonCount> labels;
    juce::Array<CatListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CatContainer)
};
