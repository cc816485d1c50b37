#include "midi/MidiCntrState.h"

#include "files/SettingsFiles.h"
#include "midi/BankTransmitter.h"
#include "midi/TimedMidiRelay.h"

#include <cstring>

namespace
{
namespace sf = vantle::settings;
namespace sysex = vantle::sysex;

constexpr juce::uint8 timingClock = 0xF8;

// A SysEx assembly that grows past this without an F7 is garbage: no message of the set comes near it.
constexpr size_t maxSysexAssembly = 65536;

bool validChannel(int channel)
{
    return channel >= 1 && channel <= 16;
}

// Queues fill on the MIDI input and audio threads and are emptied on the message thread. Their storage
// is reserved up front, so appending never allocates. With nobody draining them (no editor open during
// hours of automation) they would grow without end; when full, the oldest half is dropped. An editor
// that opens refreshes everything from the edit program anyway.
template <typename Entry> void appendBounded(std::vector<Entry>& queue, const Entry& value)
{
    if (queue.size() >= static_cast<size_t>(MidiCntrState::maxQueuedCodes))
        queue.erase(queue.begin(), queue.begin() + MidiCntrState::maxQueuedCodes / 2);
    queue.push_back(value);
}

// A channel message (status 80..EF) whose data bytes all lie below 128. A cable fault or a torn stream can
// put a status byte where a data byte belongs (a parser that meets a stray F7 keeps it as one); such a
// message is malformed and dropped, so a controller value, note or bend never comes out above 7 bits.
bool isMalformedChannelMessage(const juce::uint8* data, int size)
{
    if (data[0] < 0x80 || data[0] >= 0xF0)
        return false;
    const int length = juce::jmin(size, juce::MidiMessage::getMessageLengthFromFirstByte(data[0]));
    for (int i = 1; i < length; ++i)
        if (data[i] >= 0x80)
            return true;
    return false;
}

// Swaps the queue with the empty spare under the queue's lock (no allocation: both keep their room),
// then copies the spare out with that lock let go.
template <typename Entry>
juce::Array<Entry> takeAll(juce::CriticalSection& queueLock, std::vector<Entry>& queue,
                           std::vector<Entry>& spare)
{
    {
        const juce::ScopedLock ql(queueLock);
        queue.swap(spare);
    }
    juce::Array<Entry> taken(spare.data(), static_cast<int>(spare.size()));
    spare.clear();
    return taken;
}

} // namespace

// ================================================================================================
// Construction and destruction
MidiCntrState::MidiCntrState()
{
    // Room reserved up front, so the audio and MIDI threads rarely need to grow anything.
    thruScratch.ensureSize(vantle::TimedMidiRelay::longMessageCapacity + 64);
    programScratch.ensureSize(64);
    eventQueue.reserve(maxQueuedCodes);
    takenEvents.reserve(maxQueuedCodes);
    incomingNrpnQueue.reserve(maxQueuedCodes);
    takenNrpns.reserve(maxQueuedCodes);
    sysexAssembly.ensureSize(4096);
    portSettings = {"NONE", "NONE", "NONE", "0"};

    ReplyWatch::Callbacks watchCallbacks;
    watchCallbacks.requestSlot = [this](int bank, int slot) { requestProgram(bank, slot); };
    watchCallbacks.writeFinished = [this](int bank, int slot, bool verified) {
        postEvent(verified ? LinkEvent::writeVerified(bank, slot) : LinkEvent::writeNotConfirmed(bank, slot));
    };
    watchCallbacks.receiveStalled = [this](int bank, int program)
    {
        if (transfer.isBankReceiveActive())
            postEvent(LinkEvent::receiveStalled(bank, program));
    };
    replyWatch.setCallbacks(std::move(watchCallbacks));

    settings.load();
    loadBankData();
    loadPortSettings(PortFileAccess::read);
    openRememberedPorts();
    loadStartupPreset();
}

MidiCntrState::~MidiCntrState()
{
    endTransfer();
    // Nothing may arrive from the input while the object is taken apart.
    portsControl.closeInput();
    saveSettings();
    saveBankData();
    portsControl.closeOutput();
}

