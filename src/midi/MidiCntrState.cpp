#include "midi/MidiCntrState.h"
#include "midi/TimedMidiRelay.h"

#include "files/SettingsFiles.h"
#include "model/Bank_Program.h"
#include "model/MsBitPacking.h"

#include <cstring>

namespace
{
namespace sf = vantle::settings;

constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7, timingClock = 0xF8;
constexpr juce::uint8 dsiId = 0x01, keyboardId = 0x2A, moduleId = 0x2B;
constexpr juce::uint8 cmdProgramDump = 0x02, cmdEditBufferDump = 0x03, cmdRequestProgram = 0x05,
                      cmdRequestEditBuffer = 0x06, cmdRequestGlobals = 0x0E, cmdGlobalDump = 0x0F;

// A SysEx assembly that grows past this without an F7 is garbage: no message of the set comes near it.
constexpr size_t maxSysexAssembly = 65536;

// Settings bytes.
constexpr int thruHostByte = 4, channelByte = 6, clockByte = 7, thruInByte = 10, programChangeByte = 11;
constexpr int delayCheckOffset = 68, delayCheckValue = 333, delayEntriesOffset = 172, delayModeOffset = 196,
              delayEntry6Offset = 200, delayResetMode = 402;
constexpr int maxDelayMs = 1000;

const char* const bankNames[] = {"User Bank 1",    "User Bank 2",    "User Bank 3",    "User Bank 4",
                                 "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4"};

bool validChannel(int channel)
{
    return channel >= 1 && channel <= 16;
}

bool validBankSlot(int bank, int slot)
{
    return bank >= 0 && bank < MidiCntrState::bankCount && slot >= 0 && slot < MidiCntrState::programsPerBank;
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

juce::uint8 byteAt(const juce::uint8* data, int size, int index)
{
    return index >= 0 && index < size ? data[index] : juce::uint8{0};
}

// Makes sure the block holds exactly one record, without allocating when it already does.
juce::uint8* recordBytes(juce::MemoryBlock& block)
{
    if (block.getSize() != static_cast<size_t>(MidiCntrState::recordSize))
        block.setSize(MidiCntrState::recordSize, true);
    return static_cast<juce::uint8*>(block.getData());
}

juce::MemoryBlock programDump(const juce::uint8* record, int bank, int slot)
{
    juce::MemoryBlock dump(vantle::programDumpSize, true);
    auto* d = static_cast<juce::uint8*>(dump.getData());
    d[0] = sysexStart;
    d[1] = dsiId;
    d[2] = keyboardId;
    d[3] = cmdProgramDump;
    d[4] = static_cast<juce::uint8>(bank & 0x7F);
    d[5] = static_cast<juce::uint8>(slot & 0x7F);
    vantle::packRecord(record, d + vantle::programDumpPayloadOffset);
    d[vantle::programDumpSize - 1] = sysexEnd;
    return dump;
}

juce::MemoryBlock editBufferDump(const juce::uint8* record)
{
    juce::MemoryBlock dump(vantle::editBufferDumpSize, true);
    auto* d = static_cast<juce::uint8*>(dump.getData());
    d[0] = sysexStart;
    d[1] = dsiId;
    d[2] = keyboardId;
    d[3] = cmdEditBufferDump;
    vantle::packRecord(record, d + vantle::editBufferPayloadOffset);
    d[vantle::editBufferDumpSize - 1] = sysexEnd;
    return dump;
}

juce::String versionText(juce::uint8 b)
{
    return juce::String((b >> 4) & 0x0F) + "." + juce::String(b & 0x0F);
}
} // namespace

// ================================================================================================
// The bank transmit: sends prepared program dumps one at a time with a pause between them, off the
// message thread, and reports like a receive.
class MidiCntrState::TransmitThread : public juce::Thread
{
public:
    struct BankJob
    {
        int destinationBank;
        juce::MemoryBlock slots; // 99 records
        bool updateMirror;       // the mirror of the destination bank takes the sent records
    };

    TransmitThread(MidiCntrState& s, std::vector<BankJob> j)
        : juce::Thread("Vantle bank transmit"), owner(s), jobs(std::move(j))
    {
    }

