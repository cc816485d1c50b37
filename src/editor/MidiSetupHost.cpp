/*
 * Builds, shows and retires the MIDI setup and scan panels over an owner component. It turns the
 * setup panel's change messages into commands on the link's ports, options and globals. Each panel
 * exists only while shown. A change from the setup panel carries a command code and value, one
 * from its sync panel carries new output delays, and one from the scan panel asks to close it.
 * Closed panels leave the screen at once but are deleted later on the message thread, and the
 * session records whether the scan panel is open.
 */
#include "editor/MidiSetupHost.h"

MidiSetupHost::MidiSetupHost(juce::Component& ownerToUse, LinkRoles linkToUse, EditorSession& sessionToUse)
    : owner(ownerToUse), link(linkToUse), session(sessionToUse)
{
}

MidiSetupHost::~MidiSetupHost()
{
    // On destruction, open panels are detached and deleted right away, and the session is told the
    // scan panel is closed.
    if (setupPanel != nullptr)
    {
        setupPanel->removeChangeListener(this);
        setupPanel->getSyncPanel().removeChangeListener(this);
        owner.removeChildComponent(setupPanel.get());
        setupPanel.reset();
    }
    if (scanPanel != nullptr)
    {
        scanPanel->removeChangeListener(this);
        owner.removeChildComponent(scanPanel.get());
        scanPanel.reset();
        session.setScanPanelOpen(false);
    }
}

void MidiSetupHost::retire(std::unique_ptr<juce::Component> panel)
{
    // A panel may be closed from inside its own button's click: it leaves the screen now and is deleted
    // once that click has returned.
    owner.removeChildComponent(panel.get());
    // The empty lambda holds the shared pointer, so the panel lives until the message thread has
    // run the call and then is deleted with it.
    std::shared_ptr<juce::Component> old(std::move(panel));
    juce::MessageManager::callAsync([old] {});
}

// ---- setup panel

void MidiSetupHost::setSetupShown(bool show)
{
    // Asking for the state already shown does nothing, so a repeated open or close is harmless.
    if (show == isSetupShown())
        return;
    if (!show)
    {
        // Closing writes the port settings to the port file before the panel goes.
        link.ports.loadPortSettings(PortSetup::PortFileAccess::write);
        setupPanel->removeChangeListener(this);
        setupPanel->getSyncPanel().removeChangeListener(this);
        retire(std::move(setupPanel));
        return;
    }

    setupPanel = std::make_unique<MIDI_Setup>(link.ports, link.globals);
    setupPanel->setPortNames(link.ports.getInputDevices(), link.ports.getOutputDevices());
    showPorts();
    setupPanel->setOptions(link.options.isClockOn(), link.options.isProgramChangeWithAutomation(),
                           link.options.isThruHostToMidiOut(), link.options.isThruMidiInToHost());
    setupPanel->getSyncPanel().setup(0, link.options.getDelayMode(), link.options.getSampleRateIndex(),
                                     link.options.getOutputDelays());
    setupPanel->addChangeListener(this);
    setupPanel->getSyncPanel().addChangeListener(this);
    // The setup panel covers the whole owner, so an open scan panel is raised back over it.
    setupPanel->setAlwaysOnTop(true);
    owner.addAndMakeVisible(*setupPanel);
    setupPanel->setBounds(owner.getLocalBounds());
    if (scanPanel != nullptr)
        scanPanel->toFront(false);
    // Opening asks for the globals; their arrival reaches the panel through globalsArrived.
    link.globals.requestGlobals();
}

void MidiSetupHost::showPorts()
{
    if (setupPanel == nullptr)
        return;
    // The panel's choices count one higher than the link's indices: input index 2 shows as 3.
    setupPanel->setShownPorts(link.ports.getInputIndex() + 1, link.ports.getOutputIndex() + 1,
                              link.ports.getThirdIndex() + 1);
    setupPanel->setLamps(link.ports.isInputOpen(), link.ports.isOutputOpen());
    // Only the setup box, grown by one pixel on each side, is repainted.
    setupPanel->repaint(MIDI_Setup::setupBox.expanded(1));
}

