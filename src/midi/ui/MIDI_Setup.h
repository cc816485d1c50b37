#pragma once

#include "midi/GlobalSettingsAccess.h"
#include "midi/PortSetup.h"
#include "midi/ui/LinkGlobalSettings.h"
#include "midi/ui/MIDI_Sync.h"
#include "widgets/controls/Check_But.h"
#include "widgets/controls/Global_Container.h"
#include "widgets/status/StsBut.h"
#include "widgets/status/StsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The MIDI setup panel: the two port menus with their lamps, the clock, program-change and THRU options,
// the SysEx buffer setting, the synthesizer's global settings (GLOBALS), the device scan (SCAN), the
// output delay and the link status. It changes nothing in the link itself: each user action becomes a
// command (getCommandCode / getCommandValue) announced by a synchronous change message, and the editor
// carries it out. Only the SysEx buffer choice and opening the global settings panel happen here.
class MIDI_Setup : public juce::Component,
                   public juce::Timer,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public stsbutChangeListener,
                   public Global_Listener
{
public:
    // Commands, with the value they carry.
    static constexpr int requestGlobalsCommand = 201;
    static constexpr int thruHostToMidiOutCommand = 202; // 1 ticked, 0 not
    static constexpr int closeCommand = 203;
    static constexpr int clockCommand = 206;            // 1 ticked, 0 not
    static constexpr int thruMidiInToHostCommand = 210; // 1 ticked, 0 not
    static constexpr int scanCommand = 211;             // open or close the device scan
    static constexpr int programChangeCommand = 212;    // 1 ticked, 0 not
    static constexpr int inputPortCommand = 300;        // list index, 0 = "NONE"
    static constexpr int outputPortCommand = 302;       // list index, 0 = "NONE"
    static constexpr int globalNrpnCommand = 303;       // NRPN 1027 with the value

    enum PortBox
    {
        noBox = 0,
        inputBoxPressed = 1,
        outputBoxPressed = 2
    };

    static constexpr int okButtonId = 1111;
    static constexpr int globalsButtonId = 999;
    static constexpr int scanButtonId = scanCommand;
    static constexpr int globalsPanelCloseDelayMs = 100;

    static inline const juce::String noPort{"NONE"};
    static inline const juce::String initialStatus{"------"};

    // Design rectangles of the panel.
    static inline const juce::Rectangle<int> setupBox{40, 20, 749, 250};
    static inline const juce::Rectangle<int> infoBox{40, 310, 749, 160};
    static inline const juce::Rectangle<int> inputBox{60, 80, 290, 24};
    static inline const juce::Rectangle<int> outputBox{60, 130, 290, 24};
    static inline const juce::Rectangle<int> globalsPanelBounds{38, 285, 750, 350};
    static inline const juce::Rectangle<int> syncBounds{373, 184, MIDI_Sync::width, MIDI_Sync::height};

    MIDI_Setup(PortSetup& ports, GlobalSettingsAccess& globals);
    ~MIDI_Setup() override;

    // ---- filled by the editor when it opens the panel
    // The device names; each list gets "NONE" in front.
    void setPortNames(const juce::StringArray& inputDevices, const juce::StringArray& outputDevices);
    // Indices into the lists (the link's port index + 1).
    void setShownPorts(int input, int output, int third);
    void setLamps(bool inputOpen, bool outputOpen);
    void setOptions(bool clockOn, bool programChangeWithAutomation, bool thruHostToMidiOut,
                    bool thruMidiInToHost);
    void setStatusText(const juce::String& text);
    // A global dump arrived: the global settings panel, when open, shows the new values.
    void globalsArrived();

    // ---- what the editor reads after a change message
    int getCommandCode() const noexcept { return commandCode; }
    int getCommandValue() const noexcept { return commandValue; }

    // ---- parts, for the editor and for tests
    const juce::StringArray& getInputNames() const noexcept { return inputNames; }
    const juce::StringArray& getOutputNames() const noexcept { return outputNames; }
    int getShownInput() const noexcept { return shownInput; }
    int getShownOutput() const noexcept { return shownOutput; }
    int getShownThird() const noexcept { return shownThird; }
    bool isInputLampOn() const noexcept { return inputLamp; }
    bool isOutputLampOn() const noexcept { return outputLamp; }
    MIDI_Sync& getSyncPanel() noexcept { return syncPanel; }
    StsBut& getOkButton() noexcept { return okButton; }
    StsBut& getGlobalsButton() noexcept { return globalsButton; }
    StsBut& getScanButton() noexcept { return scanButton; }
    StsLabel& getSysexLabel() noexcept { return sysexLabel; }
    StsLabel& getStatusLabel() noexcept { return statusLabel; }
    juce::Label& getInfoLabel() noexcept { return infoLabel; }
    Check_But& getClockBox() noexcept { return clockBox; }
    Check_But& getProgramChangeBox() noexcept { return programChangeBox; }
    Check_But& getThruHostBox() noexcept { return thruHostBox; }
    Check_But& getThruMidiInBox() noexcept { return thruMidiInBox; }
    Global_Container* getGlobalsPanel() const noexcept { return globalsPanel.get(); }

    // ---- menus, built where a test can read them
    // Items 1..n: the names; null when there are fewer than two names (nothing to choose).
    static std::unique_ptr<juce::PopupMenu> buildPortMenu(const juce::StringArray& names);
    static juce::PopupMenu buildSysexMenu();
    static juce::String sysexText(int choice);
    // The port box a click at p opens the menu of: 1 input, 2 output, 0 none.
    static int portBoxAt(juce::Point<int> p);
    // What a choice in the menus does (a dismissed menu, id 0, does nothing).
    void portChosen(bool input, int menuId);
    void sysexChosen(int menuId);

    // GLOBALS: opens the global settings panel (asking the synthesizer for its settings) or closes it.
    void toggleGlobalsPanel();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void timerCallback() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonChanged(StsBut* button) override;
    void globalPanelEvent(int code, int value) override;

private:
    PortSetup& ports;
    GlobalSettingsAccess& globals;
    int commandCode = 0;
    int commandValue = 0;
    juce::StringArray inputNames{noPort};
    juce::StringArray outputNames{noPort};
    int shownInput = 0, shownOutput = 0, shownThird = 0;
    bool inputLamp = false, outputLamp = false;
    int pressedBox = noBox;

    StsLabel sysexLabel;
    StsLabel statusLabel;
    StsBut okButton{"OK", okButtonId, StsBut::dialogStyle};
    StsBut globalsButton{"GLOBALS", globalsButtonId, StsBut::dialogStyle};
    StsBut scanButton{"SCAN", scanButtonId, StsBut::dialogStyle};
    Check_But clockBox, programChangeBox, thruHostBox, thruMidiInBox;
    juce::Label infoLabel;
    juce::Component inputAnchor, outputAnchor;
    LinkGlobalSettings globalSettings{globals};
    std::unique_ptr<Global_Container> globalsPanel;
    MIDI_Sync syncPanel;

    void sendCommand(int code, int value);
    void showPortMenu(bool input);
    void showSysexMenu();
    void closeGlobalsPanel();
    void paintPortBox(juce::Graphics& g, juce::Rectangle<int> box, const juce::String& name, bool lampOn);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Setup)
};
