#pragma once

#include "midi/BankTransfer.h"
#include "midi/GlobalSettingsAccess.h"
#include "midi/HostThruQueue.h"
#include "midi/KeyboardOutput.h"
#include "midi/LinkEvent.h"
#include "midi/LinkEventSource.h"
#include "midi/LinkListeners.h"
#include "midi/LinkOptions.h"
#include "midi/LinkRoles.h"
#include "midi/LinkSettings.h"
#include "midi/MIDI_PORTS_Control.h"
#include "midi/NrpnSender.h"
#include "midi/ParameterAccess.h"
#include "midi/PortSetup.h"
#include "midi/ProgramAccess.h"
#include "midi/ProgramStore.h"
#include "midi/ReplyWatch.h"
#include "midi/TransferControl.h"
#include "model/Edit.h"
#include "model/ParDes.h"
#include "model/ParameterTable.h"
#include "model/Prophet12Sysex.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class BankTransmitter;

// The plug-in's model of its link to the Prophet 12 and the one object the processor and the editor talk
// to. It coordinates parts that each own one job, their state and their lock:
// - LinkSettings: the settings block, the options, the output delays and the sample rate;
// - ProgramStore: the eight mirrored banks, the "Program Bank" and the edit program;
// - BankTransfer / BankTransmitter: the state of a bank receive or transmit, and the transmit thread;
// - NrpnSender: outgoing NRPN groups, their cache and their order;
// - HostThruQueue: MIDI In messages waiting for the host;
// - MIDI_PORTS_Control: the two ports, through which every outgoing message leaves;
// - vantle::sysex: the SysEx messages of the synthesizer.
// Here remain the input parsing, the event queues, the listener lists and the operations that tie the
// parts together.
// A page sees it only through the roles it needs (ProgramAccess, TransferControl, PortSetup,
// GlobalSettingsAccess, LinkOptions, KeyboardOutput, LinkEventSource, ParameterAccess), handed out
// together by getRoles(); the class is final, so its own calls and the processor's are never dispatched
// through them.
//
// Threads:
// - The MIDI input thread runs the input callbacks: parsing, dump storage, bank-receive requests.
// - The audio thread runs processHostMidi / handleHostMessage, setSampleRate, outputDelayMs and, with
//   some hosts, applyHostParameter.
// - Everything else runs on the message thread (the bank transmit runs on a thread of its own).
// No lock is held while a listener or the host is called; the audio thread never waits for the message
// thread beyond copying a few bytes.
class MidiCntrState final : public juce::MidiInputCallback,
                            public juce::ChangeBroadcaster,
                            public ProgramAccess,
                            public TransferControl,
                            public PortSetup,
                            public GlobalSettingsAccess,
                            public LinkOptions,
                            public KeyboardOutput,
                            public LinkEventSource,
                            public ParameterAccess
{
public:
    static constexpr int bankCount = ProgramAccess::bankCount;
    static constexpr int programsPerBank = ProgramAccess::programsPerBank;
    static constexpr int recordSize = ProgramStore::recordSize;
    static constexpr int hostThruWindowMs = HostThruQueue::windowMs;
    // Room of the event queue and the incoming NRPN queue; when one is full its oldest half is dropped.
    static constexpr int maxQueuedCodes = 16384;
    static constexpr int defaultTransmitIntervalMs = 500;

    // Loads the settings, the mirrored banks, the "Program Bank", opens the remembered ports, applies
    // the options, the output delays and the start-up preset.
    MidiCntrState();
    // Saves what this instance changed of the settings and the mirrored banks and closes the ports.
    ~MidiCntrState() override;

    // Every role of the link, for the editor.
    LinkRoles getRoles() noexcept { return {*this, *this, *this, *this, *this, *this, *this, *this}; }

    // ================================================================================================
    // Listeners and events (the state listener lists: see LinkEventSource).
    void addStateListener(LinkEventListener* listener) override;
    void removeStateListener(LinkEventListener* listener) override;
    void addStateListener(stateListener* listener) override;
    void removeStateListener(stateListener* listener) override;
    void addCableListener(CableListener* listener);
    void removeCableListener(CableListener* listener);

    // Appends the event to the event queue and tells the state listeners (last added first). Never
    // allocates: any thread may post.
    void postEvent(const LinkEvent& event);
    // Posts the key command, then tells the stateListeners stateChanged().
    void postKeyCommand(int command) override;
    // Hands the event to every stateListener's stateCode().
    void sendStateCode(const LinkEvent& event);
    // Takes every queued event, oldest first, and empties the queue.
    juce::Array<LinkEvent> takeEvents() override;
    // Takes every queued incoming parameter change ((offset << 16) + value) and empties the queue.
    juce::Array<int> takeIncomingNrpns();

    // ================================================================================================
    // Incoming MIDI (MIDI input thread)
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                   double timestamp) override;
    // Entry for every complete SysEx message: program, edit buffer and global dumps, identity replies.
    void dispatchSysex(const juce::uint8* data, int size);

    // ================================================================================================
    // Host MIDI (audio thread)
    // Forwards host MIDI to the MIDI Out port (when thruHostToMidiOut), interprets it, and replaces
    // midiMessages by the MIDI In messages that waited for the host, spread over the block.
    void processHostMidi(juce::MidiBuffer& midiMessages, int numSamples, double rate);
    void handleHostMessage(const juce::MidiMessage& message);
    // Sends a block (the MIDI clock) to the MIDI Out port with the output delay, positions in samples at
    // `rate`. Nothing while the port is closed.
    void sendTimedToSynth(const juce::MidiBuffer& block, double rate);
    // Forgets the MIDI In messages waiting for the host.
    void clearHostThruBuffer();
    // The bytes of the messages waiting for the host, oldest first.
    std::vector<juce::MemoryBlock> getMessagesWaitingForHost() const;

    void queueNoteOffForHost(int channel, int note);
    void queueControllerForHost(int channel, int controller, int value);
    void queueProgramChangeForHost(int channel, int program);

    // ================================================================================================
    // Parameters
    // Offsets 0..1023: the edit program's byte; 1024: program number (negative: none); 1025..1029 the
    // performance values.
    void storeParameter(int offset, int value) override;
    // The current value of a parameter index as the host sees it (record byte, program number, host
    // slider copy, latch); 0 outside 0..1029.
    int getParameterValue(int offset) const override;
    // A value from host automation.
    void applyHostParameter(int offset, int value);
    // The send step of an editor edit (an Edit from the editor): NRPN for record offsets, program
    // selection, slider controllers, latches.
    void sendEdit(int offset, int value);
    // Hands an edit that a widget made here to the edit entries (the processor), which store, report
    // and send it.
    void reportEdit(const Edit& edit) override;
    // How a value above the record reads for the host: the program's name, a plain number or on/off.
    enum class PerformanceReading
    {
        none, // not a value above the record
        programName,
        number,
        onOff,
    };
    static PerformanceReading performanceReading(int offset);

    // ================================================================================================
    // Outgoing parameter changes (all do nothing to the port while it is closed)
    // A program parameter as NRPN. delayMs above 0 is taken as host automation (any thread, never
    // waits); 0 as an edit from the editor. Every group reaches the synthesizer in the order the groups
    // were made.
    void sendParameterNrpn(int offset, int value, double delayMs, double rate);
    void sendNrpn(int number, int value);
    // With notifyHost and program changes automated, the edit entry hears of the number; it is asked to
    // send it only when this call does not.
    void selectProgram(int number, bool sendToSynth, bool notifyHost) override;
    void programNumberToBankAndProgram(int number) override;
    void setSliderValue(int offset, int value);
    // Stores the editor's copy of slider value 1025..1027 and nothing else: no controller goes out and
    // no event is posted (the touch-slider widgets keep what they show here).
    void storeEditorSlider(int offset, int value) override;
    // A touch slider value (1025..1027) as its controller, 14, 15 or 17.
    void sendSliderController(int channel, int offset, int value);
    // Stores latch 1028 or 1029 and posts its event.
    void setLatch(int offset, int value);
    void sendNoteOn(int channel, int note, int velocity) override;
    void sendNoteOff(int channel, int note) override;
    void sendPitchWheel(int channel, int value) override;
    // The modulation wheel (controller 1): queued for the host, then sent to the MIDI Out port.
    void sendModulationWheel(int channel, int value) override;

    // ================================================================================================
    // Global settings of the synthesizer
    int getGlobal(int index) const override; // globalBlock byte, 0 outside 0..99
    // Stores the value as global parameter `index` (0..99) and sends it as NRPN 1024 + index.
    void setGlobalSetting(int index, int value) override;
    void sendGlobalNrpn(int index, int value) override;
    bool isGlobalsReceived() const noexcept override { return globalsReceived.load(); }

    // ================================================================================================
    // SysEx transfers
    void requestProgram(int bank, int program) override;
    void requestEditBuffer() override;
    void requestGlobals() override;
    // receiveBank receives `bank`; the receives of a group of banks cover the banks of their mode.
    void startBankReceive(TransferMode mode, int bank) override;
    // Returns to idle: stops a running transmit, clears sequentialReceive and bankReceiveActive,
    // transfer mode idle. Used when a transfer is cancelled or has finished.
    void endTransfer() override;
    TransferMode getTransferMode() const noexcept override { return transfer.getMode(); }
    bool isBankReceiveActive() const noexcept override { return transfer.isBankReceiveActive(); }
    bool isSequentialReceive() const noexcept override { return transfer.isSequentialReceive(); }
    // Sets the transfer state as it is, without sending anything (the editor's own bookkeeping).
    void setTransferState(TransferMode mode, bool bankReceiveActive, bool sequentialReceive) override;

    // A record (1024 bytes) from a file or the library: into mirrored bank `bank` slot `slot` (toBank)
    // or into the edit program; posts programLoaded (and bankChanged for a bank).
    void storeProgram(bool toBank, int bank, int slot, const juce::MemoryBlock& record) override;
    // Replaces mirrored bank `bank` (0..7) slot by slot with the 99 records in `slots` (a short block
    // replaces only the slots it holds whole) and posts bankChanged once. Nothing outside 0..7.
    void replaceBank(int bank, const juce::MemoryBlock& slots) override;
    // The record (1024 bytes) goes into mirrored bank `bank` slot `slot` and bankChanged is posted; the
    // edit program stays. False (nothing changed) outside the mirror.
    bool storeBankSlot(int bank, int slot, const juce::MemoryBlock& record);
    // Slot pluginProgramIndex (at least 0) of the "Program Bank" becomes the edit program.
    void loadPluginProgram() override;
    // Writes 1024 bytes into the "Program Bank" slot pluginProgramIndex (at least 0) and into the edit
    // program, then loads it (the host's current-program chunk and the start-up preset).
    void applyCurrentProgramRecord(const juce::MemoryBlock& record);

    // Sending programs. The edit program as an Edit Buffer Data Dump; a record as a Program Data Dump
    // into bank/slot of the synthesizer (the mirror is updated to match).
    void transmitEditProgram() override;
    void transmitProgram(const juce::MemoryBlock& record, int bank, int slot) override;
    // Sends whole banks as Program Data Dumps, one every transmit interval on a thread of its own:
    // transmitBank sends mirrored bank sourceBank into destinationBank, transmitUserBanks the four user
    // banks, transmitFactoryBanks the four factory banks, each into its own place. Posts
    // bankReceiveProgress after each program and bankChanged, bankReceiveDone at the end, like a receive;
    // endTransfer() cancels.
    void startBankTransmit(TransferMode mode, int sourceBank, int destinationBank) override;
    bool isTransmitting() const override;
    int getTransmitIntervalMs() const noexcept override { return transmitIntervalMs.load(); }
    void setTransmitIntervalMs(int ms) noexcept override { transmitIntervalMs = ms; }

    // A checked write: sends the record into bank/slot as transmitProgram does (the mirror takes it),
    // then waits for the instrument to store it, asks for the slot and compares the answer with what was
    // sent. Posts writeVerified or writeNotConfirmed with the bank and slot; an answer that differs
    // is not stored, so the mirror keeps what was sent. Nothing happens while the MIDI Out port is closed.
    void writeProgramChecked(const juce::MemoryBlock& record, int bank, int slot) override;
    bool isCheckingWrite() const override { return replyWatch.isCheckingWrite(); }
    // During a bank receive: receiveStalled with the due bank and program is posted once when no
    // dump has come for the reply timeout; retryBankReceive asks again for the program that is due.
    void retryBankReceive() override;
    bool isReceiveStalled() const override { return replyWatch.isReceiveStalled(); }
    // How long the link waits for an answer (3 s) and, in a checked write, for the instrument to store
    // the program before asking for it.
    void setReplyTimeoutMs(int ms) noexcept { replyWatch.setReplyTimeoutMs(ms); }
    void setStoreWaitMs(int ms) noexcept { replyWatch.setStoreWaitMs(ms); }

    // The last Device Identity reply as text; empty until one arrives.
    juce::String getDeviceIdentityText() const override;

    // ================================================================================================
    // Ports
    juce::StringArray getInputDevices() const override;
    juce::StringArray getOutputDevices() const override;
    // n counts from 1 in the device list, 0 means none.
    void selectInputPort(int n) override;
    void selectOutputPort(int n) override;
    void openInputPort(int n) override;
    void openOutputPort(int n) override;
    // Reads or writes the port settings file; a missing file is written first.
    void loadPortSettings(PortFileAccess access) override;
    juce::StringArray getPortSettings() const override;
    bool isInputOpen() const noexcept override { return portsControl.isInputOpen(); }
    bool isOutputOpen() const noexcept override { return portsControl.isOutputOpen(); }
    int getInputIndex() const noexcept override { return portsControl.getInputIndex(); }
    int getOutputIndex() const noexcept override { return portsControl.getOutputIndex(); }
    int getThirdIndex() const noexcept override { return portsControl.getThirdIndex(); }
    int getSysexBufferChoice() const noexcept override { return portsControl.getSysexBufferChoice(); }
    void setSysexBufferChoice(int choice) noexcept override { portsControl.setSysexBufferChoice(choice); }
    // Sends raw SysEx bytes through the port's SysEx path.
    void sendSysex(const juce::MemoryBlock& bytes);

    // ================================================================================================
    // Settings and options
    // Stores the settings bytes this instance changed into the settings file as it is now (see
    // LinkSettings::save).
    void saveSettings() override;
    int getSettingsByte(int index) const;
    void setSettingsByte(int index, int value);
    juce::MemoryBlock getSettingsBlock() const;
    int getMidiChannel() const noexcept override { return settings.getMidiChannel(); }
    bool isClockOn() const noexcept override { return settings.isClockOn(); }
    bool isThruMidiInToHost() const noexcept override { return settings.isThruMidiInToHost(); }
    bool isThruHostToMidiOut() const noexcept override { return settings.isThruHostToMidiOut(); }
    bool isProgramChangeWithAutomation() const noexcept override
    {
        return settings.isProgramChangeWithAutomation();
    }
    // Each option: the live flag and its settings byte (4, 7, 10, 11); the file is written by the next
    // saveSettings(). Another channel also makes the next parameter edit send its whole NRPN group.
    void setClockOn(bool on) override;
    void setThruHostToMidiOut(bool on) override;
    void setThruMidiInToHost(bool on) override;
    void setProgramChangeWithAutomation(bool on) override;
    void setMidiChannel(int channel) override;

    void setSampleRate(int rate);
    double getSampleRate() const noexcept { return settings.getSampleRate(); }
    int getSampleRateIndex() const noexcept override { return settings.getSampleRateIndex(); }
    int getBlockSize() const noexcept { return blockSize.load(); }
    void setBlockSize(int samples) noexcept { blockSize = samples; }
    int getDelayMode() const noexcept override { return settings.getDelayMode(); }
    double outputDelayMs() const;
    void loadOutputDelays();
    void setOutputDelays(int mode, const juce::Array<int>& delays) override;
    juce::Array<int> getOutputDelays() const override;

    // Stores the mirror's records this instance wrote since the last save into the bank data file as it
    // is now; the whole mirror when the file is missing or not whole; nothing when nothing was written.
    void saveBankData();

    // ================================================================================================
    // Programs (copies in and out; no reference to a bank leaves the link)
    juce::MemoryBlock getEditProgram() const override; // a copy of the edit program's record
    juce::String getEditProgramName() const override;
    juce::MemoryBlock getBankSlot(int bank, int slot) const override; // a copy of a mirrored record
    juce::String getBankSlotName(int bank, int slot) const override;
    juce::String getBankName(int bank) const override;
    juce::MemoryBlock getBankData(int bank) const override; // the 99 records of a mirrored bank
    juce::String getProgramBankName() const override;
    juce::MemoryBlock getProgramBankData() const override; // the 99 records of the "Program Bank"
    juce::MemoryBlock getProgramBankSlot(int slot) const override;
    juce::String getProgramBankSlotName(int slot) const override;
    void setProgramBankSlotName(int slot, const juce::String& name) override;
    // Writes bytes into the "Program Bank" from slot `slot` on (99 records from slot 0 replace it).
    void writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes) override;
    // The record (first 1024 bytes, zero-filled) becomes the edit program, without an event.
    void setEditProgram(const juce::MemoryBlock& record) override;
    void replaceEditProgram(const juce::MemoryBlock& record) override;
    void loadIntoEditProgram(const juce::MemoryBlock& record) override;
    // The edit program is stored into the "Program Bank" slot; returns a copy of it.
    juce::MemoryBlock storeEditProgramToProgramBank(int slot);

    int getCurrentBank() const noexcept override { return currentBank.load(); }
    int getCurrentProgram() const noexcept override { return currentProgram.load(); }
    // Whether the current bank and program name a mirrored slot that was selected or received (until
    // then they are only where the count starts).
    bool hasCurrentSlot() const noexcept;
    // Counts every programLoaded posted, so whoever keeps an edit program aside can tell that something
    // else has replaced the edit program since.
    std::uint32_t getProgramLoadCount() const noexcept { return programLoads.load(); }
    int getPluginProgramIndex() const noexcept override { return pluginProgramIndex.load(); }
    void setPluginProgramIndex(int index) noexcept override { pluginProgramIndex = index; }

    // Host copies of the performance values (parameters 1025..1029) and the editor's slider copies.
    int getSlider1() const noexcept { return slider1.load(); }
    int getSlider2() const noexcept { return slider2.load(); }
    int getSliderPress() const noexcept { return sliderPress.load(); }
    int getSliderLatch1() const noexcept override { return sliderLatch1.load(); }
    int getSliderLatch2() const noexcept override { return sliderLatch2.load(); }
    int getEditorSlider1() const noexcept override { return editorSlider1.load(); }
    int getEditorSlider2() const noexcept override { return editorSlider2.load(); }
    int getEditorSliderPress() const noexcept override { return editorSliderPress.load(); }

    // ================================================================================================
    // Parameter table (constant; any thread)
    juce::String getParamName(int index) const { return parameterTable.getParamName(index); }
    int getParamMin(int index) const { return parameterTable.getParamMin(index); }
    int getParamMax(int index) const { return parameterTable.getParamMax(index); }
    int getParamTextKind(int index) const { return parameterTable.getParamTextKind(index); }
    int getParamGroup(int index) const { return parameterTable.getParamGroup(index); }
    int nrpnForOffset(int offset) const { return parameterTable.nrpnForOffset(offset); }
    int offsetForNrpn(int nrpn) const { return parameterTable.offsetForNrpn(nrpn); }
    int offsetForHostIndex(int hostIndex) const { return parameterTable.offsetForHostIndex(hostIndex); }
    int hostIndexForOffset(int index) const { return parameterTable.hostIndexForOffset(index); }
    const ParameterTable& getParameterTable() const override { return parameterTable; }
    const ParDes& getParDes() const { return parDes; }