// Every option or port change both asks for the globals again and saves the settings.
void MidiSetupHost::afterOption()
{
    link.globals.requestGlobals();
    link.options.saveSettings();
}

void MidiSetupHost::executeCommand(int code, int value)
{
    switch (code)
    {
    case MIDI_Setup::requestGlobalsCommand:
        link.globals.requestGlobals();
        break;
    case MIDI_Setup::thruHostToMidiOutCommand:
        // A value of 1 turns the option on; any other value turns it off.
        link.options.setThruHostToMidiOut(value == 1);
        afterOption();
        break;
    case MIDI_Setup::clockCommand:
        link.options.setClockOn(value == 1);
        afterOption();
        break;
    case MIDI_Setup::thruMidiInToHostCommand:
        link.options.setThruMidiInToHost(value == 1);
        afterOption();
        break;
    case MIDI_Setup::programChangeCommand:
        link.options.setProgramChangeWithAutomation(value == 1);
        afterOption();
        break;
    case MIDI_Setup::inputPortCommand:
        link.ports.selectInputPort(value);
        showPorts();
        afterOption();
        break;
    case MIDI_Setup::outputPortCommand:
        link.ports.selectOutputPort(value);
        showPorts();
        afterOption();
        break;
    case MIDI_Setup::closeCommand:
        // Close does the same as afterOption even when the panel must stay open.
        link.globals.requestGlobals();
        link.options.saveSettings();
        // While a bank transfer runs the panel stays, and the port file is left alone.
        if (!link.transfers.isSequentialReceive())
            setSetupShown(false);
        break;
    case MIDI_Setup::scanCommand:
        // The scan button toggles the scan panel.
        setScanShown(!isScanShown());
        break;
    case MIDI_Setup::globalNrpnCommand:
        link.globals.sendGlobalNrpn(3, value);
        break;
    default:
        break;
    }
}

// ---- scan panel

void MidiSetupHost::setScanShown(bool show)
{
    if (show == isScanShown())
        return;
    if (!show)
    {
        // The timer stops first, so it cannot fire on a panel that is waiting to be deleted.
        scanPanel->stopTimer();
        scanPanel->removeChangeListener(this);
        retire(std::move(scanPanel));
        session.setScanPanelOpen(false);
        return;
    }
    session.setScanPanelOpen(true);
    scanPanel = std::make_unique<MIDI_scan>(link.globals);
    scanPanel->addChangeListener(this);
    scanPanel->setAlwaysOnTop(true);
    scanPanel->setTopLeftPosition(scanPanelX, scanPanelY);
    owner.addAndMakeVisible(*scanPanel);
    scanPanel->toFront(false);
    // The scan starts only once the panel is on screen and in front.
    scanPanel->startScan();
}

// ---- link status and layout

void MidiSetupHost::showStatus(const juce::String& text)
{
    if (setupPanel != nullptr)
        setupPanel->setStatusText(text);
}

void MidiSetupHost::globalsArrived()
{
    if (setupPanel != nullptr)
        setupPanel->globalsArrived();
}

void MidiSetupHost::layout()
{
    // The setup panel keeps its position and stretches to the owner's size; the scan panel keeps
    // its own size.
    if (setupPanel != nullptr)
        setupPanel->setBounds(setupPanel->getX(), setupPanel->getY(), owner.getWidth(), owner.getHeight());
}

void MidiSetupHost::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (setupPanel != nullptr && source == setupPanel.get())
        executeCommand(setupPanel->getCommandCode(), setupPanel->getCommandValue());
    else if (setupPanel != nullptr && source == &setupPanel->getSyncPanel())
    {
        auto& sync = setupPanel->getSyncPanel();
        // Delay changes go straight to the link's options, without saving the settings or asking
        // for the globals.
        link.options.setOutputDelays(sync.getDelayMode(), sync.getDelays());
    }
    else if (scanPanel != nullptr && source == scanPanel.get())
        setScanShown(false);
}