    void run() override
    {
        for (size_t j = 0; j < jobs.size(); ++j)
        {
            const auto& job = jobs[j];
            for (int p = 0; p < programsPerBank; ++p)
            {
                if (threadShouldExit())
                    return;
                const auto* record = static_cast<const juce::uint8*>(job.slots.getData()) + p * recordSize;
                owner.sendDump(programDump(record, job.destinationBank, p));
                if (job.updateMirror)
                {
                    const juce::ScopedLock bl(owner.bankLock);
                    owner.banks[static_cast<size_t>(job.destinationBank)]->writeSlot(p, record, recordSize);
                }
                owner.postEvent(bankReceiveProgress(job.destinationBank, p));
                const bool last = j + 1 == jobs.size() && p + 1 == programsPerBank;
                if (!last)
                    wait(juce::jmax(0, owner.transmitIntervalMs.load()));
            }
        }
        owner.sequentialReceive = false;
        owner.bankReceiveActive = false;
        owner.transferMode = idleMode;
        owner.postEvent(MidiCntrState::bankChanged);
        owner.postEvent(bankReceiveDone);
    }

private:
    MidiCntrState& owner;
    std::vector<BankJob> jobs;
};

// ================================================================================================
// Construction and destruction
MidiCntrState::MidiCntrState()
{
    // Room reserved up front, so the audio and MIDI threads rarely need to grow anything.
    hostThruBuffer.ensureSize(16384);
    // Room for the longest host SysEx the relay carries, so forwarding never allocates.
    thruScratch.ensureSize(vantle::TimedMidiRelay::longMessageCapacity + 64);
    nrpnScratch.ensureSize(128);
    programScratch.ensureSize(64);
    eventQueue.reserve(maxQueuedCodes);
    incomingNrpnQueue.reserve(maxQueuedCodes);
    sysexAssembly.ensureSize(4096);
    portSettings = {"NONE", "NONE", "NONE", "0"};

    settingsBlock = sf::loadSettingsBlock();
    {
        const int channel = getSettingsByte(channelByte);
        if (!validChannel(channel))
        {
            midiChannel = 1;
            setSettingsByte(channelByte, 1);
        }
        else
        {
            midiChannel = channel;
        }
    }

    for (size_t i = 0; i < banks.size(); ++i)
        banks[i] = std::make_unique<Bank_Program>(bankNames[i]);
    loadBankData();

    programBank = std::make_unique<Bank_Program>("Program Bank");
    if (!programBank->loadFactoryBank(0))
        programBank->slots.setSize(Bank_Program::bankSize, true);
    // The edit program starts as the bank's first program.
    programBank->setCurrent(programBank->readSlotPadded(0));

    loadPortSettings(0);
    openRememberedPorts();

    clockOn = getSettingsByte(clockByte) == 1;
    thruMidiInToHost = getSettingsByte(thruInByte) == 1;
    programChangeWithAutomation = getSettingsByte(programChangeByte) == 1;
    thruHostToMidiOut = true;

    loadOutputDelays();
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
    const int wholeBanks = sf::wholeBanksInBankData(static_cast<juce::int64>(data.getSize()));
    for (int i = 0; i < bankCount; ++i)
    {
        auto& bank = *banks[static_cast<size_t>(i)];
        if (i < wholeBanks)
            bank.slots = sf::bankFromBankData(data, i);
        else if (!bank.loadFactoryBank(i % 4))
            bank.slots.setSize(Bank_Program::bankSize, true);
    }
}

void MidiCntrState::saveBankData()
{
    std::array<juce::MemoryBlock, sf::mirroredBankCount> copies;
    {
        const juce::ScopedLock bl(bankLock);
        for (size_t i = 0; i < copies.size(); ++i)
            copies[i] = banks[i]->slots;
    }
    sf::replaceFileContent(sf::getBankDataFile(), sf::makeBankData(copies));
}

void MidiCntrState::loadStartupPreset()
{
    if (auto record = sf::readStartupPresetRecord())
        applyCurrentProgramRecord(*record);
}

// ================================================================================================
// Listeners and events
void MidiCntrState::addStateListener(MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        stateListeners.addIfNotAlreadyThere(listener);
}

void MidiCntrState::removeStateListener(MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl(lock);
    stateListeners.removeFirstMatchingValue(listener);
}

void MidiCntrState::addStateListener(stateListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        keyListeners.addIfNotAlreadyThere(listener);
}

void MidiCntrState::removeStateListener(stateListener* listener)
{
    const juce::ScopedLock sl(lock);
    keyListeners.removeFirstMatchingValue(listener);
}

void MidiCntrState::addCableListener(CableListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        cableListeners.addIfNotAlreadyThere(listener);
}

void MidiCntrState::removeCableListener(CableListener* listener)
{
    const juce::ScopedLock sl(lock);
    cableListeners.removeFirstMatchingValue(listener);
}

// Queues fill on the MIDI input and audio threads and are emptied on the message thread. Their storage
// is reserved up front, so appending never allocates. With nobody draining them (no editor open during
// hours of automation) they would grow without end; when full, the oldest half is dropped. An editor
// that opens refreshes everything from the edit program anyway.
namespace
{
void appendBounded(std::vector<int>& queue, int value)
{
    if (queue.size() >= static_cast<size_t>(MidiCntrState::maxQueuedCodes))
        queue.erase(queue.begin(), queue.begin() + MidiCntrState::maxQueuedCodes / 2);
    queue.push_back(value);
}

juce::Array<int> takeAll(std::vector<int>& queue)
{
    juce::Array<int> taken(queue.data(), static_cast<int>(queue.size()));
    queue.clear();
    return taken;
}
} // namespace

void MidiCntrState::postEvent(int code)
{
    {
        const juce::ScopedLock el(eventLock);
        appendBounded(eventQueue, code);
    }
    // Listeners are called under `lock`, so one that removes itself (under the same lock) is never
    // called afterwards. Last added first; an index check covers a listener removed by a callback.
    const juce::ScopedLock sl(lock);
    for (int i = stateListeners.size(); --i >= 0;)
        if (i < stateListeners.size())
            stateListeners.getUnchecked(i)->eventPosted(this);
}

void MidiCntrState::postKeyCommand(int command)
{
    postEvent(keyCommandCode + command);
    const juce::ScopedLock sl(lock);
    for (int i = keyListeners.size(); --i >= 0;)
        if (i < keyListeners.size())
            keyListeners.getUnchecked(i)->stateChanged();
}

void MidiCntrState::sendStateCode(int code)
{
    const juce::ScopedLock sl(lock);
    for (int i = keyListeners.size(); --i >= 0;)
        if (i < keyListeners.size())
            keyListeners.getUnchecked(i)->stateCode(code);
}

juce::Array<int> MidiCntrState::takeEvents()
{
    const juce::ScopedLock el(eventLock);
    return takeAll(eventQueue);
}

juce::Array<int> MidiCntrState::takeIncomingNrpns()
{
    const juce::ScopedLock nl(nrpnQueueLock);
    return takeAll(incomingNrpnQueue);
}

void MidiCntrState::tellCableListeners(int parameter, int value, bool endGesture, bool sendToSynth,
                                       bool notifyEditor)
{
    const juce::ScopedLock sl(lock);
    for (int i = cableListeners.size(); --i >= 0;)
        if (i < cableListeners.size())
            cableListeners.getUnchecked(i)->cableValueChanged(parameter, value, endGesture, sendToSynth,
                                                              notifyEditor);
}

// ================================================================================================
// Incoming MIDI
void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* d = message.getRawData();
    const int n = message.getRawDataSize();
    if (d == nullptr || n <= 0 || d[0] == timingClock || isMalformedChannelMessage(d, n))
        return;

