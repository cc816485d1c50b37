#pragma once

#include "editor/EditorPanel.h"
#include "editor/LibraryWindowTools.h"
#include "editor/MidiSetupHost.h"
#include "editor/MsgCont.h"
#include "editor/TransferController.h"
#include "editor/UndoCommands.h"
#include "midi/CompareControl.h"
#include "midi/EditorSession.h"
#include "midi/LinkRoles.h"
#include "midi/ui/LinkKeyboardActions.h"
#include "widgets/keyboard/KeyBrd.h"
#include "widgets/status/AboutPanel.h"
#include "widgets/status/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TopBarCommands;

// The root component of the editor: the section panel with its top bar, the on-screen keyboard and the
// overlays (message box, transfer progress, About panel). It is the only consumer of the link's editor
// events: every change that arrives from the synthesizer, from host automation or from an edit reaches
// the screen through its asynchronous drain. It also keeps the editor's size and zoom.
//
// The processor and its link outlive it; it registers with the link on construction and leaves on
// destruction, so events queued after it has gone never reach it. Bank transfers and their progress
// belong to its transfer controller, which it hands the transfers' events.
class MainComp : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public stsbutChangeListener,
                 public LinkEventListener,
                 private juce::AsyncUpdater
{
public:
    static constexpr int splashMs = 2000;
    static inline const juce::String onlineText{"DSI:  PROPHET 12 KBD ON-LINE"};
    static inline const juce::String offlineText{"OFF-LINE"};

    // editEntry is the processor's edit entry (parameter controls report to it); session is what the
    // processor keeps for the editor between two openings of its window; history and compare are the
    // instance's undo history and Compare, which outlive the editor.
    MainComp(LinkRoles link, EditorSession& session, CableListener* editEntry, UndoControl& history,
             CompareControl& compare);
    ~MainComp() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    // A top bar command (BANKS 99, FILE 75, EDIT 73, MIDI 77, SEND 701, RECV 71, WRITE 969).
    void command(int id);
    TopBarCommands& getCommands() noexcept { return *commands; }
    // Bank transfers, their progress overlay and the results of checked writes.
    TransferController& getTransfers() noexcept { return *transfers; }

    void showMessage(const juce::String& text);
    MsgCont* getMessageBox() const noexcept { return messageBox.get(); }

    void setAboutShown(bool show, int autoCloseMs);
    AboutPanel* getAboutPanel() const noexcept { return aboutPanel.get(); }

    // Undo and redo with their status texts; the keys reach them from the editor and the library window.
    UndoCommands& getUndoCommands() noexcept { return undoCommands; }
    CompareControl& getCompare() noexcept { return compare; }
    // The program display marks Compare while it is on.
    void showCompareState();

    // Drains and handles every queued editor event now (the asynchronous update does the same).
    void drainEvents();
    // Handles one editor event.
    void handleEvent(const LinkEvent& event);

    // The library manager window: the maker of its preset bank page, opening it (created on first use),
    // its tools.
    void setPresetBankPageMaker(LibraryWindowTools::PresetBankPageMaker maker)
    {
        libraryWindow.setPresetBankPageMaker(std::move(maker));
    }
    void openLibraryWindow() { libraryWindow.open(); }
    LibraryWindowTools& getLibraryWindow() noexcept { return libraryWindow; }

    EditorPanel& getPanel() noexcept { return *panel; }
    KeyBrd& getKeyboard() noexcept { return *keyboard; }
    // The MIDI setup and device scan panels.
    MidiSetupHost& getMidiSetup() noexcept { return *midiSetup; }

    // ---- listeners
    void stateChanged() override;
    void stateCode(const LinkEvent& event) override;
    void eventPosted(LinkEventSource* source) override;
    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    LinkRoles link;
    EditorSession& session;
    std::unique_ptr<EditorPanel> panel;
    LinkKeyboardActions keyboardActions{link.keyboard, session};
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<TransferController> transfers;
    std::unique_ptr<MsgCont> messageBox;
    std::unique_ptr<TopBarCommands> commands;
    std::unique_ptr<MidiSetupHost> midiSetup;
    float keyboardZoom = 1.0f;
    CompareControl& compare;
    UndoCommands undoCommands;
    // The top-level component the undo keys listen at: keys no focused control took end there, also
    // when nothing in the editor has the focus.
    juce::Component::SafePointer<juce::Component> keyWindow;
    LibraryWindowTools libraryWindow{link.programs, link.keyboard, session};

    void handleAsyncUpdate() override;
    void recordMonitorArea();
    void recordGeometry();
    void cornerChanged();
    void showStatus(const juce::String& text);
    void showUndoStatus(const juce::String& text);
    void listenForUndoKeys(juce::Component* window);
    void closeMessageBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
