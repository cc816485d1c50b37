/*
 * Polls the synthesizer for its global settings on a timer and shows the outcome. startScan resets
 * the counters, sends the first request and starts the timer. Each timer tick runs step, which
 * either hands a received answer to checkGlobals, gives up after maxRounds, or sends another
 * request or waits. The flags scanning and notConnected and the warning list are the shared state:
 * step and checkGlobals set them and resize the panel, and paint reads them to choose which screen
 * to draw. A finished check with no warnings, or any click, sends a change message.
 */
#include "midi/ui/MIDI_scan.h"

#include "files/SettingsFiles.h"
#include "widgets/art/StsResor.h"

#include <VantleHelpData.h>

namespace
{
constexpr juce::uint32 barFill = 0xEE15222A;
constexpr juce::uint32 barOutline = 0xDDFFFFFF;
constexpr juce::uint32 linkColour = 0xCC8ED3FF;
// The warning panel's height is warningTop + warningPitch * n, e.g. 50 + 20 * 3 = 110 px for three
// warnings.
constexpr int warningTop = 50, warningPitch = 20;
const juce::String helpPageName{"host-midi-setup.html"};
} // namespace

MIDI_scan::MIDI_scan(GlobalSettingsAccess& globals) : controllerState(globals)
{
    setTitle("MIDI device scan");
    hostSettingsLink.setColour(juce::HyperlinkButton::textColourId, juce::Colour(linkColour));
    hostSettingsLink.setFont(StsResor::arialFont(14.0f), false, juce::Justification::centred);
    hostSettingsLink.setBounds(350, 10, 150, 24);
    // The link is a hidden child until the scan reports the synthesizer as not connected.
    addChildComponent(hostSettingsLink);
    setSize(panelWidth, scanningHeight);
}

MIDI_scan::~MIDI_scan()
{
    // Stops the timer so that no step runs on a destroyed panel.
    stopTimer();
}

juce::StringArray MIDI_scan::warningsFor(int controllerEnable, int parameterSend, int parameterReceive)
{
    juce::StringArray found;
    // Checks run in a fixed order, so the warnings always appear in that order: (1, 0, 1) gives
    // none, (0, 2, 3) gives all three.
    if (controllerEnable != 1)
        found.add(controllerWarning);
    if (parameterSend != 0) // 0: NRPN
        found.add(sendWarning);
    if (parameterReceive != 0 && parameterReceive != 1) // 0: All, 1: NRPN only
        found.add(receiveWarning);
    return found;
}

juce::File MIDI_scan::hostSettingsPage()
{
    const auto folder = vantle::settings::getSettingsFolder();
    // Creates the settings folder when it is missing; failing that, there is nowhere to write the
    // page and an invalid File is returned.
    if (!folder.isDirectory() && !folder.createDirectory())
        return {};
    const auto page = folder.getChildFile(helpPageName);
    const juce::MemoryBlock content(VantleHelp::hostmidisetup_html, VantleHelp::hostmidisetup_htmlSize);
    juce::MemoryBlock existing;
    // The file is rewritten only when it cannot be read or differs from the built-in copy. A
    // missing file fails the load and so is written. A failed write returns an invalid File.
    if (!(page.loadFileAsData(existing) && existing == content) &&
        !page.replaceWithData(content.getData(), content.getSize()))
        return {};
    return page;
}

void MIDI_scan::startScan()
{
    scanning = true;
    notConnected = false;
    warnings.clear();
    roundsDone = 0;
    hostSettingsLink.setVisible(false);
    setSize(panelWidth, scanningHeight);
    // The first request goes out at once; it also forgets globals received before the scan.
    controllerState.requestGlobals();
    // Counts the request just sent, so the first round has two more request steps before its wait
    // step.
    requestsInRound = 1;
    startTimer(tickMs);
    repaint();
}

void MIDI_scan::timerCallback()
{
    step();
}

void MIDI_scan::step()
{
    // An answer is checked before the round limit, so an answer that arrives during the last step
    // still counts.
    if (controllerState.isGlobalsReceived())
    {
        stopTimer();
        checkGlobals();
    }
    else if (roundsDone >= maxRounds)
    {
        stopTimer();
        scanning = false;
        notConnected = true;
        // The link opens the help page in the system's browser; written now, so it is there to open.
        if (const auto page = hostSettingsPage(); page.existsAsFile())
            hostSettingsLink.setURL(juce::URL(page));
        hostSettingsLink.setVisible(true);
        setSize(panelWidth, notConnectedHeight);
        repaint();
    }
    else if (requestsInRound < requestsPerRound)
    {
        scanning = true;
        controllerState.requestGlobals();
        ++requestsInRound;
    }
    else
    {
        // The wait step of a round: no request, then the next step starts a new round.
        requestsInRound = 0;
        ++roundsDone;
    }
}

void MIDI_scan::checkGlobals()
{
    scanning = false;
    notConnected = false;
    warnings =
        warningsFor(controllerState.getGlobal(7), controllerState.getGlobal(5), controllerState.getGlobal(6));
    if (warnings.isEmpty())
    {
        // With nothing to warn about, the panel keeps its scanning size and only notifies its
        // listeners.
        sendChangeMessage();
        return;
    }
    setSize(panelWidth, warningTop + warningPitch * warnings.size());
    repaint();
}

void MIDI_scan::mouseDown(const juce::MouseEvent&)
{
    // A click ends the scan at any stage, even before an answer, and notifies the listeners just
    // as a successful check does.
    stopTimer();
    sendChangeMessage();
}

void MIDI_scan::paintBar(juce::Graphics& g, const juce::String& title)
{
    // A 30 px bar spanning the width, inset 1 px; the 3 px outline is drawn on a rectangle reduced
    // by 1.5 px so the stroke stays inside the fill.
    const juce::Rectangle<float> bar(1.0f, 1.0f, static_cast<float>(getWidth() - 2), 30.0f);
    g.setColour(juce::Colour(barFill));
    g.fillRoundedRectangle(bar, 10.0f);
    g.setColour(juce::Colour(barOutline));
    g.drawRoundedRectangle(bar.reduced(1.5f), 10.0f, 3.0f);
    g.setColour(juce::Colours::white);
    g.setFont(StsResor::arialFont(16.0f, true));
    g.drawSingleLineText(title, 10, 22);
}

void MIDI_scan::paint(juce::Graphics& g)
{
    if (notConnected || !warnings.isEmpty())
    {
        // The panel below the bar, for the lines under it.
        g.setColour(juce::Colour(barFill));
        g.fillRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 10.0f);
    }
    if (notConnected)
    {
        paintBar(g, "NOT CONNECTED!");
        g.setColour(juce::Colours::white);
        g.setFont(StsResor::arialFont(15.0f));
        g.drawSingleLineText("- Check USB/MIDI cables.", 30, 55);
        g.drawSingleLineText("- Prophet 12 global setting: SYSEX send/receive should be set to ON.", 30, 75);
    }
    else if (!warnings.isEmpty())
    {
        paintBar(g, "WARNING!");
        g.setColour(juce::Colours::white);
        g.setFont(StsResor::arialFont(14.0f));
        g.drawSingleLineText("Prophet 12 Global settings should be set MANUALLY as follows:", 100, 22);
        for (int k = 0; k < warnings.size(); ++k)
            g.drawSingleLineText(warnings[k], 120, warningTop + warningPitch * k - 4);
    }
    else
    {
        paintBar(g, "Scanning...");
    }
}