    if (thruMidiInToHost.load() && thruFilterTakes(message))
    {
        addToHostThru(message);
        return;
    }

    const int status = d[0];
    if (status == sysexStart || status == sysexEnd || status < 0x80)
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
            postEvent(((0x90 + channel) << 20) + (d[1] << 7) + d[2]);
        else
            postEvent(((0x80 + channel) << 20) + d[1]);
        break;
    case 0x80:
        if (n >= 2)
            postEvent(((0x80 + channel) << 20) + d[1]);
        break;
    case 0xB0:
        if (n < 3)
            return;
        switch (d[1])
        {
        case 1:
            postEvent(((0xB0 + channel) << 20) + (1 << 7) + d[2]);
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
            postEvent(((0xE0 + channel) << 20) + (d[1] | (d[2] << 7)));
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
    if (status == sysexStart || status == sysexEnd || status == timingClock || status < 0x80)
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

// hostThruBuffer positions are arrival times in milliseconds, counted from the arrival of the first
// message that found the buffer empty, so they stay small and ordered whatever the system's counter reads.
void MidiCntrState::addToHostThru(const juce::MidiMessage& m)
{
    const juce::ScopedLock sl(lock);
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    if (hostThruBuffer.isEmpty())
        hostThruBase = now;
    const int position = static_cast<int>(now - hostThruBase);
    hostThruBuffer.addEvent(m.getRawData(), m.getRawDataSize(), position);
    const int cutoff = position - hostThruWindowMs;
    if (cutoff > 0 && hostThruBuffer.getFirstEventTime() < cutoff)
        hostThruBuffer.clear(0, cutoff);
}

void MidiCntrState::clearHostThruBuffer()
{
    const juce::ScopedLock sl(lock);
    hostThruBuffer.clear();
}

void MidiCntrState::queueNoteOffForHost(int channel, int note)
{
    if (!validChannel(channel) || note < 0 || note > 127)
        return;
    addToHostThru(juce::MidiMessage::noteOff(channel, note));
}

void MidiCntrState::queueControllerForHost(int channel, int controller, int value)
{
    if (!validChannel(channel) || controller < 0 || controller > 127)
        return;
    addToHostThru(juce::MidiMessage::controllerEvent(channel, controller, value & 0x7F));
}

void MidiCntrState::queueProgramChangeForHost(int channel, int program)
{
    if (!validChannel(channel) || program < 0 || program > 127)
        return;
    addToHostThru(juce::MidiMessage::programChange(channel, program));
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
    selectProgram(currentBank.load() * programsPerBank + program, false, programChangeWithAutomation.load());
}

void MidiCntrState::handleSysexPiece(const juce::uint8* data, int size)
{
    if (size <= 0)
        return;
    if (data[0] == sysexStart)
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
    if (sysexAssemblySize >= 2 && bytes[0] == sysexStart && bytes[sysexAssemblySize - 1] == sysexEnd)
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
// SysEx dispatch
void MidiCntrState::dispatchSysex(const juce::uint8* m, int size)
{
    if (m == nullptr || size < 4)
        return;
    if (m[3] == 0x06 && m[1] == 0x7E)
    {
        decodeDeviceIdentity(m, size);
        return;
    }
    if (m[2] != keyboardId && m[2] != moduleId)
        return;
    switch (m[3])
    {
    case cmdProgramDump:
        storeDump(m, size, true);
        break;
    case cmdEditBufferDump:
        storeDump(m, size, false);
        break;
    case cmdGlobalDump:
        storeGlobals(m, size);
        break;
    default:
        break;
    }
}

void MidiCntrState::storeDump(const juce::uint8* m, int size, bool isProgramDump)
{
    juce::uint8 record[recordSize];
    if (!isProgramDump)
    {
        if (size < static_cast<int>(vantle::editBufferDumpSize))
            return;
        vantle::unpackRecord(m + vantle::editBufferPayloadOffset, vantle::packedSize, record);
        loadProgramRecordAsEdit(record);
        postEvent(programLoaded);
        return;
    }

    if (size < static_cast<int>(vantle::programDumpSize))
        return;
    const int b = m[4];
    const int p = m[5];
    vantle::unpackRecord(m + vantle::programDumpPayloadOffset, vantle::packedSize, record);

    if (bankReceiveActive.load())
    {
        if (validBankSlot(b, p))
        {
            const juce::ScopedLock bl(bankLock);
            banks[static_cast<size_t>(b)]->writeSlot(p, record, recordSize);
        }
        if (sequentialReceive.load())
        {
            postEvent(bankReceiveProgress(b, p));
            if (p < programsPerBank - 1)
            {
                requestProgram(b, p + 1);
                return;
            }
            // The bank is complete. A dump from beyond the last bank of the mode (a synthesizer answering
            // with the wrong bank) finishes the receive too, so requests never leave banks 0..7.
            const int mode = transferMode.load();
            const bool finished = (mode == userBanksMode && b >= 3) || (mode == allBanksMode && b >= 7) ||
                                  (mode != userBanksMode && mode != allBanksMode);
            if (finished)
            {
                sequentialReceive = false;
                bankReceiveActive = false;
                transferMode = idleMode;
                postEvent(bankChanged);
                postEvent(bankReceiveDone);
            }
            else
            {
                requestProgram(b + 1, 0);
            }
        }
        return;
    }

    currentBank = b;
    currentProgram = p;
    if (validBankSlot(b, p))
    {
        {
            const juce::ScopedLock bl(bankLock);
            banks[static_cast<size_t>(b)]->writeSlot(p, record, recordSize);
        }
        postEvent(bankChanged);
    }
    loadProgramRecordAsEdit(record);
    postEvent(programLoaded);
}

void MidiCntrState::storeGlobals(const juce::uint8* m, int size)
{
    for (int i = 4; i <= size - 2 && i - 4 < globalBlockSize; ++i)
        globalBlock[static_cast<size_t>(i - 4)] = m[i];
    globalsReceived = true;
    postEvent(globalsArrived);
}

void MidiCntrState::decodeDeviceIdentity(const juce::uint8* m, int size)
{
    const auto family = byteAt(m, size, 6);
    juce::String text;
    if (family == keyboardId || family == moduleId)
        text = juce::String(family == keyboardId ? " DSI - Prophet 12 Kbd - Main: "
                                                 : " DSI - Prophet 12 Mdl - Main: ") +
               versionText(byteAt(m, size, 10)) + " Voice: " + versionText(byteAt(m, size, 11));
    else
        text = "Connected - Device Unknown";
    const juce::ScopedLock il(identityLock);
    deviceIdentityText = text;
}

juce::String MidiCntrState::getDeviceIdentityText() const
{
    const juce::ScopedLock il(identityLock);
    return deviceIdentityText;
}

void MidiCntrState::loadProgramRecordAsEdit(const juce::uint8* record)
{
    const juce::ScopedLock bl(bankLock);
    std::memcpy(recordBytes(programBank->current), record, recordSize);
}

// ================================================================================================
// Host MIDI
void MidiCntrState::processHostMidi(juce::MidiBuffer& midiMessages, int numSamples, double rate)
{
    const juce::ScopedLock sl(lock);
    const double sendRate = rate > 0.0 ? rate : sampleRate.load();
    for (const auto metadata : midiMessages)
    {
        if (metadata.numBytes <= 0)
            continue;
        const int status = metadata.data[0];
        if (thruHostToMidiOut.load() && portsControl.isOutputOpen())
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

    if (hostThruBuffer.isEmpty())
        return;
    const int first = hostThruBuffer.getFirstEventTime();
    const int last = hostThruBuffer.getLastEventTime();
    const double scale =
        static_cast<double>(juce::jmax(1, numSamples)) / static_cast<double>(last - first + 1);
    for (const auto metadata : hostThruBuffer)
    {
        const int position = juce::jlimit(0, juce::jmax(0, numSamples - 1),
                                          juce::roundToInt(scale * (metadata.samplePosition - first)));
        midiMessages.addEvent(metadata.data, metadata.numBytes, position);
    }
    hostThruBuffer.clear();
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
            postEvent(((0xB0 + channel) << 20) + (c << 7) + v);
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
        postEvent(((0x90 + channel) << 20) + (m.getNoteNumber() << 7) + m.getVelocity());
    }
    else if (m.isNoteOff())
    {
        postEvent(((0x80 + channel) << 20) + m.getNoteNumber());
    }
    else if (m.isPitchWheel())
    {
        postEvent(((0xE0 + channel) << 20) + m.getPitchWheelValue());
    }
}

// ================================================================================================
// Parameters
void MidiCntrState::storeParameter(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        const juce::ScopedLock bl(bankLock);
        recordBytes(programBank->current)[offset] = static_cast<juce::uint8>(value);
        return;
    }
    switch (offset)
    {
    case ParameterTable::programNumberIndex:
        if (value >= 0)
            programNumberToBankAndProgram(value);
        else
        {
            currentBank = -1;
            currentProgram = -1;
        }
        break;
    case ParameterTable::slider1Index:
        slider1 = value;
        break;
    case ParameterTable::slider2Index:
        slider2 = value;
        break;
    case ParameterTable::sliderPressIndex:
        sliderPress = value;
        break;
    case ParameterTable::sliderLatch1Index:
        sliderLatch1 = value;
        break;
    case ParameterTable::sliderLatch2Index:
        sliderLatch2 = value;
        break;
    default:
        break;
    }
}

int MidiCntrState::getParameterValue(int offset) const
{
    if (offset >= 0 && offset < recordSize)
    {
        const juce::ScopedLock bl(bankLock);
        const auto& rec = programBank->current;
        return static_cast<size_t>(offset) < rec.getSize()
                   ? static_cast<const juce::uint8*>(rec.getData())[offset]
                   : 0;
    }
    switch (offset)
    {
    case ParameterTable::programNumberIndex:
        return currentBank.load() * programsPerBank + currentProgram.load();
    case ParameterTable::slider1Index:
        return slider1.load();
    case ParameterTable::slider2Index:
        return slider2.load();
    case ParameterTable::sliderPressIndex:
        return sliderPress.load();
    case ParameterTable::sliderLatch1Index:
        return sliderLatch1.load();
    case ParameterTable::sliderLatch2Index:
        return sliderLatch2.load();
    default:
        return 0;
    }
}

void MidiCntrState::applyHostParameter(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        storeParameter(offset, value);
        // Automation is meant to be heard: every automated program parameter that has an NRPN goes to
        // the synthesizer, with the output delay of the current sample rate.
        sendParameterNrpn(offset, value, outputDelayMs(), sampleRate.load());
        postEvent(parameterChanged(offset, value));
        return;
    }
    switch (offset)
    {
    case ParameterTable::programNumberIndex:
        if (value < 0)
        {
            currentBank = -1;
            currentProgram = -1;
        }
        else
        {
            programNumberToBankAndProgram(value);
            if (programChangeWithAutomation.load())
                selectProgram(currentBank.load() * programsPerBank + currentProgram.load(), true, false);
        }
        break;
    case ParameterTable::slider1Index:
    case ParameterTable::slider2Index:
    case ParameterTable::sliderPressIndex:
        storeParameter(offset, value);
        setSliderValue(offset, value);
        break;
    case ParameterTable::sliderLatch1Index:
    case ParameterTable::sliderLatch2Index:
        setLatch(offset, value);
        break;
    default:
        break;
    }
}

void MidiCntrState::sendEdit(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        sendParameterNrpn(offset, value, 0.0, 0.0);
        return;
    }
    switch (offset)
    {
    case ParameterTable::programNumberIndex:
        applyHostParameter(offset, value);
        break;
    case ParameterTable::slider1Index:
    case ParameterTable::slider2Index:
    case ParameterTable::sliderPressIndex:
        setSliderValue(offset, value);
        break;
    case ParameterTable::sliderLatch1Index:
    case ParameterTable::sliderLatch2Index:
        setLatch(offset, value);
        break;
    default:
        break;
    }
}

