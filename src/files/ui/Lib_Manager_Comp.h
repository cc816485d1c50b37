#pragma once

#include "files/ui/LibBut.h"
#include "files/ui/PresetBankPage.h"
#include "midi/NoUndo.h"
#include "midi/ui/LinkKeyboardActions.h"
#include "widgets/keyboard/KeyPlayClass.h"
#include "widgets/status/StsLabel.h"
#include "widgets/status/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class LibClass;
class EditorSession;
class KeyboardOutput;
class ProgramAccess;

// The content of the library manager window: a title strip with the key play strip, two tabs ("PRESET
// BANK", "LIBRARY") over one page area, a close button and a status line. The preset bank page is made
// by the owner (it belongs to the plug-in) and handed in; the library page is created the first time its
// tab is used. Pages are then kept (hidden and moved away while the other shows), so each keeps its
// selection and filter. The top 20 pixels drag the window. The pages' DONE and the close button both reach
// the close button's window-tool listeners as a close request.
class Lib_Manager_Comp : public juce::Component, private stsbutIdListener, private KeyPlayListener
{
public:
    static constexpr int presetBankTab = 1218;
    static constexpr int libraryTab = 1217;
    static constexpr int doneCode = 1201;
    static constexpr int dragStripHeight = 20;
    static constexpr int defaultWidth = 500;
    static constexpr int defaultHeight = 620;

    // The library page hands the user's library changes to `undo`.
    Lib_Manager_Comp(ProgramAccess& programs, KeyboardOutput& keyboard, EditorSession& session,
                     std::unique_ptr<PresetBankPage> presetBankPage, UndoControl& undo = NoUndo::instance());
    ~Lib_Manager_Comp() override;

    void showPresetBank();
    void showLibrary();
    const juce::String& getPageName() const noexcept { return pageName; }

    PresetBankPage* getPresetBankPage() const noexcept { return presetBank.get(); }
    // Null until its tab has been used.
    LibClass* getLibraryPage() const noexcept { return library.get(); }
    LibBut& getTab(int code) noexcept { return code == libraryTab ? libraryButton : presetBankButton; }
    WinMovCan& getCloseButton() noexcept { return closeButton; }
    KeyPlayClass& getKeyPlay() noexcept { return keyPlay; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;

private:
    void buttonClicked(int buttonId) override;
    void playPressed(int x, int y) override;
    void playReleased(int x, int y) override;
    void playDragged(int x, int y) override;

    juce::Rectangle<int> pageArea() const;
    void hidePage(juce::Component* page);
    void startWindowDrag(juce::Point<int> screenPosition);
    void dragWindowTo(juce::Point<int> screenPosition);

    ProgramAccess& programs;
    UndoControl& undo;
    LibBut presetBankButton{"PRESET BANK", presetBankTab};
    LibBut libraryButton{"LIBRARY", libraryTab};
    LinkKeyboardActions keyActions;
    KeyPlayClass keyPlay;
    WinMovCan closeButton{WinMovCan::Form::closeOnly};
    StsLabel status;
    std::unique_ptr<PresetBankPage> presetBank;
    std::unique_ptr<LibClass> library;
    juce::String pageName;
    bool dragArmed = false;
    juce::Point<int> dragStartScreen, windowStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Comp)
};