void MidiCntrState::loadBankData()
{
    const auto data = sf::readWholeFile(sf::getBankDataFile());
    programs.initialise(data, sf::wholeBanksInBankData(static_cast<juce::int64>(data.getSize())),
                        &sf::bankFromBankData);
}

// Instances share the file: only the records this one wrote (received, stored, sent) go into the file
// as it is now, so records another instance stored after this one read the file stay. A file that is
// missing or not whole gets the whole mirror.
void MidiCntrState::saveBankData()
{
    const auto mine = programs.takeChangedSlots();
    const bool written = sf::mergeIntoFile(
        sf::getBankDataFile(),
        [&](juce::MemoryBlock& content)
        {
            if (content.getSize() != static_cast<size_t>(sf::bankDataSize))
            {
                content = sf::makeBankData(programs.copyMirror());
                return true;
            }
            for (int b = 0; b < bankCount; ++b)
                for (int p = 0; p < programsPerBank; ++p)
                    if (mine.test(static_cast<size_t>(b * programsPerBank + p)))
                    {
                        const auto record = programs.getBankSlot(b, p);
                        content.copyFrom(record.getData(), sf::bankDataRecordStart(b, p), record.getSize());
                    }
            return mine.any();
        });
    if (!written)
        programs.markSlotsChanged(mine);
}

void MidiCntrState::loadStartupPreset()
{
    if (auto record = sf::readStartupPresetRecord())
        applyCurrentProgramRecord(*record);
}

// ================================================================================================
// Listeners and events
void MidiCntrState::addStateListener(LinkEventListener* listener)
{
    stateListeners.add(listener);
}

void MidiCntrState::removeStateListener(LinkEventListener* listener)
{
    stateListeners.remove(listener);
}

void MidiCntrState::addStateListener(stateListener* listener)
{
    keyListeners.add(listener);
}

void MidiCntrState::removeStateListener(stateListener* listener)
{
    keyListeners.remove(listener);
}

void MidiCntrState::addCableListener(CableListener* listener)
{
    cableListeners.add(listener);
}

void MidiCntrState::removeCableListener(CableListener* listener)
{
    cableListeners.remove(listener);
}

void MidiCntrState::postEvent(const LinkEvent& event)
{
    if (event.kind == LinkEvent::Kind::programLoaded)
        ++programLoads;
    {
        const juce::ScopedLock el(eventLock);
        appendBounded(eventQueue, event);
    }
    stateListeners.call([this](LinkEventListener& l) { l.eventPosted(this); });
}

void MidiCntrState::postKeyCommand(int command)
{
    postEvent(LinkEvent::keyCommand(command));
    keyListeners.call([](stateListener& l) { l.stateChanged(); });
}

void MidiCntrState::sendStateCode(const LinkEvent& event)
{
    keyListeners.call([&event](stateListener& l) { l.stateCode(event); });
}

juce::Array<LinkEvent> MidiCntrState::takeEvents()
{
    const juce::ScopedLock tl(eventTakeLock);
    return takeAll(eventLock, eventQueue, takenEvents);
}

juce::Array<int> MidiCntrState::takeIncomingNrpns()
{
    const juce::ScopedLock tl(nrpnTakeLock);
    return takeAll(nrpnQueueLock, incomingNrpnQueue, takenNrpns);
}

// The cable listener (the processor) reports to the host; no lock of the link is held meanwhile.
void MidiCntrState::tellCableListeners(const Edit& edit)
{
    cableListeners.call([&edit](CableListener& l) { l.applyEdit(edit); });
}

