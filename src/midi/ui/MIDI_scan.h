#pragma once

#include "midi/GlobalSettingsAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The device scan: asks the synthesizer for its global settings until they arrive or the scan gives up,
// then either checks the three MIDI settings the editor depends on or reports the synthesizer as not
// connected. It shows "Scanning...", "NOT CONNECTED!" with hints and a link to the host settings help,
// or "WARNING!" with the settings to change. When everything is right, or on a click, it sends a change
// message and its owner closes it.
//
// Timing: one step every `tickMs`. A round is `requestsPerRound` requests (one per step) and one step
// of waiting; after `maxRounds` rounds without an answer the synthesizer counts as missing. The first
// request goes out when the scan starts, and an answer is seen at the next step, so a connected
// synthesizer (which answers within a few milliseconds) is found in about 200 ms, and still within
// 2 seconds when several replies are lost. A missing one is reported after
// maxRounds × (requestsPerRound + 1) steps = 6 × 4 × 200 ms, about 4.8 seconds after the start.
class MIDI_scan : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int tickMs = 200;
    static constexpr int requestsPerRound = 3;
    static constexpr int maxRounds = 6;

    static constexpr int panelWidth = 560;
    static constexpr int scanningHeight = 32;
    static constexpr int notConnectedHeight = 90;

    static inline const juce::String controllerWarning{"- MIDI Controller Send/Receive = ON"};
    static inline const juce::String sendWarning{"- Parameter send = NRPN"};
    static inline const juce::String receiveWarning{"- Parameter Receive = ALL"};

    explicit MIDI_scan(GlobalSettingsAccess& globals);
    ~MIDI_scan() override;

    // Starts a scan: first request now, then one step every tickMs.
    void startScan();
    // One step of the scan (the timer calls it).
    void step();

    bool isScanning() const noexcept { return scanning; }
    bool isNotConnected() const noexcept { return notConnected; }
    const juce::StringArray& getWarnings() const noexcept { return warnings; }
    int getRoundsDone() const noexcept { return roundsDone; }
    int getRequestsInRound() const noexcept { return requestsInRound; }
    juce::HyperlinkButton& getHostSettingsLink() noexcept { return hostSettingsLink; }

    // The warnings for a set of global settings: MIDI controllers (7) not on, parameters not sent as
    // NRPN (5), parameters received neither as "All" nor as "NRPN only" (6).
    static juce::StringArray warningsFor(int controllerEnable, int parameterSend, int parameterReceive);

    // The help page about the host's MIDI set-up, written into the settings folder from the copy built
    // into the plug-in; an invalid file when it cannot be written.
    static juce::File hostSettingsPage();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    GlobalSettingsAccess& controllerState;
    bool scanning = false;
    bool notConnected = false;
    juce::StringArray warnings;
    int roundsDone = 0;
    int requestsInRound = 0;
    juce::HyperlinkButton hostSettingsLink{"Host settings", juce::URL()};

    void checkGlobals();
    void paintBar(juce::Graphics& g, const juce::String& title);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_scan)
};
