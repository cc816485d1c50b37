// MidiCntrState: port selection, settings and options, and copies of the programs it holds.
#include "midi/MidiCntrState.h"

#include "files/SettingsFiles.h"

namespace sf = vantle::settings;

// ================================================================================================
// Ports
juce::StringArray MidiCntrState::getInputDevices() const
{
    return vantle::MidiDeviceList::getInputNames();
}

juce::StringArray MidiCntrState::getOutputDevices() const
{
    return vantle::MidiDeviceList::getOutputNames();
}

// `n` is a 1-based position in the input list, and 0 means no port. An `n` outside the list leaves
// the remembered name unchanged but is still passed on to openInputPort.
void MidiCntrState::selectInputPort(int n)
{
    const auto names = getInputDevices();
    if (n == 0)
        portSettings.set(0, "NONE");
    else if (n >= 1 && n <= names.size())
        portSettings.set(0, names[n - 1]);
    // The port is opened after the name is remembered, so openRememberedPorts later finds the same
    // device by name.
    openInputPort(n);
}

void MidiCntrState::selectOutputPort(int n)
{
    const auto names = getOutputDevices();
    if (n == 0)
        portSettings.set(1, "NONE");
    else if (n >= 1 && n <= names.size())
        portSettings.set(1, names[n - 1]);
    openOutputPort(n);
}

void MidiCntrState::openInputPort(int n)
{
    // Turns the 1-based position into the device list's 0-based index, so position 0 becomes -1.
    portsControl.openInput(n - 1, *this);
}

void MidiCntrState::openOutputPort(int n)
{
    // Uses the same 1-based to 0-based conversion as openInputPort.
    portsControl.openOutput(n - 1);
    // Whatever the synthesizer last had selected is unknown on a (re)opened port.
    nrpnSender.reset();
}

// Rebuilds the positions from the remembered names. A name shorter than three characters gives
// position 0 (no port). Any other name gives its list index plus one, so a device that is no
// longer listed also gives 0. For example, a name found at index 2 opens position 3.
void MidiCntrState::openRememberedPorts()
{
    auto positionOf = [](const juce::String& name, const juce::StringArray& devices)
    { return name.length() >= 3 ? devices.indexOf(name) + 1 : 0; };
    openInputPort(positionOf(portSettings[0], getInputDevices()));
    openOutputPort(positionOf(portSettings[1], getOutputDevices()));
}

// The port settings list holds input name, output name, third name and SysEx buffer choice as
// text. A missing file, or write access, rewrites the file from the current list. Otherwise the
// file is read back into the list.
void MidiCntrState::loadPortSettings(PortFileAccess access)
{
    const auto file = sf::getPortsFile();
    auto write = [this, &file]
    {
        sf::PortSettings s;
        s.inputName = portSettings[0];
        s.outputName = portSettings[1];
        s.thirdName = portSettings[2];
        // The choice is taken from portsControl rather than the list, and slot 3 is updated so the
        // list matches what the file now holds.
        s.sysexChoiceText = juce::String(portsControl.getSysexBufferChoice());
        portSettings.set(3, s.sysexChoiceText);
        sf::replaceFileContent(file, sf::buildPortSettingsFile(s));
    };
    if (!file.existsAsFile() || access == PortFileAccess::write)
    {
        write();
        return;
    }
    const auto bytes = sf::readWholeFile(file);
    // A file of two bytes or less counts as empty: defaults of "NONE" and choice "0" are written
    // in its place.
    if (bytes.getSize() <= 2)
    {
        portSettings = {"NONE", "NONE", "NONE", "0"};
        write();
        return;
    }
    const auto parsed = sf::parsePortSettingsFile(bytes);
    portSettings = parsed.asList();
    // A stored choice of 0 keeps whatever buffer choice portsControl already has.
    if (parsed.sysexBufferChoice != 0)
        portsControl.setSysexBufferChoice(parsed.sysexBufferChoice);
}

juce::StringArray MidiCntrState::getPortSettings() const
{
    // A copy in the order input, output, third name, SysEx choice.
    return portSettings;
}

// ================================================================================================
// Settings and options
void MidiCntrState::saveSettings()
{
    // The settings and option calls below pass straight to `settings`, except setMidiChannel.
    settings.save();
}