void MidiCntrState::setLatch(int offset, int value)
{
    if (offset == ParameterTable::sliderLatch1Index)
    {
        sliderLatch1 = value;
        postEvent(sliderLatch1Changed);
    }
    else if (offset == ParameterTable::sliderLatch2Index)
    {
        sliderLatch2 = value;
        postEvent(sliderLatch2Changed);
    }
}

// ================================================================================================
// Outgoing parameter changes
void MidiCntrState::resetNrpnCache()
{
    const juce::ScopedLock nl(nrpnLock);
    lastSentNrpn = -1;
    lastSentValueMsb = 0;
    lastSentValueLsb = 0;
}

void MidiCntrState::sendParameterNrpn(int offset, int value, double delayMs, double rate)
{
    if (!portsControl.isOutputOpen() || offset < 0 || offset >= recordSize)
        return;
    const int number = parameterTable.nrpnForOffset(offset);
    if (number < 0)
        return;
    const int channel = midiChannel.load();
    const int v = value & 0x3FFF;
    const int nMsb = number >> 7, nLsb = number & 0x7F, vMsb = v / 128, vLsb = v % 128;

    // The whole group is built and handed to the port under one guard, so groups of different threads
    // never interleave and the cache always describes what was sent last.
    const juce::ScopedLock nl(nrpnLock);
    nrpnScratch.clear();
    if (offset != lastSentNrpn)
    {
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 99, nMsb), 0);
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 98, nLsb), 0);
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, vMsb), 0);
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
        lastSentNrpn = offset;
        lastSentValueMsb = vMsb;
    }
    else if (vMsb != lastSentValueMsb)
    {
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, vMsb), 0);
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
        lastSentValueMsb = vMsb;
    }
    else if (vLsb != lastSentValueLsb)
    {
        nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
    }
    else
    {
        return;
    }
    lastSentValueLsb = vLsb;

    if (delayMs > 0.0)
        portsControl.sendTimed(nrpnScratch, delayMs, rate > 0.0 ? rate : sampleRate.load());
    else
        portsControl.sendGroupNow(nrpnScratch);
}

