// MidiCntrState: parameter edits, what goes out to the synthesizer, and the SysEx transfers.
#include "midi/MidiCntrState.h"

#include "midi/BankTransmitter.h"

#include <cstring>

namespace
{
namespace sysex = vantle::sysex;

// True for 1 through 16, the one-based channel numbers the JUCE message builders take; sendNoteOn
// and sendPitchWheel drop any other channel.
bool validChannel(int channel)
{
    return channel >= 1 && channel <= 16;
}

// The first recordSize bytes of the block, zero-filled.
std::array<juce::uint8, ProgramStore::recordSize> recordFrom(const juce::MemoryBlock& block)
{
    std::array<juce::uint8, ProgramStore::recordSize> bytes{};
    // jmin keeps the copy inside both buffers: a block shorter than a record leaves the tail of
    // the array zero, and a longer one is cut at recordSize.
    std::memcpy(bytes.data(), block.getData(), juce::jmin(block.getSize(), bytes.size()));
    return bytes;
}
} // namespace

// ================================================================================================
// Parameters

// The values above the record, each with what storing, applying from the host and sending an editor
// edit do to it. Every operation on 1024..1029 reads its row here.
const MidiCntrState::PerformanceValue* MidiCntrState::performanceValue(int offset)
{
    using S = MidiCntrState;
    using R = PerformanceReading;
    // Each row gives, in order: the parameter index, the member holding the host's value, the
    // member holding the editor's value, the controller number sent for the slider (-1 for none),
    // the latch number (0 for none), how the value reads, the apply handler and the send handler.
    // The program number row has no value members, so its value lives in currentBank and
    // currentProgram instead.
    static constexpr std::array<PerformanceValue, 6> rows{{
        {ParameterTable::programNumberIndex, nullptr, nullptr, -1, 0, R::programName, &S::applyProgramNumber,
         &S::applyProgramNumber},
        {ParameterTable::slider1Index, &S::slider1, &S::editorSlider1, 14, 0, R::number, &S::applySlider,
         &S::setSliderValue},
        {ParameterTable::slider2Index, &S::slider2, &S::editorSlider2, 15, 0, R::number, &S::applySlider,
         &S::setSliderValue},
        {ParameterTable::sliderPressIndex, &S::sliderPress, &S::editorSliderPress, 17, 0, R::number,
         &S::applySlider, &S::setSliderValue},
        {ParameterTable::sliderLatch1Index, &S::sliderLatch1, nullptr, -1, 1, R::onOff, &S::setLatch,
         &S::setLatch},
        {ParameterTable::sliderLatch2Index, &S::sliderLatch2, nullptr, -1, 2, R::onOff, &S::setLatch,
         &S::setLatch},
    }};
    // Row i is parameter 1024 + i: the lookup below relies on it.
    static_assert(
        []
        {
            // Runs at compile time, so reordering or inserting a row fails the build instead of
            // mapping an offset to the wrong row.
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].index != ParameterTable::programNumberIndex + static_cast<int>(i))
                    return false;
            return true;
        }());
    // Example: programNumberIndex + 3 gives row 3, sliderPress. Offsets below the first index or
    // past the sixth row give nullptr, which every caller here treats as not being a performance
    // value.
    const int row = offset - ParameterTable::programNumberIndex;
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)] : nullptr;
}

MidiCntrState::PerformanceReading MidiCntrState::performanceReading(int offset)
{
    const auto* row = performanceValue(offset);
    // Offsets without a row, record bytes included, read as none.
    return row != nullptr ? row->reading : PerformanceReading::none;
}

// Only keeps the value: record bytes go into the edit program, and nothing is sent to the
// synthesizer or posted as an event.
void MidiCntrState::storeParameter(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        programs.setEditByte(offset, value);
        return;
    }
    const auto* row = performanceValue(offset);
    if (row == nullptr)
        return;
    // Only the program number row lacks a host copy; its value is split into bank and program, and
    // a negative value sets both to -1.
    if (row->hostCopy != nullptr)
        (this->*row->hostCopy) = value;
    else if (value >= 0)
        programNumberToBankAndProgram(value);
    else
        forgetProgramNumber();
}

