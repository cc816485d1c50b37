/*
 * Builds the top bar from the constexpr tables: page buttons in a row at y 32 and command buttons
 * at y 3, each placed at its index times the button width. The channel label and the hidden window
 * tools follow, and resized keeps the tools at a fixed inset from the right edge. One changed mark
 * per page button is kept in pageMarks and painted over the children. Listener registration goes
 * to every button. A drag stores the press relative to the top-level component and each drag
 * position on screen, then sends a change message with dragAction.
 */
#include "widgets/status/AppBar.h"

#include "widgets/art/ChangeMark.h"

namespace
{
// The changed dot sits in the top right corner of a page button's plate (which reaches 3 pixels above
// the button), above the tops of its capital letters, so even a caption as wide as the button stays
// clear.
constexpr float markInset = 3.0f, markTop = -1.0f;

// A string_view need not end in a null, so its length is passed along with the data.
juce::String toString(std::string_view text)
{
    return juce::String(text.data(), text.size());
}
} // namespace

AppBar::AppBar()
{
    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        auto& button = pages[i];
        // Page button i sits at x 59 * i: ARP, index 11, starts at 649 and ends at 708.
        button =
            std::make_unique<StsBut>(toString(pageButtons[i].text), pageButtons[i].id, StsBut::pageStyle);
        button->setLayout(pageButtonWidth * static_cast<int>(i), pageButtonY, pageButtonWidth,
                          pageButtonHeight);
        addAndMakeVisible(*button);
    }
    for (size_t i = 0; i < commandButtons.size(); ++i)
    {
        auto& button = commands[i];
        // Command button i sits at x 46 * i: WRITE, index 6, ends at 322, before the channel label
        // at 330.
        button = std::make_unique<StsBut>(toString(commandButtons[i].text), commandButtons[i].id,
                                          StsBut::commandStyle);
        button->setLayout(commandButtonWidth * static_cast<int>(i), commandButtonY, commandButtonWidth,
                          commandButtonHeight);
        addAndMakeVisible(*button);
    }
    channelLabel.setup("Chan: 1", "Arial", 12.0f);
    channelLabel.setBackground(StsLabel::filledAndOutlined, juce::Colours::black, juce::Colour(0xFF9F9F9F));
    channelLabel.setBounds(channelLabelX, channelLabelY, channelLabelWidth, channelLabelHeight);
    addAndMakeVisible(channelLabel);

    // addChildComponent adds the window tools without making them visible.
    addChildComponent(windowTools);
    setSize(designWidth, designHeight);
    setTitle("Top bar");
}

AppBar::~AppBar() = default;

StsBut& AppBar::getPageButton(int index) const
{
    // The index is clamped, so -1 gives the OSC button and 20 gives ARP.
    return *pages[static_cast<size_t>(juce::jlimit(0, static_cast<int>(pages.size()) - 1, index))];
}

StsBut& AppBar::getCommandButton(int index) const
{
    return *commands[static_cast<size_t>(juce::jlimit(0, static_cast<int>(commands.size()) - 1, index))];
}

void AppBar::addButtonListener(stsbutChangeListener* listener)
{
    for (auto& button : pages)
        button->addListener(listener);
    for (auto& button : commands)
        button->addListener(listener);
}

void AppBar::removeButtonListener(stsbutChangeListener* listener)
{
    for (auto& button : pages)
        button->removeListener(listener);
    for (auto& button : commands)
        button->removeListener(listener);
}

void AppBar::setPageMarked(int page, bool marked)
{
    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        // Matching is by page id, so page 3 marks both LPF and VCA. Buttons whose mark already
        // matches are skipped.
        if (pageButtons[i].id != page || pageMarks[i] == marked)
            continue;
        pageMarks[i] = marked;
        // Only the dot's area is repainted, rounded out to whole pixels and grown by one pixel on
        // each side.
        repaint(getPageMarkArea(static_cast<int>(i)).getSmallestIntegerContainer().expanded(1));
    }
}

bool AppBar::isPageButtonMarked(int index) const
{
    // An out-of-range index gives false here, unlike getPageButton, which clamps it.
    return index >= 0 && index < static_cast<int>(pageMarks.size()) && pageMarks[static_cast<size_t>(index)];
}

juce::Rectangle<float> AppBar::getPageMarkArea(int index) const
{
    const auto button = getPageButton(index).getBounds().toFloat();
    // The dot's right edge is 3 pixels inside the button's right edge, and its top is 1 pixel
    // above the button's top.
    return {button.getRight() - markInset - changeMark::size, button.getY() + markTop, changeMark::size,
            changeMark::size};
}

void AppBar::paintOverChildren(juce::Graphics& g)
{
    for (size_t i = 0; i < pageMarks.size(); ++i)
        if (pageMarks[i])
            changeMark::paint(g, getPageMarkArea(static_cast<int>(i)));
}

void AppBar::showChannel(int channel)
{
    channelLabel.setText("Chan: " + juce::String(channel));
}

void AppBar::resized()
{
    // The tools' x is the width minus 60: 964 at the design width of 1024.
    windowTools.setBounds(getWidth() - windowToolsRightInset, windowToolsY, windowToolsWidth,
                          windowToolsHeight);
}

void AppBar::mouseDown(const juce::MouseEvent& e)
{
    auto* top = getTopLevelComponent();
    // The press is taken relative to the top-level component, so subtracting it from a screen
    // position gives that component's new top-left corner.
    const auto inTop = e.getEventRelativeTo(top).getMouseDownPosition();
    downX = inTop.x;
    downY = inTop.y;
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    const auto screen = e.getScreenPosition();
    dragX = screen.x;
    dragY = screen.y;
    // The action is set before every message, so each drag event reports dragAction.
    action = dragAction;
    sendChangeMessage();
}