// ================================================================================================
// Incoming MIDI
void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* d = message.getRawData();
    const int n = message.getRawDataSize();
    if (d == nullptr || n <= 0 || d[0] == timingClock || isMalformedChannelMessage(d, n))
        return;

    if (settings.isThruMidiInToHost() && thruFilterTakes(message))
    {
        hostThru.add(message);
        return;
    }

    const int status = d[0];
    if (status == sysex::start || status == sysex::end || status < 0x80)
    {
        handleSysexPiece(d, n);
        return;
    }
    const int kind = status & 0xF0;
    const int channel = (status & 0x0F) + 1;
    switch (kind)
    {
    case 0x90:
        if (n < 3)
            return;
        if (d[2] > 0)
            postEvent(LinkEvent::noteOn(channel, d[1], d[2]));
        else
            postEvent(LinkEvent::noteOff(channel, d[1]));
        break;
    case 0x80:
        if (n >= 2)
            postEvent(LinkEvent::noteOff(channel, d[1]));
        break;
    case 0xB0:
        if (n < 3)
            return;
        switch (d[1])
        {
        case 1:
            postEvent(LinkEvent::controller(channel, 1, d[2]));
            break;
        case 32:
            currentBank = d[2];
            break;
        case 99:
            nrpnParamMsb = d[2];
            break;
        case 98:
            nrpnParamLsb = d[2];
            break;
        case 6:
            nrpnValueMsb = d[2];
            break;
        case 38:
            completeNrpn(d[2]);
            break;
        default:
            break;
        }
        break;
    case 0xE0:
        if (n >= 3)
            postEvent(LinkEvent::pitchBend(channel, d[1] | (d[2] << 7)));
        break;
    case 0xC0:
        if (n >= 2)
            programChangeFromSynth(d[1]);
        break;
    default:
        break;
    }
}

// Which MIDI In messages go to the host when that path is on. Controllers 6, 38, 98 and 99 are NRPN
// traffic from the synthesizer and stay here; SysEx stays here too, including the continuation pieces
// of a long dump (data bytes, or the closing F7), which would otherwise be torn out of the dump and
// reach the host as stray bytes.
bool MidiCntrState::thruFilterTakes(const juce::MidiMessage& m)
{
    const auto* d = m.getRawData();
    const int n = m.getRawDataSize();
    const int status = d[0];
    if (status == sysex::start || status == sysex::end || status == timingClock || status < 0x80)
        return false;
    switch (status & 0xF0)
    {
    case 0x80:
    case 0x90:
        return true;
    case 0xB0:
        if (n < 3)
            return true;
        switch (d[1])
        {
        case 6:
        case 38:
        case 98:
        case 99:
            return false;
        case 32:
            currentBank = d[2];
            return true;
        default:
            return true;
        }
    case 0xC0:
        if (n >= 2)
            programChangeFromSynth(d[1]);
        return true;
    default:
        return true;
    }
}

void MidiCntrState::completeNrpn(int lsbValue)
{
    const int parameterNumber = nrpnParamMsb * 128 + nrpnParamLsb;
    const int value = nrpnValueMsb * 128 + lsbValue;
    if (parameterNumber < 0 || parameterNumber >= ParameterTable::numRecordParams)
        return;
    const int offset = parameterTable.offsetForNrpn(parameterNumber);
    if (offset < 0)
        return;
    {
        const juce::ScopedLock nl(nrpnQueueLock);
        appendBounded(incomingNrpnQueue, (offset << 16) + value);
    }
    sendChangeMessage();
}

void MidiCntrState::programChangeFromSynth(int program)
{
    if (program == currentProgram.load())
        return;
    currentProgram = program;
    selectProgram(currentBank.load() * programsPerBank + program, false,
                  settings.isProgramChangeWithAutomation());
}

void MidiCntrState::handleSysexPiece(const juce::uint8* data, int size)
{
    if (size <= 0)
        return;
    if (data[0] == sysex::start)
    {
        sysexAssemblySize = 0;
    }
    else if (sysexAssemblySize == 0)
    {
        return; // a continuation with nothing to continue
    }
    if (sysexAssemblySize + static_cast<size_t>(size) > maxSysexAssembly)
    {
        sysexAssemblySize = 0;
        return;
    }
    if (sysexAssembly.getSize() < sysexAssemblySize + static_cast<size_t>(size))
        sysexAssembly.setSize(sysexAssemblySize + static_cast<size_t>(size), false);
    sysexAssembly.copyFrom(data, static_cast<int>(sysexAssemblySize), static_cast<size_t>(size));
    sysexAssemblySize += static_cast<size_t>(size);

    const auto* bytes = static_cast<const juce::uint8*>(sysexAssembly.getData());
    if (sysexAssemblySize >= 2 && bytes[0] == sysex::start && bytes[sysexAssemblySize - 1] == sysex::end)
    {
        const auto length = static_cast<int>(sysexAssemblySize);
        sysexAssemblySize = 0;
        dispatchSysex(bytes, length);
    }
}