void MidiCntrState::sendNrpn(int number, int value)
{
    const int channel = midiChannel.load();
    const juce::ScopedLock nl(nrpnLock);
    lastSentNrpn = -1;
    if (!portsControl.isOutputOpen())
        return;
    nrpnScratch.clear();
    nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 99, (number / 128) & 0x7F), 0);
    nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 98, number % 128 & 0x7F), 0);
    nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, (value / 128) & 0x7F), 0);
    nrpnScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, value % 128 & 0x7F), 0);
    portsControl.sendGroupNow(nrpnScratch);
}

void MidiCntrState::programNumberToBankAndProgram(int number)
{
    if (number < 0 || number >= bankCount * programsPerBank)
        return;
    const int bank = number / programsPerBank;
    currentBank = bank;
    currentProgram = number - bank * programsPerBank;
}

void MidiCntrState::selectProgram(int number, bool sendToSynth, bool notifyHost)
{
    if (number < 0)
    {
        currentBank = -1;
        currentProgram = -1;
        return;
    }
    programNumberToBankAndProgram(number);
    const int bank = currentBank.load();
    const int program = currentProgram.load();
    // A bank or program outside the mirror (a bank select above 7 from the synthesizer or the host)
    // has no record to load.
    if (validBankSlot(bank, program))
    {
        {
            const juce::ScopedLock bl(bankLock);
            const auto& slots = banks[static_cast<size_t>(bank)]->slots;
            auto* dest = recordBytes(programBank->current);
            const size_t start = static_cast<size_t>(program) * recordSize;
            for (size_t i = 0; i < static_cast<size_t>(recordSize); ++i)
                dest[i] = start + i < slots.getSize()
                              ? static_cast<const juce::uint8*>(slots.getData())[start + i]
                              : juce::uint8{0};
        }
        postEvent(programLoaded);
    }

    const int channel = midiChannel.load();
    if (notifyHost)
    {
        if (programChangeWithAutomation.load())
            tellCableListeners(ParameterTable::programNumberIndex, bank * programsPerBank + program, true,
                               true, true);
        queueControllerForHost(channel, 32, bank);
        queueProgramChangeForHost(channel, program);
    }
    if (sendToSynth && portsControl.isOutputOpen() && bank >= 0 && program >= 0)
    {
        // Bank select and program change go out together, built in storage reserved up front (the
        // audio thread selects programs for the host).
        const juce::ScopedLock nl(nrpnLock);
        programScratch.clear();
        programScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 32, bank & 0x7F), 0);
        if (program < 128)
            programScratch.addEvent(juce::MidiMessage::programChange(channel, program), 0);
        portsControl.sendGroupNow(programScratch);
    }
}

