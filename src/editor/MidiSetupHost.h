#pragma once

#include "midi/EditorSession.h"
#include "midi/LinkRoles.h"
#include "midi/ui/MIDI_Setup.h"
#include "midi/ui/MIDI_scan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The main component's side of the MIDI setup panel and the device scan panel: opens and closes them
// over the main component, fills the setup panel from the link, carries out its commands on the link
// (options with their settings bytes, port selection, output delays, the scan) and passes the link
// status on to it. Message thread only.
class MidiSetupHost : private juce::ChangeListener
{
public:
    // The top bar's MIDI command: opens the setup panel, or closes it when open.
    static constexpr int midiCommandId = 77;
    // Where the scan panel opens, over the setup panel's box.
    static constexpr int scanPanelX = 134, scanPanelY = 276;

    MidiSetupHost(juce::Component& owner, LinkRoles link, EditorSession& session);
    ~MidiSetupHost() override;

    // Opening fills the panel from the link and asks the synthesizer for its global settings; closing
    // writes the port file.
    void setSetupShown(bool show);
    bool isSetupShown() const noexcept { return setupPanel != nullptr; }
    MIDI_Setup* getSetupPanel() const noexcept { return setupPanel.get(); }

    // Opening starts a scan at once.
    void setScanShown(bool show);
    bool isScanShown() const noexcept { return scanPanel != nullptr; }
    MIDI_scan* getScanPanel() const noexcept { return scanPanel.get(); }

    // Carries out a command of the setup panel (codes of MIDI_Setup).
    void executeCommand(int code, int value);

    // The link status, shown by the setup panel while it is open.
    void showStatus(const juce::String& text);
    // A global dump arrived.
    void globalsArrived();
    // The owner was resized: the setup panel covers it.
    void layout();

private:
    juce::Component& owner;
    LinkRoles link;
    EditorSession& session;
    std::unique_ptr<MIDI_Setup> setupPanel;
    std::unique_ptr<MIDI_scan> scanPanel;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void showPorts();
    void afterOption();
    void retire(std::unique_ptr<juce::Component> panel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiSetupHost)
};