void MidiCntrState::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double)
{
    if (sysexAssemblySize == 0)
        return;
    // What was collected so far goes to the dispatcher as it is; its length checks reject a torn dump.
    const auto length = static_cast<int>(sysexAssemblySize);
    sysexAssemblySize = 0;
    dispatchSysex(static_cast<const juce::uint8*>(sysexAssembly.getData()), length);
}

// ================================================================================================
// Host MIDI
void MidiCntrState::processHostMidi(juce::MidiBuffer& midiMessages, int numSamples, double rate)
{
    const double sendRate = rate > 0.0 ? rate : settings.getSampleRate();
    const bool forwarding = settings.isThruHostToMidiOut() && portsControl.isOutputOpen();
    for (const auto metadata : midiMessages)
    {
        if (metadata.numBytes <= 0)
            continue;
        const int status = metadata.data[0];
        if (forwarding)
        {
            const int c = (status & 0xF0) == 0xB0 && metadata.numBytes > 1 ? metadata.data[1] : -1;
            const bool forwarded =
                (status & 0xF0) != 0xC0 && c != 6 && c != 32 && c != 38 && c != 98 && c != 99;
            if (forwarded)
            {
                // Every forwarded message gets the output delay, the one at sample 0 included, so the
                // messages of a block keep their spacing and their order with the clock.
                thruScratch.clear();
                thruScratch.addEvent(metadata.data, metadata.numBytes,
                                     juce::jmax(0, metadata.samplePosition));
                portsControl.sendTimed(thruScratch, outputDelayMs(), sendRate);
            }
        }
        // Only channel messages mean anything here; SysEx is never turned into a message object, which
        // would allocate on the audio thread.
        if (metadata.numBytes <= 3 && !isMalformedChannelMessage(metadata.data, metadata.numBytes))
            handleHostMessage(metadata.getMessage());
    }
    midiMessages.clear();
    hostThru.drainInto(midiMessages, numSamples);
}

void MidiCntrState::handleHostMessage(const juce::MidiMessage& m)
{
    const int channel = m.getChannel();
    if (m.isController())
    {
        const int c = m.getControllerNumber();
        const int v = m.getControllerValue();
        if (c == 32)
        {
            if (v == currentBank.load())
                return;
            currentBank = v;
            selectProgram(v * programsPerBank + currentProgram.load(), true, false);
        }
        else if (c != 0)
        {
            postEvent(LinkEvent::controller(channel, c, v));
        }
    }
    else if (m.isProgramChange())
    {
        const int v = m.getProgramChangeNumber();
        if (v == currentProgram.load())
            return;
        currentProgram = v;
        selectProgram(currentBank.load() * programsPerBank + v, true, false);
    }
    else if (m.isNoteOn())
    {
        postEvent(LinkEvent::noteOn(channel, m.getNoteNumber(), m.getVelocity()));
    }
    else if (m.isNoteOff())
    {
        postEvent(LinkEvent::noteOff(channel, m.getNoteNumber()));
    }
    else if (m.isPitchWheel())
    {
        postEvent(LinkEvent::pitchBend(channel, m.getPitchWheelValue()));
    }
}

void MidiCntrState::sendTimedToSynth(const juce::MidiBuffer& block, double rate)
{
    portsControl.sendTimed(block, outputDelayMs(), rate > 0.0 ? rate : settings.getSampleRate());
}

void MidiCntrState::clearHostThruBuffer()
{
    hostThru.clear();
}

std::vector<juce::MemoryBlock> MidiCntrState::getMessagesWaitingForHost() const
{
    return hostThru.copyMessages();
}

void MidiCntrState::queueNoteOffForHost(int channel, int note)
{
    if (!validChannel(channel) || note < 0 || note > 127)
        return;
    hostThru.add(juce::MidiMessage::noteOff(channel, note));
}

void MidiCntrState::queueControllerForHost(int channel, int controller, int value)
{
    if (!validChannel(channel) || controller < 0 || controller > 127)
        return;
    hostThru.add(juce::MidiMessage::controllerEvent(channel, controller, value & 0x7F));
}

void MidiCntrState::queueProgramChangeForHost(int channel, int program)
{
    if (!validChannel(channel) || program < 0 || program > 127)
        return;
    hostThru.add(juce::MidiMessage::programChange(channel, program));
}
