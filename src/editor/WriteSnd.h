#pragma once

#include "midi/ProgramAccess.h"
#include "widgets/status/LCD_Comp.h"
#include "widgets/status/RenameCnt.h"
#include "widgets/status/StsBut.h"
#include "widgets/status/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The write dialog: where among the user banks the edit program is to be stored, under which name and
// category. Bank buttons and the program list choose the destination, the display shows it with the
// name and category; a press on the display's name opens the rename box. WRITE, CANCEL and the display's
// category area are carried out by the editor, which listens to them.
class WriteSnd : public juce::Component,
                 public stsbutChangeListener,
                 public juce::ChangeListener,
                 public GridListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int writeId = 1302;
    static constexpr int cancelId = 1303;
    static constexpr int firstBankId = 1320; // + user bank 0..3
    static constexpr int bankCount = 4;
    static constexpr int nameLength = 16;
    static constexpr int buttonWidth = 70, buttonHeight = 18;
    static constexpr int displayX = 202, displayY = 18;
    static constexpr int gridX = 202, gridY = 74, gridWidth = 350, rowHeight = 46;

    // bank and program: where the dialog starts (-1 counts as 0); name and category: the edit program's.
    WriteSnd(const ProgramAccess& link, int bank, int program, const juce::String& name, int category);
    ~WriteSnd() override;

    void setBoundsAndLayout(int x, int y, int w, int h);

    // The destination and what the display shows of it.
    void setDestination(int bank, int program);
    int getDestinationBank() const noexcept { return destinationBank; }
    int getDestinationProgram() const noexcept { return destinationProgram; }

    // The name as the record will keep it (paddedName).
    void setName(const juce::String& text);
    const juce::String& getName() const noexcept { return name; }
    void setCategory(int category);
    int getCategory() const noexcept { return category; }

    // Opens the rename box holding `text` (cut to 16 characters).
    void openRename(const juce::String& text);
    RenameCnt* getRenameBox() const noexcept { return rename.get(); }

    // "U2:10" for user bank 2 program 10, "F3:1" for a factory bank.
    static juce::String locationText(int bank, int program);
    // The text as a record name: 16 characters, characters a name byte cannot hold turned into spaces.
    static juce::String paddedName(const juce::String& text);

    StsGrid& getGrid() noexcept { return *grid; }
    LCD_Comp& getDisplay() noexcept { return display; }
    StsBut& getWriteButton() noexcept { return writeButton; }
    StsBut& getCancelButton() noexcept { return cancelButton; }
    StsBut& getBankButton(int bank) const { return *bankButtons[static_cast<size_t>(bank)]; }

    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void gridChanged(StsGrid* source) override;
    void paint(juce::Graphics& g) override;

private:
    void showDisplay();
    void closeRename();

    const ProgramAccess& link;
    std::array<std::unique_ptr<StsBut>, bankCount> bankButtons;
    StsBut writeButton{"WRITE", writeId, StsBut::dialogStyle};
    StsBut cancelButton{"CANCEL", cancelId, StsBut::dialogStyle};
    std::unique_ptr<StsGrid> grid;
    LCD_Comp display;
    std::unique_ptr<RenameCnt> rename;
    juce::String name;
    int category = 0;
    int destinationBank = 0, destinationProgram = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteSnd)
};
