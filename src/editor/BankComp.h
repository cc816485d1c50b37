#pragma once

#include "midi/EditorSession.h"
#include "midi/ProgramAccess.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/SwitchLED.h"
#include "widgets/status/StsBut.h"
#include "widgets/status/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The bank view: the plug-in's copies of the synthesizer's eight banks in a program list, one bank or
// one category at a time, with the bank buttons, the FILE, MIDI and PRESETS buttons, the category
// buttons and the Use Loaded Data switch. It only shows and reports: a category button filters the list
// here, everything else is broadcast with lastCode (or reported by the OK button and the grid to their
// listeners) and carried out by the editor.
class BankComp : public juce::Component,
                 public stsbutChangeListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    // Broadcast codes.
    static constexpr int bankPressed = 200;
    static constexpr int presetsPressed = 201;
    static constexpr int useLoadedDataChanged = 206;
    static constexpr int filePressed = 890;
    static constexpr int midiPressed = 891;

    // Button ids of this view (no other button shares them).
    static constexpr int okId = 1301;
    static constexpr int firstBankId = 1310;     // + bank 0..7
    static constexpr int firstCategoryId = 1330; // + category 0..27

    static constexpr int bankCount = 8;
    static constexpr int categoryButtonCount = 28;
    static constexpr int categoriesShown = 26;
    static constexpr int buttonWidth = 70, buttonHeight = 18;
    static constexpr int gridX = 202, gridY = 50, gridWidth = 350, rowHeight = 46, scrollStripWidth = 32;
    static constexpr int wordmarkX = 582, wordmarkY = 310;
    static constexpr juce::uint32 background = 0xFF141414;

    BankComp(const ProgramAccess& link, const EditorSession& session);
    ~BankComp() override;

    // Places the children for a height, then the component.
    void setBoundsAndLayout(int x, int y, int w, int h);

    // Bank mode on `bank`; the current program's row selected and scrolled to.
    void showBank(int bank, int program);
    // Fills the list again in its mode (after the banks changed).
    void refill();

    int getLastCode() const noexcept { return lastCode; }
    int getPressedBank() const noexcept { return pressedBank; }

    StsGrid& getGrid() noexcept { return *grid; }
    StsBut& getBankButton(int bank) const { return *bankButtons[static_cast<size_t>(bank)]; }
    StsBut& getCategoryButton(int k) const { return *categoryButtons[static_cast<size_t>(k)]; }
    StsBut& getFileButton() noexcept { return fileButton; }
    StsBut& getMidiButton() noexcept { return midiButton; }
    StsBut& getPresetsButton() noexcept { return presetsButton; }
    StsBut& getOkButton() noexcept { return okButton; }
    SwitchLED& getUseLoadedData() noexcept { return useLoadedData; }

    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;

private:
    void report(int code);

    const ProgramAccess& link;
    const EditorSession& session;
    juce::SharedResourcePointer<StsResor> pictures;
    std::array<std::unique_ptr<StsBut>, bankCount> bankButtons;
    std::array<std::unique_ptr<StsBut>, categoryButtonCount> categoryButtons;
    StsBut fileButton{"FILE", filePressed, StsBut::commandStyle};
    StsBut midiButton{"MIDI", midiPressed, StsBut::commandStyle};
    StsBut presetsButton{"PRESETS", presetsPressed, StsBut::commandStyle};
    StsBut okButton{"OK", okId, StsBut::dialogStyle};
    SwitchLED useLoadedData;
    std::unique_ptr<StsGrid> grid;
    int lastCode = 0;
    int pressedBank = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BankComp)
};