int MidiCntrState::getParameterValue(int offset) const
{
    if (offset >= 0 && offset < recordSize)
        return programs.getEditByte(offset);
    const auto* row = performanceValue(offset);
    if (row == nullptr)
        return 0;
    if (row->hostCopy != nullptr)
        return (this->*row->hostCopy).load();
    // The program number is rebuilt from bank and program. After forgetProgramNumber both are -1,
    // so this returns -(programsPerBank + 1).
    return currentBank.load() * programsPerBank + currentProgram.load();
}

void MidiCntrState::applyHostParameter(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        storeParameter(offset, value);
        // Automation is meant to be heard: every automated program parameter that has an NRPN goes to
        // the synthesizer, with the output delay of the current sample rate. It may come on the audio
        // thread, so it never waits for room, even with no delay.
        sendParameterGroup(offset, value, outputDelayMs(), NrpnSender::Caller::realtime);
        postEvent(LinkEvent::parameterChanged(offset, value));
        return;
    }
    // Performance values go to the row's apply handler: the program number may select a program,
    // sliders are stored and sent as controllers, and latches are stored and reported.
    if (const auto* row = performanceValue(offset))
        (this->*row->apply)(offset, value);
}

void MidiCntrState::sendEdit(int offset, int value)
{
    if (offset >= 0 && offset < recordSize)
    {
        // With zero delay, sendParameterNrpn picks the mayWait caller, so an editor edit can wait
        // for room to send.
        sendParameterNrpn(offset, value, 0.0, 0.0);
        return;
    }
    if (const auto* row = performanceValue(offset))
        (this->*row->send)(offset, value);
}

void MidiCntrState::forgetProgramNumber()
{
    currentBank = -1;
    currentProgram = -1;
}

void MidiCntrState::applyProgramNumber(int /*offset*/, int value)
{
    if (value < 0)
    {
        forgetProgramNumber();
        return;
    }
    programNumberToBankAndProgram(value);
    // The record is loaded and the bank select and program change are sent only when this setting
    // is on, and never with the host notified.
    if (settings.isProgramChangeWithAutomation())
        selectProgram(currentBank.load() * programsPerBank + currentProgram.load(), true, false);
}

void MidiCntrState::applySlider(int offset, int value)
{
    // Keeps the host copy through storeParameter, then setSliderValue sets the editor copy, posts
    // slidersChanged and sends the slider's controller.
    storeParameter(offset, value);
    setSliderValue(offset, value);
}

void MidiCntrState::setLatch(int offset, int value)
{
    const auto* row = performanceValue(offset);
    // Rows with latch number 0 are not latches, so a slider or program offset passed here does
    // nothing.
    if (row == nullptr || row->latchNumber == 0)
        return;
    (this->*row->hostCopy) = value;
    postEvent(LinkEvent::latchChanged(row->latchNumber));
}

void MidiCntrState::reportEdit(const Edit& edit)
{
    tellCableListeners(edit);
}

// ================================================================================================
// Outgoing parameter changes
void MidiCntrState::sendParameterNrpn(int offset, int value, double delayMs, double /*rate*/)
{
    // A positive delay picks the realtime caller, which never waits for room; with no delay the
    // sender may wait.
    sendParameterGroup(offset, value, delayMs,
                       delayMs > 0.0 ? NrpnSender::Caller::realtime : NrpnSender::Caller::mayWait);
}

void MidiCntrState::sendParameterGroup(int offset, int value, double delayMs, NrpnSender::Caller caller)
{
    // The change is dropped when no output is open or the offset lies outside the record.
    if (!portsControl.isOutputOpen() || offset < 0 || offset >= recordSize)
        return;
    const int number = parameterTable.nrpnForOffset(offset);
    // A record byte with no NRPN number in the table is kept but never sent.
    if (number < 0)
        return;
    nrpnSender.sendParameter(settings.getMidiChannel(), offset, number, value, delayMs, caller);
}