void MidiCntrState::setSliderValue(int offset, int value)
{
    switch (offset)
    {
    case ParameterTable::slider1Index:
        editorSlider1 = value;
        break;
    case ParameterTable::slider2Index:
        editorSlider2 = value;
        break;
    case ParameterTable::sliderPressIndex:
        editorSliderPress = value;
        break;
    default:
        return;
    }
    postEvent(slidersChanged);
    sendSliderController(midiChannel.load(), offset, value, true, false);
}

void MidiCntrState::sendSliderController(int channel, int offset, int value, bool sendToSynth,
                                         bool notifyCables)
{
    int controller = 0;
    switch (offset)
    {
    case ParameterTable::slider1Index:
        controller = 14;
        break;
    case ParameterTable::slider2Index:
        controller = 15;
        break;
    case ParameterTable::sliderPressIndex:
        controller = 17;
        break;
    default:
        return;
    }
    if (notifyCables)
        tellCableListeners(offset, value, false, true, true);
    if (sendToSynth)
        portsControl.sendController(channel, controller, value);
}

void MidiCntrState::sendNoteOn(int channel, int note, int velocity)
{
    if (!portsControl.isOutputOpen() || !validChannel(channel) || note < 0 || note >= 128)
        return;
    const int v = (velocity & 0x80) != 0 ? 127 : velocity & 0x7F;
    portsControl.sendMessageNow(juce::MidiMessage::noteOn(channel, note, static_cast<juce::uint8>(v)));
}

void MidiCntrState::sendPitchWheel(int channel, int value)
{
    if (!validChannel(channel))
        return;
    const int v = juce::jlimit(0, 16383, value);
    addToHostThru(juce::MidiMessage::pitchWheel(channel, v));
    portsControl.sendPitchWheel(channel, v);
}

// ================================================================================================
// SysEx transfers
void MidiCntrState::requestProgram(int bank, int program)
{
    if (!portsControl.isOutputOpen())
        return;
    const juce::uint8 request[] = {sysexStart,
                                   dsiId,
                                   keyboardId,
                                   cmdRequestProgram,
                                   static_cast<juce::uint8>(bank & 0x7F),
                                   static_cast<juce::uint8>(program & 0x7F),
                                   sysexEnd};
    portsControl.sendSysex(juce::MemoryBlock(request, sizeof(request)));
}

void MidiCntrState::requestEditBuffer()
{
    if (!portsControl.isOutputOpen())
        return;
    const juce::uint8 request[] = {sysexStart, dsiId, keyboardId, cmdRequestEditBuffer, sysexEnd};
    portsControl.sendSysex(juce::MemoryBlock(request, sizeof(request)));
}

void MidiCntrState::requestGlobals()
{
    globalsReceived = false;
    postEvent(globalsRequested);
    if (!portsControl.isOutputOpen())
        return;
    const juce::uint8 request[] = {sysexStart, dsiId, keyboardId, cmdRequestGlobals, sysexEnd};
    portsControl.sendSysex(juce::MemoryBlock(request, sizeof(request)));
}

void MidiCntrState::startBankReceive(int mode, int firstBank)
{
    endTransfer();
    sequentialReceive = true;
    transferMode = mode;
    bankReceiveActive = true;
    requestProgram(firstBank, 0);
}

void MidiCntrState::endTransfer()
{
    if (transmitThread != nullptr)
    {
        if (juce::Thread::getCurrentThread() == transmitThread.get())
        {
            transmitThread->signalThreadShouldExit();
        }
        else
        {
            transmitThread->signalThreadShouldExit();
            transmitThread->notify();
            transmitThread->stopThread(10000);
            transmitThread.reset();
        }
    }
    sequentialReceive = false;
    bankReceiveActive = false;
    transferMode = idleMode;
}

void MidiCntrState::storeProgram(bool toBank, int bank, int slot, const juce::MemoryBlock& record)
{
    juce::uint8 bytes[recordSize] = {};
    std::memcpy(bytes, record.getData(), juce::jmin(record.getSize(), static_cast<size_t>(recordSize)));
    if (toBank)
    {
        if (!validBankSlot(bank, slot))
            return;
        {
            const juce::ScopedLock bl(bankLock);
            banks[static_cast<size_t>(bank)]->writeSlot(slot, bytes, recordSize);
        }
        postEvent(bankChanged);
    }
    else
    {
        loadProgramRecordAsEdit(bytes);
    }
    postEvent(programLoaded);
}