private:
    ParameterTable parameterTable;
    ParDes parDes;

    LinkSettings settings;
    ProgramStore programs;
    MIDI_PORTS_Control portsControl;
    NrpnSender nrpnSender{portsControl};
    HostThruQueue hostThru;
    BankTransfer transfer;

    juce::StringArray portSettings;
    std::atomic<int> blockSize{0};
    std::atomic<int> currentBank{0};
    std::atomic<int> currentProgram{0};
    std::atomic<bool> slotChosen{false};
    std::atomic<std::uint32_t> programLoads{0};
    std::atomic<int> pluginProgramIndex{-1};
    std::atomic<bool> globalsReceived{false};
    std::array<std::atomic<juce::uint8>, globalBlockSize> globalBlock{};
    std::atomic<int> slider1{0}, slider2{0}, sliderPress{0}, sliderLatch1{0}, sliderLatch2{0};
    std::atomic<int> editorSlider1{0}, editorSlider2{0}, editorSliderPress{0};
    // Pause between two program dumps of a bank transmit: a 1178-byte dump occupies a 31.25 kbit/s
    // cable for 377 ms, and the instrument then writes the program to its memory; 500 ms keeps the
    // cable and the instrument from ever being handed more than they can take.
    std::atomic<int> transmitIntervalMs{defaultTransmitIntervalMs};

    // Called with no lock held (see LinkListeners).
    LinkListeners<LinkEventListener> stateListeners;
    LinkListeners<stateListener> keyListeners;
    LinkListeners<CableListener> cableListeners;

    // A queue is emptied by swapping it, under its lock, with a second vector of the same reserved room,
    // and copied out after the lock is let go: the threads that fill it never wait behind an allocation.
    juce::CriticalSection eventLock;
    std::vector<LinkEvent> eventQueue;
    juce::CriticalSection eventTakeLock; // takers only
    std::vector<LinkEvent> takenEvents;
    juce::CriticalSection nrpnQueueLock;
    std::vector<int> incomingNrpnQueue;
    juce::CriticalSection nrpnTakeLock; // takers only
    std::vector<int> takenNrpns;

    // MIDI input thread only.
    int nrpnParamMsb = 255, nrpnParamLsb = 255, nrpnValueMsb = 0;
    juce::MemoryBlock sysexAssembly;
    size_t sysexAssemblySize = 0;

    juce::SpinLock programSendLock; // bank select + program change go out together
    juce::MidiBuffer programScratch;
    juce::MidiBuffer thruScratch; // one forwarded host message (audio thread)

    mutable juce::CriticalSection identityLock;
    juce::String deviceIdentityText;

    mutable juce::CriticalSection transmitterLock; // starting and stopping the transmit thread
    std::unique_ptr<BankTransmitter> transmitter;

    // Declared last: its thread stops before anything it calls back into is taken apart.
    ReplyWatch replyWatch;

    void loadBankData();
    void loadStartupPreset();
    void openRememberedPorts();
    void storeDump(const vantle::sysex::Message& dump);
    void sendParameterGroup(int offset, int value, double delayMs, NrpnSender::Caller caller);
    void storeGlobals(const juce::uint8* values, int count);
    void completeNrpn(int lsbValue);
    void programChangeFromSynth(int program);
    void handleSysexPiece(const juce::uint8* data, int size);
    bool thruFilterTakes(const juce::MidiMessage& m);
    void tellCableListeners(const Edit& edit);

    // One value above the record (1024..1029) and what each operation does with it.
    struct PerformanceValue
    {
        int index;
        std::atomic<int> MidiCntrState::*hostCopy;   // null: the program number (bank and program)
        std::atomic<int> MidiCntrState::*editorCopy; // the touch sliders' copy the widgets show
        int controller;                              // a touch slider's controller, else -1
        int latchNumber;                             // 1 or 2 for a latch, else 0
        PerformanceReading reading;
        void (MidiCntrState::*apply)(int offset, int value); // a value from host automation
        void (MidiCntrState::*send)(int offset, int value);  // the send step of an editor edit
    };
    static const PerformanceValue* performanceValue(int offset);
    void forgetProgramNumber();
    void applyProgramNumber(int offset, int value);
    void applySlider(int offset, int value);
    void stopTransmitter();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};