void MidiCntrState::sendNrpn(int number, int value)
{
    if (!portsControl.isOutputOpen())
    {
        // The value is dropped, not queued, while the output is closed.
        nrpnSender.reset();
        return;
    }
    nrpnSender.sendWhole(settings.getMidiChannel(), number, value, NrpnSender::Caller::mayWait);
}

// Out-of-range numbers leave bank, program and slotChosen as they were. Example: if
// programsPerBank were 100, number 250 would give bank 2 and program 50.
void MidiCntrState::programNumberToBankAndProgram(int number)
{
    if (number < 0 || number >= bankCount * programsPerBank)
        return;
    const int bank = number / programsPerBank;
    currentBank = bank;
    currentProgram = number - bank * programsPerBank;
    slotChosen = true;
}

bool MidiCntrState::hasCurrentSlot() const noexcept
{
    // forgetProgramNumber leaves slotChosen set, so the bank and program pair is checked as well
    // rather than trusting the flag alone.
    return slotChosen.load() && ProgramStore::isValidSlot(currentBank.load(), currentProgram.load());
}

void MidiCntrState::selectProgram(int number, bool sendToSynth, bool notifyHost)
{
    if (number < 0)
    {
        forgetProgramNumber();
        return;
    }
    // An out-of-range number leaves the previous bank and program in place, and the rest of the
    // call then works on those.
    programNumberToBankAndProgram(number);
    const int bank = currentBank.load();
    const int program = currentProgram.load();
    // A bank or program outside the mirror (a bank select above 7 from the synthesizer or the host)
    // has no record to load.
    if (programs.loadBankSlotAsEdit(bank, program))
        postEvent(LinkEvent::programLoaded());

    const int channel = settings.getMidiChannel();
    if (notifyHost)
    {
        // When this call sends the bank select and program change itself (below), the edit entry must
        // not send them again.
        if (settings.isProgramChangeWithAutomation())
            tellCableListeners({ParameterTable::programNumberIndex, bank * programsPerBank + program,
                                sendToSynth ? Edit::Origin::programSent : Edit::Origin::programReceived,
                                Edit::Phase::step});
        // The host gets the bank select as controller 32 followed by the program change, both
        // queued rather than sent.
        queueControllerForHost(channel, 32, bank);
        queueProgramChangeForHost(channel, program);
    }
    // Bank and program can still be -1 here, from an earlier forget followed by an out-of-range
    // number; such values never go out.
    if (sendToSynth && portsControl.isOutputOpen() && bank >= 0 && program >= 0)
    {
        // Bank select and program change go out together, built in storage reserved up front (the
        // audio thread selects programs for the host).
        const juce::SpinLock::ScopedLockType sl(programSendLock);
        // Cleared and refilled while the lock is held, so two callers cannot mix their events in
        // the shared buffer.
        programScratch.clear();
        // The mask keeps the bank select value in the 7-bit data range.
        programScratch.addEvent(juce::MidiMessage::controllerEvent(channel, 32, bank & 0x7F), 0);
        // A program change carries only 0..127, so a higher program number sends the bank select
        // alone.
        if (program < 128)
            programScratch.addEvent(juce::MidiMessage::programChange(channel, program), 0);
        portsControl.sendGroupNow(programScratch);
    }
}

void MidiCntrState::setSliderValue(int offset, int value)
{
    const auto* row = performanceValue(offset);
    // Only the three slider rows have an editor copy; latches and the program number return here.
    if (row == nullptr || row->editorCopy == nullptr)
        return;
    (this->*row->editorCopy) = value;
    postEvent(LinkEvent::slidersChanged());
    sendSliderController(settings.getMidiChannel(), offset, value);
}

void MidiCntrState::storeEditorSlider(int offset, int value)
{
    // Sets the editor copy like setSliderValue, but posts no event and sends no controller.
    if (const auto* row = performanceValue(offset); row != nullptr && row->editorCopy != nullptr)
        (this->*row->editorCopy) = value;
}

void MidiCntrState::sendSliderController(int channel, int offset, int value)
{
    if (const auto* row = performanceValue(offset); row != nullptr && row->controller >= 0)
        portsControl.sendController(channel, row->controller, value);
}