void MidiCntrState::loadPluginProgram()
{
    if (pluginProgramIndex.load() < 0)
        pluginProgramIndex = 0;
    {
        const juce::ScopedLock bl(bankLock);
        programBank->setCurrent(programBank->readSlotPadded(pluginProgramIndex.load()));
    }
    postEvent(programLoaded);
}

void MidiCntrState::applyCurrentProgramRecord(const juce::MemoryBlock& record)
{
    if (pluginProgramIndex.load() < 0)
        pluginProgramIndex = 0;
    {
        const juce::ScopedLock bl(bankLock);
        programBank->writeSlotAndCurrent(pluginProgramIndex.load(), record);
    }
    loadPluginProgram();
}

void MidiCntrState::sendDump(const juce::MemoryBlock& dump)
{
    portsControl.sendSysex(dump);
}

void MidiCntrState::transmitEditProgram()
{
    if (!portsControl.isOutputOpen())
        return;
    sendDump(editBufferDump(static_cast<const juce::uint8*>(getEditProgram().getData())));
}

void MidiCntrState::transmitProgram(const juce::MemoryBlock& record, int bank, int slot)
{
    if (!portsControl.isOutputOpen() || !validBankSlot(bank, slot))
        return;
    juce::uint8 bytes[recordSize] = {};
    std::memcpy(bytes, record.getData(), juce::jmin(record.getSize(), static_cast<size_t>(recordSize)));
    sendDump(programDump(bytes, bank, slot));
    {
        const juce::ScopedLock bl(bankLock);
        banks[static_cast<size_t>(bank)]->writeSlot(slot, bytes, recordSize);
    }
    postEvent(bankChanged);
}

void MidiCntrState::startBankTransmit(int mode, int sourceBank, int destinationBank)
{
    endTransfer();
    std::vector<TransmitThread::BankJob> jobs;
    auto bankCopy = [this](int b)
    {
        const juce::ScopedLock bl(bankLock);
        juce::MemoryBlock slots(banks[static_cast<size_t>(b)]->slots);
        slots.setSize(Bank_Program::bankSize, true);
        return slots;
    };
    if (mode == transmitUserBanksMode || mode == transmitFactoryBanksMode)
    {
        const int first = mode == transmitUserBanksMode ? 0 : 4;
        for (int b = first; b < first + 4; ++b)
            jobs.push_back({b, bankCopy(b), false});
    }
    else
    {
        if (!validBankSlot(sourceBank, 0) || !validBankSlot(destinationBank, 0))
            return;
        jobs.push_back({destinationBank, bankCopy(sourceBank), sourceBank != destinationBank});
    }
    if (!portsControl.isOutputOpen())
        return;

    sequentialReceive = true;
    bankReceiveActive = false;
    transferMode = mode;
    transmitThread = std::make_unique<TransmitThread>(*this, std::move(jobs));
    transmitThread->startThread();
}

bool MidiCntrState::isTransmitting() const
{
    return transmitThread != nullptr && transmitThread->isThreadRunning();
}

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

void MidiCntrState::selectInputPort(int n)
{
    const auto names = getInputDevices();
    if (n == 0)
        portSettings.set(0, "NONE");
    else if (n >= 1 && n <= names.size())
        portSettings.set(0, names[n - 1]);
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
    portsControl.openInput(n - 1, *this);
}

void MidiCntrState::openOutputPort(int n)
{
    portsControl.openOutput(n - 1);
    // Whatever the synthesizer last had selected is unknown on a (re)opened port.
    resetNrpnCache();
}

void MidiCntrState::openRememberedPorts()
{
    auto positionOf = [](const juce::String& name, const juce::StringArray& devices)
    { return name.length() >= 3 ? devices.indexOf(name) + 1 : 0; };
    openInputPort(positionOf(portSettings[0], getInputDevices()));
    openOutputPort(positionOf(portSettings[1], getOutputDevices()));
}

void MidiCntrState::loadPortSettings(int mode)
{
    const auto file = sf::getPortsFile();
    auto write = [this, &file]
    {
        sf::PortSettings s;
        s.inputName = portSettings[0];
        s.outputName = portSettings[1];
        s.thirdName = portSettings[2];
        s.sysexChoiceText = juce::String(portsControl.sysexBufferChoice.load());
        portSettings.set(3, s.sysexChoiceText);
        sf::replaceFileContent(file, sf::buildPortSettingsFile(s));
    };
    if (!file.existsAsFile() || mode == 1)
    {
        write();
        return;
    }
    const auto bytes = sf::readWholeFile(file);
    if (bytes.getSize() <= 2)
    {
        portSettings = {"NONE", "NONE", "NONE", "0"};
        write();
        return;
    }
    const auto parsed = sf::parsePortSettingsFile(bytes);
    portSettings = parsed.asList();
    if (parsed.sysexBufferChoice != 0)
        portsControl.sysexBufferChoice = parsed.sysexBufferChoice;
}

juce::StringArray MidiCntrState::getPortSettings() const
{
    return portSettings;
}

// ================================================================================================
// Settings
void MidiCntrState::saveSettings()
{
    sf::saveSettingsBlock(getSettingsBlock());
}

int MidiCntrState::getSettingsByte(int index) const
{
    const juce::ScopedLock sl(settingsLock);
    if (index < 0 || static_cast<size_t>(index) >= settingsBlock.getSize())
        return 0;
    return static_cast<const juce::uint8*>(settingsBlock.getData())[index];
}

