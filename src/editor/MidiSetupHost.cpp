#include "editor/MidiSetupHost.h"

MidiSetupHost::MidiSetupHost(juce::Component& ownerToUse, MidiCntrState& linkToUse)
    : owner(ownerToUse), link(linkToUse)
{
}

MidiSetupHost::~MidiSetupHost()
{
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
        link.setScanPanelOpen(false);
    }
}

void MidiSetupHost::retire(std::unique_ptr<juce::Component> panel)
{
    // A panel may be closed from inside its own button's click: it leaves the screen now and is deleted
    // once that click has returned.
    owner.removeChildComponent(panel.get());
    std::shared_ptr<juce::Component> old(std::move(panel));
    juce::MessageManager::callAsync([old] {});
}

// ---- setup panel

void MidiSetupHost::setSetupShown(bool show)
{
    if (show == isSetupShown())
        return;
    if (!show)
    {
        link.loadPortSettings(MidiCntrState::PortFileAccess::write);
        setupPanel->removeChangeListener(this);
        setupPanel->getSyncPanel().removeChangeListener(this);
        retire(std::move(setupPanel));
        return;
    }

    setupPanel = std::make_unique<MIDI_Setup>(link);
    setupPanel->setPortNames(link.getInputDevices(), link.getOutputDevices());
    showPorts();
    setupPanel->setOptions(link.isClockOn(), link.isProgramChangeWithAutomation(), link.isThruHostToMidiOut(),
                           link.isThruMidiInToHost());
    setupPanel->getSyncPanel().setup(0, link.getDelayMode(), link.getSampleRateIndex(),
                                     link.getOutputDelays());
    setupPanel->addChangeListener(this);
    setupPanel->getSyncPanel().addChangeListener(this);
    setupPanel->setAlwaysOnTop(true);
    owner.addAndMakeVisible(*setupPanel);
    setupPanel->setBounds(owner.getLocalBounds());
    if (scanPanel != nullptr)
        scanPanel->toFront(false);
    link.requestGlobals();
}

void MidiSetupHost::showPorts()
{
    if (setupPanel == nullptr)
        return;
    setupPanel->setShownPorts(link.getInputIndex() + 1, link.getOutputIndex() + 1, link.getThirdIndex() + 1);
    setupPanel->setLamps(link.isInputOpen(), link.isOutputOpen());
    setupPanel->repaint(MIDI_Setup::setupBox.expanded(1));
}

void MidiSetupHost::afterOption()
{
    link.requestGlobals();
    link.saveSettings();
}

void MidiSetupHost::executeCommand(int code, int value)
{
    switch (code)
    {
    case MIDI_Setup::requestGlobalsCommand:
        link.requestGlobals();
        break;
    case MIDI_Setup::thruHostToMidiOutCommand:
        link.setThruHostToMidiOut(value == 1);
        afterOption();
        break;
    case MIDI_Setup::clockCommand:
        link.setClockOn(value == 1);
        afterOption();
        break;
    case MIDI_Setup::thruMidiInToHostCommand:
        link.setThruMidiInToHost(value == 1);
        afterOption();
        break;
    case MIDI_Setup::programChangeCommand:
        link.setProgramChangeWithAutomation(value == 1);
        afterOption();
        break;
    case MIDI_Setup::inputPortCommand:
        link.selectInputPort(value);
        showPorts();
        afterOption();
        break;
    case MIDI_Setup::outputPortCommand:
        link.selectOutputPort(value);
        showPorts();
        afterOption();
        break;
    case MIDI_Setup::closeCommand:
        link.requestGlobals();
        link.saveSettings();
        // While a bank transfer runs the panel stays, and the port file is left alone.
        if (!link.isSequentialReceive())
            setSetupShown(false);
        break;
    case MIDI_Setup::scanCommand:
        setScanShown(!isScanShown());
        break;
    case MIDI_Setup::globalNrpnCommand:
        link.sendGlobalNrpn(3, value);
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
        scanPanel->stopTimer();
        scanPanel->removeChangeListener(this);
        retire(std::move(scanPanel));
        link.setScanPanelOpen(false);
        return;
    }
    link.setScanPanelOpen(true);
    scanPanel = std::make_unique<MIDI_scan>(link);
    scanPanel->addChangeListener(this);
    scanPanel->setAlwaysOnTop(true);
    scanPanel->setTopLeftPosition(scanPanelX, scanPanelY);
    owner.addAndMakeVisible(*scanPanel);
    scanPanel->toFront(false);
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
        link.setOutputDelays(sync.getDelayMode(), sync.getDelays());
    }
    else if (scanPanel != nullptr && source == scanPanel.get())
        setScanShown(false);
}