void MidiCntrState::sendNoteOn(int channel, int note, int velocity)
{
    if (!portsControl.isOutputOpen() || !validChannel(channel) || note < 0 || note >= 128)
        return;
    // Any velocity with bit 7 set becomes 127 rather than wrapping: 200 sends 127, while 100 sends
    // 100.
    const int v = (velocity & 0x80) != 0 ? 127 : velocity & 0x7F;
    portsControl.sendMessageNow(juce::MidiMessage::noteOn(channel, note, static_cast<juce::uint8>(v)));
}

void MidiCntrState::sendNoteOff(int channel, int note)
{
    portsControl.sendNoteOff(channel, note);
}

void MidiCntrState::sendPitchWheel(int channel, int value)
{
    if (!validChannel(channel))
        return;
    // Clamped to the 14-bit range before the host copy and the output copy are made: -5 becomes 0
    // and 20000 becomes 16383.
    const int v = juce::jlimit(0, 16383, value);
    hostThru.add(juce::MidiMessage::pitchWheel(channel, v));
    portsControl.sendPitchWheel(channel, v);
}

void MidiCntrState::sendModulationWheel(int channel, int value)
{
    // Controller 1 goes both to the host queue and to the output.
    queueControllerForHost(channel, 1, value);
    portsControl.sendController(channel, 1, value);
}

// ================================================================================================
// Global settings
int MidiCntrState::getGlobal(int index) const
{
    // Indexes outside the block read 0.
    return index >= 0 && index < globalBlockSize ? globalBlock[static_cast<size_t>(index)].load() : 0;
}

void MidiCntrState::setGlobalSetting(int index, int value)
{
    if (index < 0 || index >= globalBlockSize)
        return;
    // The block keeps one byte per setting: what is sent is what is kept.
    const auto stored = juce::jlimit(0, 255, value);
    globalBlock[static_cast<size_t>(index)] = static_cast<juce::uint8>(stored);
    // The NRPN number is firstGlobalNrpn plus the index, and the clamped value is what goes out:
    // asking for 300 keeps and sends 255.
    sendNrpn(firstGlobalNrpn + index, stored);
}

void MidiCntrState::sendGlobalNrpn(int index, int value)
{
    // Unlike setGlobalSetting, neither the index nor the value is checked, and the block is not
    // updated.
    sendNrpn(firstGlobalNrpn + index, value);
}

// ================================================================================================
// SysEx transfers
void MidiCntrState::requestProgram(int bank, int program)
{
    if (portsControl.isOutputOpen())
        portsControl.sendSysex(sysex::requestProgram(bank, program));
}

void MidiCntrState::requestEditBuffer()
{
    if (portsControl.isOutputOpen())
        portsControl.sendSysex(sysex::requestEditBuffer());
}

void MidiCntrState::requestGlobals()
{
    // The flag is cleared and the event posted even while the output is closed, in which case no
    // request goes out.
    globalsReceived = false;
    postEvent(LinkEvent::globalsRequested());
    if (portsControl.isOutputOpen())
        portsControl.sendSysex(sysex::requestGlobals());
}

void MidiCntrState::startBankReceive(TransferMode mode, int bank)
{
    // The first bank comes from the mode and the given bank; the receive always starts at slot 0
    // of that bank.
    const int firstBank = BankTransfer::firstBankOf(mode, bank);
    // Any running bank transmit is stopped before the receive state is set.
    stopTransmitter();
    // Mode and flags are set before the request goes out, so that the first answer, however fast, is
    // stored and followed up.
    transfer.beginReceive(mode);
    // The watch records which dump is expected and when, so retryBankReceive can ask again for the
    // same one.
    replyWatch.expectDump(firstBank, 0, ReplyWatch::nowMs());
    requestProgram(firstBank, 0);
}

void MidiCntrState::retryBankReceive()
{
    if (!transfer.isBankReceiveActive())
        return;
    // Asks again for whichever dump the watch holds as due and restarts its timer; outside a bank
    // receive nothing happens.
    const int bank = replyWatch.getDueBank();
    const int program = replyWatch.getDueProgram();
    replyWatch.expectDump(bank, program, ReplyWatch::nowMs());
    requestProgram(bank, program);
}

