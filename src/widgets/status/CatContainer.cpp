/*
 * Builds a grid of 27 category buttons, each with a count label under it, and passes a press on
 * any of them to the registered CatListeners, using the button's id as the category index. The
 * constructor places buttons and labels from buttonBounds and sizes the component to fit the grid.
 * showCounts fills the labels later. Listeners are told last-added first.
 */
#include "widgets/status/CatContainer.h"

#include "model/ParDes.h"

namespace
{
constexpr juce::uint32 backgroundColour = 0xFF373535;
constexpr juce::uint32 countColour = 0xFFCEBDBD;

// Index 0 is the empty category and shows dashes, and index 26 is LIST ALL. Indices 1..25 take
// their captions from ParDes.
juce::String captionOf(int index)
{
    if (index == 0)
        return "-----";
    if (index == CatContainer::listAllIndex)
        return "LIST ALL";
    return ParDes::categoryName(index);
}
} // namespace

CatContainer::CatContainer()
{
    // Each label is the same size as its button and sits directly below it, at y + 18. With a
    // rowDistance of 46 that leaves 10 pixels before the next row.
    for (int i = 0; i < buttonCount; ++i)
    {
        auto& button = buttons[static_cast<size_t>(i)];
        button = std::make_unique<StsBut>(captionOf(i), i, StsBut::commandStyle);
        button->setLayout(buttonBounds(i).getX(), buttonBounds(i).getY(), buttonWidth, buttonHeight);
        button->addListener(this);
        addAndMakeVisible(*button);

        auto& label = labels[static_cast<size_t>(i)];
        label = std::make_unique<StsLabel>();
        label->setup({}, "Arial", 12.0f);
        label->setTextColour(juce::Colour(countColour));
        label->setBounds(buttonBounds(i).translated(0, buttonHeight));
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    // Four columns need 3 * 110 + 100 = 430 pixels. LIST ALL sits at y 276, so the height is 276 +
    // 18 + 18 = 312, which includes its label.
    const auto last = buttonBounds(listAllIndex);
    setSize(3 * columnDistance + buttonWidth, last.getBottom() + buttonHeight);
    setTitle("Categories");
}

CatContainer::~CatContainer()
{
    // The buttons are destroyed only after this body has run, so the container unregisters from
    // each of them first.
    for (auto& button : buttons)
        button->removeListener(this);
}

juce::Rectangle<int> CatContainer::buttonBounds(int index)
{
    // Out-of-range indices are clamped, so -1 gets button 0's place. Example: index 25 is column
    // 1, row 6, at (110, 276). Index 26 is forced into column 3 of the same row, at (330, 276).
    const int i = juce::jlimit(0, buttonCount - 1, index);
    // "LIST ALL" ends the last row in the right-hand column, apart from the categories.
    const int column = i == listAllIndex ? 3 : i % 4;
    return {column * columnDistance, (i / 4) * rowDistance, buttonWidth, buttonHeight};
}

StsBut& CatContainer::getButton(int index) const
{
    // Clamps the same way as buttonBounds, so any index returns an existing button.
    return *buttons[static_cast<size_t>(juce::jlimit(0, buttonCount - 1, index))];
}

StsLabel& CatContainer::getLabel(int index) const
{
    return *labels[static_cast<size_t>(juce::jlimit(0, buttonCount - 1, index))];
}

void CatContainer::addListener(CatListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void CatContainer::removeListener(CatListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void CatContainer::showCounts(const juce::Array<int>& counts, int total)
{
    // Only the 26 category labels take counts. The LIST ALL label is written separately below.
    for (int i = 0; i < listAllIndex; ++i)
    {
        const int n = counts[i]; // 0 past the end of the array
        labels[static_cast<size_t>(i)]->setText(n != 0 ? juce::String(n) : juce::String());
    }
    labels[listAllIndex]->setText("Size: " + juce::String(total));
}

void CatContainer::buttonChanged(StsBut* button)
{
    // The button id doubles as the category index, and ids outside 0..26 are ignored.
    const int index = button != nullptr ? button->getButtonId() : -1;
    if (index < 0 || index >= buttonCount)
        return;
    const juce::Component::SafePointer<CatContainer> safeThis(this);
    // Listeners are told from a copy, last added first. The safe pointer ends the loop if a
    // listener deletes this container.
    const auto toTell = listeners;
    for (int i = toTell.size(); --i >= 0;)
    {
        toTell.getUnchecked(i)->categoryChosen(index);
        if (safeThis == nullptr)
            return;
    }
}

void CatContainer::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour));
}
