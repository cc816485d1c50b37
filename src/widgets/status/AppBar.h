#pragma once

#include "widgets/status/StsBut.h"
#include "widgets/status/StsLabel.h"
#include "widgets/status/WinMovCan.h"

#include <array>
#include <memory>
#include <string_view>

// The editor's top bar: twelve page buttons along the bottom, seven command buttons along the top, the
// MIDI channel label after them and the window tools (created hidden) at the right. A drag on the bar
// itself reports the pointer with action 123 and a change message per drag event, so the owner can move
// its window. The bar only reports: what a button means is its owner's business.
class AppBar : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int designWidth = 1024;
    static constexpr int designHeight = 54;
    static constexpr int dragAction = 123;

    struct ButtonEntry
    {
        std::string_view text;
        int id;
    };

    // Page buttons: 59 x 16 at (59 * i, 32); the id is the page they show ("VCA" shares LPF's page).
    static constexpr int pageButtonWidth = 59;
    static constexpr int pageButtonHeight = 16;
    static constexpr int pageButtonY = 32;
    static constexpr std::array<ButtonEntry, 12> pageButtons{{{"OSC", 1},
                                                              {"CHAR", 2},
                                                              {"LPF", 3},
                                                              {"HPF", 4},
                                                              {"VCA", 3},
                                                              {"FEEDBACK", 5},
                                                              {"DELAY", 6},
                                                              {"LFO", 7},
                                                              {"UNISON", 8},
                                                              {"AUX ENV", 9},
                                                              {"MODS", 10},
                                                              {"ARP", 11}}};

    // Command buttons: 46 x 16 at (46 * i, 3).
    static constexpr int commandButtonWidth = 46;
    static constexpr int commandButtonHeight = 16;
    static constexpr int commandButtonY = 3;
    static constexpr std::array<ButtonEntry, 7> commandButtons{{{"BANKS", 99},
                                                                {"FILE", 75},
                                                                {"EDIT", 73},
                                                                {"MIDI", 77},
                                                                {"SEND", 701},
                                                                {"RECV", 71},
                                                                {"WRITE", 969}}};

    // The MIDI channel label after the command buttons, and the window tools at the right edge.
    static constexpr int channelLabelX = 330, channelLabelY = 4, channelLabelWidth = 56,
                         channelLabelHeight = 15;
    static constexpr int windowToolsRightInset = 60, windowToolsY = 4, windowToolsWidth = 54,
                         windowToolsHeight = 22;

    AppBar();
    ~AppBar() override;

    StsBut& getPageButton(int index) const;
    StsBut& getCommandButton(int index) const;
    StsLabel& getChannelLabel() { return channelLabel; }
    WinMovCan& getWindowTools() { return windowTools; }

    // Every page and command button reports to this listener.
    void addButtonListener(stsbutChangeListener* listener);
    void removeButtonListener(stsbutChangeListener* listener);

    // Marks every page button that shows `page` with the changed dot (or clears it); only buttons whose
    // mark changes are repainted.
    void setPageMarked(int page, bool marked);
    bool isPageButtonMarked(int index) const;
    // Where a marked page button's dot is drawn, in the bar's pixels.
    juce::Rectangle<float> getPageMarkArea(int index) const;

    // "Chan: " followed by the channel.
    void showChannel(int channel);

    int getAction() const { return action; }
    // The press, relative to the bar's top-level component, and the pointer of the last drag event in
    // screen coordinates: moving the top-level component to (dragX - downX, dragY - downY) follows the
    // pointer.
    int getDownX() const { return downX; }
    int getDownY() const { return downY; }
    int getDragX() const { return dragX; }
    int getDragY() const { return dragY; }
    juce::Point<int> getWindowPositionForDrag() const { return {dragX - downX, dragY - downY}; }

    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

private:
    std::array<std::unique_ptr<StsBut>, pageButtons.size()> pages;
    std::array<std::unique_ptr<StsBut>, commandButtons.size()> commands;
    std::array<bool, pageButtons.size()> pageMarks{};
    StsLabel channelLabel;
    WinMovCan windowTools{WinMovCan::Form::full};

    int action = 0;
    int downX = 0, downY = 0, dragX = 0, dragY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppBar)
};