void MidiCntrState::endTransfer()
{
    stopTransmitter();
    transfer.end();
    replyWatch.endReceive();
}

void MidiCntrState::setTransferState(TransferMode mode, bool bankReceiveActive, bool sequentialReceive)
{
    transfer.setState({mode, bankReceiveActive, sequentialReceive});
}

void MidiCntrState::stopTransmitter()
{
    std::unique_ptr<BankTransmitter> stopping;
    {
        const juce::ScopedLock tl(transmitterLock);
        if (transmitter == nullptr)
            return;
        // Destroying the transmitter from its own thread would make that thread wait on itself, so
        // it is only told to stop and stays in place.
        if (transmitter->isCallingThread())
        {
            // The transmit thread ends itself; it is released by the next start or by the destructor.
            transmitter->stop();
            return;
        }
        stopping = std::move(transmitter);
    }
    // Joined outside the lock: the thread's own calls never wait for whoever stops it.
    stopping.reset();
}

void MidiCntrState::storeProgram(bool toBank, int bank, int slot, const juce::MemoryBlock& record)
{
    const auto bytes = recordFrom(record);
    if (toBank)
    {
        // A slot the store refuses ends the call with no event at all.
        if (!programs.writeBankSlot(bank, slot, bytes.data()))
            return;
        postEvent(LinkEvent::bankChanged());
    }
    else
    {
        // The edit program path cannot fail here, so programLoaded is always posted for it.
        programs.setEditProgram(bytes.data());
    }
    postEvent(LinkEvent::programLoaded());
}

bool MidiCntrState::storeBankSlot(int bank, int slot, const juce::MemoryBlock& record)
{
    // Like the bank path of storeProgram, but it reports whether the store took the slot and does
    // not post programLoaded.
    const auto bytes = recordFrom(record);
    if (!programs.writeBankSlot(bank, slot, bytes.data()))
        return false;
    postEvent(LinkEvent::bankChanged());
    return true;
}

void MidiCntrState::replaceBank(int bank, const juce::MemoryBlock& slots)
{
    // Only the bank is checked, through its slot 0.
    if (!ProgramStore::isValidSlot(bank, 0))
        return;
    const auto* bytes = static_cast<const juce::uint8*>(slots.getData());
    // Only whole records are written: with two and a half records of bytes, slots 0 and 1 change
    // and the rest of the bank keeps its contents; records past programsPerBank are ignored.
    const int whole = juce::jmin(programsPerBank, static_cast<int>(slots.getSize() / recordSize));
    for (int slot = 0; slot < whole; ++slot)
        programs.writeBankSlot(bank, slot, bytes + slot * recordSize);
    // Posted even when the block held no whole record.
    postEvent(LinkEvent::bankChanged());
}

void MidiCntrState::loadPluginProgram()
{
    // A negative plugin program index is moved to 0 first, and it stays 0 afterwards.
    if (pluginProgramIndex.load() < 0)
        pluginProgramIndex = 0;
    programs.loadProgramBankSlotAsEdit(pluginProgramIndex.load());
    postEvent(LinkEvent::programLoaded());
}

void MidiCntrState::applyCurrentProgramRecord(const juce::MemoryBlock& record)
{
    if (pluginProgramIndex.load() < 0)
        pluginProgramIndex = 0;
    programs.writeProgramBankSlotAndEdit(pluginProgramIndex.load(), record);
    // The record is stored, then loaded again as the edit program, which posts programLoaded.
    loadPluginProgram();
}

void MidiCntrState::transmitEditProgram()
{
    if (!portsControl.isOutputOpen())
        return;
    const auto record = programs.getEditProgram();
    portsControl.sendSysex(sysex::editBufferDump(static_cast<const juce::uint8*>(record.getData())));
}