void MidiCntrState::setSettingsByte(int index, int value)
{
    const juce::ScopedLock sl(settingsLock);
    if (index < 0 || static_cast<size_t>(index) >= settingsBlock.getSize())
        return;
    static_cast<juce::uint8*>(settingsBlock.getData())[index] = static_cast<juce::uint8>(value);
}

juce::MemoryBlock MidiCntrState::getSettingsBlock() const
{
    const juce::ScopedLock sl(settingsLock);
    return settingsBlock;
}

void MidiCntrState::setClockOn(bool on)
{
    clockOn = on;
    setSettingsByte(clockByte, on ? 1 : 0);
}

void MidiCntrState::setThruHostToMidiOut(bool on)
{
    thruHostToMidiOut = on;
    setSettingsByte(thruHostByte, on ? 1 : 0);
}

void MidiCntrState::setThruMidiInToHost(bool on)
{
    thruMidiInToHost = on;
    setSettingsByte(thruInByte, on ? 1 : 0);
}

void MidiCntrState::setProgramChangeWithAutomation(bool on)
{
    programChangeWithAutomation = on;
    setSettingsByte(programChangeByte, on ? 1 : 0);
}

void MidiCntrState::setMidiChannel(int channel)
{
    if (!validChannel(channel))
        return;
    midiChannel = channel;
    setSettingsByte(channelByte, channel);
}

void MidiCntrState::setSampleRate(int rate)
{
    sampleRate = static_cast<double>(rate);
    int index = 0;
    switch (rate)
    {
    case 48000:
        index = 1;
        break;
    case 88200:
        index = 2;
        break;
    case 96000:
        index = 3;
        break;
    case 176400:
        index = 4;
        break;
    case 192000:
        index = 5;
        break;
    default:
        index = 0;
        break;
    }
    sampleRateIndex = index;
}

double MidiCntrState::outputDelayMs() const
{
    const int mode = delayMode.load();
    const int index = sampleRateIndex.load();
    if (mode >= 100 || index < 0 || index >= static_cast<int>(outputDelayTable.size()))
        return 0.0;
    return static_cast<double>(outputDelayTable[static_cast<size_t>(index)].load());
}

// The table lives in atomics: the audio thread reads one entry at a time and always sees a whole value,
// either the old one or the new one. Delays are kept within 0..1000 ms; anything else in the settings
// (an old or damaged file) would schedule messages in the past or seconds late.
void MidiCntrState::loadOutputDelays()
{
    {
        const juce::ScopedLock sl(settingsLock);
        if (sf::readInt32(settingsBlock, delayCheckOffset) != delayCheckValue)
        {
            sf::writeInt32(settingsBlock, delayCheckOffset, delayCheckValue);
            for (int i = 0; i < 6; ++i)
                sf::writeInt32(settingsBlock, delayEntriesOffset + 4 * i, 0);
            sf::writeInt32(settingsBlock, delayModeOffset, delayResetMode);
            sf::writeInt32(settingsBlock, delayEntry6Offset, 0);
        }
        for (int i = 0; i < 6; ++i)
            outputDelayTable[static_cast<size_t>(i)] =
                juce::jlimit(0, maxDelayMs, sf::readInt32(settingsBlock, delayEntriesOffset + 4 * i));
        outputDelayTable[6] = juce::jlimit(0, maxDelayMs, sf::readInt32(settingsBlock, delayEntry6Offset));
    }
    delayMode = 0;
}

void MidiCntrState::setOutputDelays(int mode, const juce::Array<int>& delays)
{
    delayMode = mode;
    const juce::ScopedLock sl(settingsLock);
    for (int i = 0; i < static_cast<int>(outputDelayTable.size()); ++i)
    {
        const int entry = i < delays.size() ? juce::jlimit(0, maxDelayMs, delays[i]) : 0;
        outputDelayTable[static_cast<size_t>(i)] = entry;
        sf::writeInt32(settingsBlock, i < 6 ? delayEntriesOffset + 4 * i : delayEntry6Offset, entry);
    }
    sf::writeInt32(settingsBlock, delayCheckOffset, delayCheckValue);
    sf::writeInt32(settingsBlock, delayModeOffset, mode);
}

juce::Array<int> MidiCntrState::getOutputDelays() const
{
    juce::Array<int> delays;
    for (const auto& entry : outputDelayTable)
        delays.add(entry.load());
    return delays;
}

// ================================================================================================
// Programs and globals
Bank_Program& MidiCntrState::getBank(int bank) const
{
    return *banks[static_cast<size_t>(juce::jlimit(0, bankCount - 1, bank))];
}

Bank_Program& MidiCntrState::getProgramBank() const
{
    return *programBank;
}

juce::MemoryBlock MidiCntrState::getEditProgram() const
{
    const juce::ScopedLock bl(bankLock);
    juce::MemoryBlock copy(programBank->current);
    copy.setSize(recordSize, true);
    return copy;
}

juce::MemoryBlock MidiCntrState::getBankSlot(int bank, int slot) const
{
    if (!validBankSlot(bank, slot))
        return juce::MemoryBlock(recordSize, true);
    const juce::ScopedLock bl(bankLock);
    return banks[static_cast<size_t>(bank)]->readSlotPadded(slot);
}

int MidiCntrState::getGlobal(int index) const
{
    return index >= 0 && index < globalBlockSize ? globalBlock[static_cast<size_t>(index)].load() : 0;
}