int MidiCntrState::getSettingsByte(int index) const
{
    return settings.getByte(index);
}

void MidiCntrState::setSettingsByte(int index, int value)
{
    settings.setByte(index, value);
}

juce::MemoryBlock MidiCntrState::getSettingsBlock() const
{
    return settings.getBlock();
}

void MidiCntrState::setClockOn(bool on)
{
    settings.setClockOn(on);
}

void MidiCntrState::setThruHostToMidiOut(bool on)
{
    settings.setThruHostToMidiOut(on);
}

void MidiCntrState::setThruMidiInToHost(bool on)
{
    settings.setThruMidiInToHost(on);
}

void MidiCntrState::setProgramChangeWithAutomation(bool on)
{
    settings.setProgramChangeWithAutomation(on);
}

void MidiCntrState::setMidiChannel(int channel)
{
    // The channel from before is kept so the NRPN state is reset only when setMidiChannel accepts
    // the value and it really differs.
    const int before = settings.getMidiChannel();
    // The synthesizer listens for NRPNs per channel: on a new one nothing is selected yet.
    if (settings.setMidiChannel(channel) && channel != before)
        nrpnSender.reset();
}

void MidiCntrState::setSampleRate(int rate)
{
    settings.setSampleRate(rate);
}

double MidiCntrState::outputDelayMs() const
{
    return settings.outputDelayMs();
}

void MidiCntrState::loadOutputDelays()
{
    settings.loadOutputDelays();
}

void MidiCntrState::setOutputDelays(int mode, const juce::Array<int>& delays)
{
    settings.setOutputDelays(mode, delays);
}

juce::Array<int> MidiCntrState::getOutputDelays() const
{
    return settings.getOutputDelays();
}

// ================================================================================================
// Programs
juce::MemoryBlock MidiCntrState::getEditProgram() const
{
    return programs.getEditProgram();
}

juce::String MidiCntrState::getEditProgramName() const
{
    return programs.getEditProgramName();
}

juce::MemoryBlock MidiCntrState::getBankSlot(int bank, int slot) const
{
    return programs.getBankSlot(bank, slot);
}

juce::String MidiCntrState::getBankSlotName(int bank, int slot) const
{
    return programs.getBankSlotName(bank, slot);
}

juce::String MidiCntrState::getBankName(int bank) const
{
    return programs.getBankName(bank);
}

juce::MemoryBlock MidiCntrState::getBankData(int bank) const
{
    return programs.getBankData(bank);
}

juce::String MidiCntrState::getProgramBankName() const
{
    return programs.getProgramBankName();
}

juce::MemoryBlock MidiCntrState::getProgramBankData() const
{
    return programs.getProgramBankData();
}

juce::MemoryBlock MidiCntrState::getProgramBankSlot(int slot) const
{
    return programs.getProgramBankSlot(slot);
}

juce::String MidiCntrState::getProgramBankSlotName(int slot) const
{
    return programs.getProgramBankSlotName(slot);
}

void MidiCntrState::setProgramBankSlotName(int slot, const juce::String& name)
{
    programs.setProgramBankSlotName(slot, name);
}

void MidiCntrState::writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes)
{
    programs.writeProgramBankSlots(slot, bytes);
}

void MidiCntrState::setEditProgram(const juce::MemoryBlock& record)
{
    programs.setEditProgram(record);
}

// Unlike setEditProgram, this also posts programLoaded so listeners pick up the new edit program.
void MidiCntrState::replaceEditProgram(const juce::MemoryBlock& record)
{
    programs.setEditProgram(record);
    postEvent(LinkEvent::programLoaded());
}

void MidiCntrState::loadIntoEditProgram(const juce::MemoryBlock& record)
{
    // What restoring the host's current-program chunk does with the record the chunk carries.
    if (record.getSize() < static_cast<size_t>(recordSize))
        return;
    applyCurrentProgramRecord(juce::MemoryBlock(record.getData(), static_cast<size_t>(recordSize)));
}

juce::MemoryBlock MidiCntrState::storeEditProgramToProgramBank(int slot)
{
    // Returns whatever storeEditToProgramBankSlot produces for the slot.
    return programs.storeEditToProgramBankSlot(slot);
}
