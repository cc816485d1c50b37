#include "widgets/status/AppBar.h"

namespace
{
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
        button =
            std::make_unique<StsBut>(toString(pageButtons[i].text), pageButtons[i].id, StsBut::pageStyle);
        button->setLayout(pageButtonWidth * static_cast<int>(i), pageButtonY, pageButtonWidth,
                          pageButtonHeight);
        addAndMakeVisible(*button);
    }
    for (size_t i = 0; i < commandButtons.size(); ++i)
    {
        auto& button = commands[i];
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

    addChildComponent(windowTools);
    setSize(designWidth, designHeight);
    setTitle("Top bar");
}

AppBar::~AppBar() = default;

StsBut& AppBar::getPageButton(int index) const
{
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

void AppBar::showChannel(int channel)
{
    channelLabel.setText("Chan: " + juce::String(channel));
}

void AppBar::resized()
{
    windowTools.setBounds(getWidth() - windowToolsRightInset, windowToolsY, windowToolsWidth,
                          windowToolsHeight);
}

void AppBar::mouseDown(const juce::MouseEvent& e)
{
    auto* top = getTopLevelComponent();
    const auto inTop = e.getEventRelativeTo(top).getMouseDownPosition();
    downX = inTop.x;
    downY = inTop.y;
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    const auto screen = e.getScreenPosition();
    dragX = screen.x;
    dragY = screen.y;
    action = dragAction;
    sendChangeMessage();
}