void MidiCntrState::transmitProgram(const juce::MemoryBlock& record, int bank, int slot)
{
    // The dump goes out and the same bytes are then written into the mirror, whether or not the
    // synthesizer takes them.
    if (!portsControl.isOutputOpen() || !ProgramStore::isValidSlot(bank, slot))
        return;
    const auto bytes = recordFrom(record);
    portsControl.sendSysex(sysex::programDump(bytes.data(), bank, slot));
    programs.writeBankSlot(bank, slot, bytes.data());
    postEvent(LinkEvent::bankChanged());
}

void MidiCntrState::writeProgramChecked(const juce::MemoryBlock& record, int bank, int slot)
{
    if (!portsControl.isOutputOpen() || !ProgramStore::isValidSlot(bank, slot))
        return;
    const auto bytes = recordFrom(record);
    // transmitProgram repeats the checks; the watch then keeps the sent bytes and the time, so the
    // synthesizer's reply can be checked against them.
    transmitProgram(record, bank, slot);
    replyWatch.beginWriteCheck(bank, slot, bytes.data(), ReplyWatch::nowMs());
}

void MidiCntrState::startBankTransmit(TransferMode mode, int sourceBank, int destinationBank)
{
    // A transmit that cannot start leaves a running transfer alone.
    const bool wholeGroup =
        mode == TransferMode::transmitUserBanks || mode == TransferMode::transmitFactoryBanks;
    // A single-bank copy needs valid source and destination banks; the whole-group modes ignore
    // both and take their range from the mode.
    if (!portsControl.isOutputOpen() || (!wholeGroup && (!ProgramStore::isValidSlot(sourceBank, 0) ||
                                                         !ProgramStore::isValidSlot(destinationBank, 0))))
        return;
    // The running transfer is ended only once the checks have passed.
    endTransfer();
    std::vector<BankTransmitter::Job> jobs;
    auto bankCopy = [this](int b)
    {
        auto slots = programs.getBankData(b);
        // Zero-padding to bankSize gives the transmitter whole records even when the mirror holds
        // fewer bytes.
        slots.setSize(Bank_Program::bankSize, true);
        return slots;
    };
    if (wholeGroup)
    {
        // Each bank from the mode's first to its last becomes one job.
        for (int b = BankTransfer::firstBankOf(mode, 0); b <= BankTransfer::lastBankOf(mode, 0); ++b)
            jobs.push_back({b, bankCopy(b), false});
    }
    else
        jobs.push_back({destinationBank, bankCopy(sourceBank), sourceBank != destinationBank});

    BankTransmitter::Callbacks callbacks;
    callbacks.sendProgram = [this](const juce::uint8* record, int bank, int slot)
    { portsControl.sendSysex(sysex::programDump(record, bank, slot)); };
    callbacks.updateMirror = [this](const juce::uint8* record, int bank, int slot)
    { programs.writeBankSlot(bank, slot, record); };
    callbacks.progress = [this](int bank, int slot)
    { postEvent(LinkEvent::bankReceiveProgress(bank, slot)); };
    // Ends the transfer, then posts bankChanged before bankReceiveDone.
    callbacks.finished = [this]
    {
        transfer.end();
        postEvent(LinkEvent::bankChanged());
        postEvent(LinkEvent::bankReceiveDone());
    };
    // The interval is read through a callback rather than copied, so a running transmit can pick
    // up a later change.
    callbacks.intervalMs = [this] { return transmitIntervalMs.load(); };

    // The transfer is marked as transmitting before the thread starts, and the transmitter is set
    // under the same lock that stopTransmitter and isTransmitting take.
    transfer.beginTransmit(mode);
    const juce::ScopedLock tl(transmitterLock);
    transmitter = std::make_unique<BankTransmitter>(std::move(jobs), std::move(callbacks));
    transmitter->start();
}

bool MidiCntrState::isTransmitting() const
{
    const juce::ScopedLock tl(transmitterLock);
    // False when no transmitter exists, and also when one exists but its thread is no longer
    // running.
    return transmitter != nullptr && transmitter->isRunning();
}

void MidiCntrState::sendSysex(const juce::MemoryBlock& bytes)
{
    portsControl.sendSysex(bytes);
}
