#pragma once

#include "midi/MIDI_PORTS_Control.h"
#include "model/ParDes.h"
#include "model/ParameterTable.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class Bank_Program;
class MidiCntrState;

// Told after each editor event code has been queued (on the thread that queued it).
class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
    virtual void eventPosted(MidiCntrState* state) = 0;
};

// Told after a key command of the key play panel has been queued, and of page codes.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
    virtual void stateCode(int code) = 0;
};

// The processor's edit entry: every parameter edit from the editor and the link goes through it.
class CableListener
{
public:
    virtual ~CableListener() = default;
    virtual void cableValueChanged(int parameter, int value, bool endGesture, bool sendToSynth,
                                   bool notifyEditor) = 0;
};

// The plug-in's model of its link to the Prophet 12: the two MIDI ports, the MIDI settings, the mirror
// of the synthesizer's eight banks, the plug-in's own 99-program bank with the edit program, the
// parameter table, the synthesizer's global values and the queue of events for the editor.
//
// Threads:
// - The MIDI input thread runs the input callbacks: parsing, dump storage, bank-receive requests.
// - The audio thread runs processHostMidi / handleHostMessage, setSampleRate, outputDelayMs and, with
//   some hosts, applyHostParameter.
// - Everything else runs on the message thread (the bank transmit runs on a thread of its own).
// `lock` guards hostThruBuffer, the listener lists and the host routing of one block. The event queue,
// the incoming NRPN queue, the banks and the NRPN transmit cache each have a guard of their own, held
// only briefly; scalar state is atomic.
class MidiCntrState : public juce::MidiInputCallback, public juce::ChangeBroadcaster
{
public:
    // ---- editor event codes
    static constexpr int parameterChangedCode = 0x10000000; // + offset << 8 + value
    static constexpr int programLoaded = 0x11000000;
    static constexpr int globalsArrived = 0x12000000;
    static constexpr int globalsRequested = 0x13000000;
    static constexpr int bankReceiveDone = 0x16000000;
    static constexpr int bankReceiveProgressCode = 0x17000000; // + bank << 8 + program
    static constexpr int bankChanged = 0x19000000;
    static constexpr int slidersChanged = 0x1A000000;
    static constexpr int sliderLatch1Changed = 0x1B000000;
    static constexpr int sliderLatch2Changed = 0x1B100000;
    static constexpr int keyCommandCode = 0x21000000; // + command

    static constexpr int parameterChanged(int offset, int value)
    {
        return parameterChangedCode + ((offset & 0x7FF) << 8) + (value & 0xFF);
    }
    static constexpr int bankReceiveProgress(int bank, int program)
    {
        return bankReceiveProgressCode + ((bank & 0xFF) << 8) + (program & 0xFF);
    }

    // ---- transfer modes
    static constexpr int idleMode = -1;
    static constexpr int oneBankMode = 0;
    static constexpr int userBanksMode = 777;    // receive banks 0..3
    static constexpr int allBanksMode = 778;     // receive banks 0..7
    static constexpr int transmitBankMode = 100; // transmit one bank into another
    static constexpr int transmitUserBanksMode = 888;
    static constexpr int transmitFactoryBanksMode = 887;

    static constexpr int bankCount = 8;
    static constexpr int programsPerBank = 99;
    static constexpr int recordSize = 1024;
    static constexpr int globalBlockSize = 100;
    static constexpr int hostThruWindowMs = 500;
    // Room of the event queue and the incoming NRPN queue; when one is full its oldest half is dropped.
    static constexpr int maxQueuedCodes = 16384;

    // Loads the settings, the mirrored banks, the "Program Bank", opens the remembered ports, applies
    // the options, the output delays and the start-up preset.
    MidiCntrState();
    // Saves the settings and the mirrored banks and closes the ports.
    ~MidiCntrState() override;

    // ================================================================================================
    // Listeners and events. Each list refuses duplicates and calls the last added first. An object that
    // is both kinds of state listener chooses the list with a cast, e.g.
    // addStateListener(static_cast<stateListener*>(this)).
    void addStateListener(MidiCntrStateListener* listener);
    void removeStateListener(MidiCntrStateListener* listener);
    void addStateListener(stateListener* listener);
    void removeStateListener(stateListener* listener);
    void addCableListener(CableListener* listener);
    void removeCableListener(CableListener* listener);

    // Appends the code to the event queue and tells the state listeners (last added first).
    void postEvent(int code);
    // Posts keyCommandCode + command, then tells the stateListeners stateChanged().
    void postKeyCommand(int command);
    // Hands a page code to every stateListener's stateCode().
    void sendStateCode(int code);
    // Takes every queued event code, oldest first, and empties the queue.
    juce::Array<int> takeEvents();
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
    // midiMessages by what waited in hostThruBuffer, spread over the block.
    void processHostMidi(juce::MidiBuffer& midiMessages, int numSamples, double rate);
    void handleHostMessage(const juce::MidiMessage& message);
    // Empties hostThruBuffer (under lock).
    void clearHostThruBuffer();

    void queueNoteOffForHost(int channel, int note);
    void queueControllerForHost(int channel, int controller, int value);
    void queueProgramChangeForHost(int channel, int program);

    // ================================================================================================
    // Parameters
    // Offsets 0..1023: the edit program's byte; 1024: program number (negative: none); 1025..1029 the
    // performance values.
    void storeParameter(int offset, int value);
    // The current value of a parameter index as the host sees it (record byte, program number, host
    // slider copy, latch); 0 outside 0..1029.
    int getParameterValue(int offset) const;
    // A value from host automation.
    void applyHostParameter(int offset, int value);
    // The send step of an editor edit (CableListener with sendToSynth): NRPN for record offsets,
    // program selection, slider controllers, latches.
    void sendEdit(int offset, int value);

    // ================================================================================================
    // Outgoing parameter changes (all do nothing to the port while it is closed)
    void sendParameterNrpn(int offset, int value, double delayMs, double rate);
    void sendNrpn(int number, int value);
    void selectProgram(int number, bool sendToSynth, bool notifyHost);
    void programNumberToBankAndProgram(int number);
    void setSliderValue(int offset, int value);
    void sendSliderController(int channel, int offset, int value, bool sendToSynth, bool notifyCables);
    // Stores latch 1028 or 1029 and posts its event.
    void setLatch(int offset, int value);
    void sendNoteOn(int channel, int note, int velocity);
    void sendPitchWheel(int channel, int value);

    // ================================================================================================
    // SysEx transfers
    void requestProgram(int bank, int program);
    void requestEditBuffer();
    void requestGlobals();
    // mode 0 (one bank, firstBank), 777 (user banks from 0), 778 (all banks from 0).
    void startBankReceive(int mode, int firstBank);
    // Returns to idle: stops a running transmit, clears sequentialReceive and bankReceiveActive,
    // transferMode -1. Used when a transfer is cancelled or has finished.
    void endTransfer();

    // A record (1024 bytes) from a file or the library: into mirrored bank `bank` slot `slot` (toBank)
    // or into the edit program; posts programLoaded (and bankChanged for a bank).
    void storeProgram(bool toBank, int bank, int slot, const juce::MemoryBlock& record);
    // Slot pluginProgramIndex (at least 0) of the "Program Bank" becomes the edit program.
    void loadPluginProgram();
    // Writes 1024 bytes into the "Program Bank" slot pluginProgramIndex (at least 0) and into the edit
    // program, then loads it (the host's current-program chunk and the start-up preset).
    void applyCurrentProgramRecord(const juce::MemoryBlock& record);

    // Sending programs. The edit program as an Edit Buffer Data Dump; a record as a Program Data Dump
    // into bank/slot of the synthesizer (the mirror is updated to match).
    void transmitEditProgram();
    void transmitProgram(const juce::MemoryBlock& record, int bank, int slot);
    // Sends whole banks as Program Data Dumps, one every transmitIntervalMs on a thread of its own:
    // mode 100 sends mirrored bank sourceBank into destinationBank, 888 the four user banks, 887 the
    // four factory banks, each into its own place. Posts bankReceiveProgress after each program and
    // bankChanged, bankReceiveDone at the end, like a receive; endTransfer() cancels.
    void startBankTransmit(int mode, int sourceBank, int destinationBank);
    bool isTransmitting() const;

    // The last Device Identity reply as text; empty until one arrives.
    juce::String getDeviceIdentityText() const;

    // ================================================================================================
    // Ports
    juce::StringArray getInputDevices() const;
    juce::StringArray getOutputDevices() const;
    // n counts from 1 in the device list, 0 means none.
    void selectInputPort(int n);
    void selectOutputPort(int n);
    void openInputPort(int n);
    void openOutputPort(int n);
    // mode 0 reads the port settings file, mode 1 writes it; a missing file is written first.
    void loadPortSettings(int mode);
    juce::StringArray getPortSettings() const;

    // ================================================================================================
    // Settings
    void saveSettings();
    int getSettingsByte(int index) const;
    void setSettingsByte(int index, int value);
    juce::MemoryBlock getSettingsBlock() const;
    // Each option: the live flag and its settings byte (4, 7, 10, 11); the file is written by the next
    // saveSettings().
    void setClockOn(bool on);
    void setThruHostToMidiOut(bool on);
    void setThruMidiInToHost(bool on);
    void setProgramChangeWithAutomation(bool on);
    void setMidiChannel(int channel);

    void setSampleRate(int rate);
    double outputDelayMs() const;
    void loadOutputDelays();
    void setOutputDelays(int mode, const juce::Array<int>& delays);
    juce::Array<int> getOutputDelays() const;

    // Stores the mirrored banks to the bank data file.
    void saveBankData();

    // ================================================================================================
    // Programs and globals
    // The guard of the banks and the edit program while the link writes them from the MIDI input
    // thread; readers on other threads that need a consistent record take it too.
    juce::CriticalSection& getBankLock() const { return bankLock; }
    Bank_Program& getBank(int bank) const;                   // 0..7 (clamped)
    Bank_Program& getProgramBank() const;                    // the "Program Bank" with the edit program
    juce::MemoryBlock getEditProgram() const;                // a copy of the edit program's record
    juce::MemoryBlock getBankSlot(int bank, int slot) const; // a copy of a mirrored record
    int getGlobal(int index) const;                          // globalBlock byte, 0 outside 0..99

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
    const ParameterTable& getParameterTable() const { return parameterTable; }
    const ParDes& getParDes() const { return parDes; }

    // ================================================================================================
    // State shared with the processor and the editor
    std::atomic<int> midiChannel{1};
    std::atomic<bool> clockOn{false};
    std::atomic<bool> thruMidiInToHost{false};
    std::atomic<bool> thruHostToMidiOut{true};
    std::atomic<bool> programChangeWithAutomation{false};

    MIDI_PORTS_Control portsControl;

    std::atomic<double> sampleRate{44100.0};
    std::atomic<int> sampleRateIndex{0};
    std::atomic<int> blockSize{0};
    std::atomic<int> delayMode{0};
    std::atomic<int> keyboardOctave{2};
    std::atomic<int> keyboardVelocity{100};

    std::atomic<int> currentBank{0};
    std::atomic<int> currentProgram{0};
    std::atomic<int> pluginProgramIndex{-1};
    std::atomic<bool> globalsReceived{false};

    // Host copies of the performance values (parameters 1025..1029) and the editor's slider copies.
    std::atomic<int> slider1{0}, slider2{0}, sliderPress{0}, sliderLatch1{0}, sliderLatch2{0};
    std::atomic<int> editorSlider1{0}, editorSlider2{0}, editorSliderPress{0};

    std::atomic<bool> bankReceiveActive{false};
    std::atomic<bool> sequentialReceive{false};
    std::atomic<int> transferMode{idleMode};
    std::atomic<bool> scanPanelOpen{false};

    // Pause between two program dumps of a bank transmit: a 1178-byte dump occupies a 31.25 kbit/s
    // cable for 377 ms, and the instrument then writes the program to its memory; 500 ms keeps the
    // cable and the instrument from ever being handed more than they can take.
    std::atomic<int> transmitIntervalMs{500};

    // Guards hostThruBuffer, the listener lists and the host routing of a block.
    juce::CriticalSection lock;
    // MIDI In messages waiting for the host (at most the last 500 ms of them). Each sits at its arrival
    // time in milliseconds, counted from the arrival of the first one that found the buffer empty.
    juce::MidiBuffer hostThruBuffer;

private:
    class TransmitThread;

    ParameterTable parameterTable;
    ParDes parDes;

    juce::MemoryBlock settingsBlock;
    mutable juce::CriticalSection settingsLock;
    juce::StringArray portSettings;

    std::array<std::atomic<int>, 7> outputDelayTable{};
    std::array<std::atomic<juce::uint8>, globalBlockSize> globalBlock{};

    std::array<std::unique_ptr<Bank_Program>, bankCount> banks;
    std::unique_ptr<Bank_Program> programBank;
    mutable juce::CriticalSection bankLock;

    juce::Array<MidiCntrStateListener*> stateListeners;
    juce::Array<stateListener*> keyListeners;
    juce::Array<CableListener*> cableListeners;

    juce::CriticalSection eventLock;
    std::vector<int> eventQueue;
    juce::CriticalSection nrpnQueueLock;
    std::vector<int> incomingNrpnQueue;

    // MIDI input thread only.
    int nrpnParamMsb = 255, nrpnParamLsb = 255, nrpnValueMsb = 0;
    juce::MemoryBlock sysexAssembly;
    size_t sysexAssemblySize = 0;

    // NRPN transmit cache; each group is built and sent under nrpnLock.
    juce::CriticalSection nrpnLock;
    int lastSentNrpn = -1, lastSentValueMsb = 0, lastSentValueLsb = 0;
    juce::MidiBuffer nrpnScratch;
    juce::MidiBuffer programScratch; // bank select + program change (under nrpnLock)

    juce::MidiBuffer thruScratch;  // one forwarded host message (under lock)
    juce::uint32 hostThruBase = 0; // millisecond counter at hostThruBuffer position 0 (under lock)

    mutable juce::CriticalSection identityLock;
    juce::String deviceIdentityText;

    std::unique_ptr<TransmitThread> transmitThread;

    void loadBankData();
    void loadStartupPreset();
    void openRememberedPorts();
    void loadProgramRecordAsEdit(const juce::uint8* record);
    void storeDump(const juce::uint8* data, int size, bool programDump);
    void storeGlobals(const juce::uint8* data, int size);
    void decodeDeviceIdentity(const juce::uint8* data, int size);
    void completeNrpn(int lsbValue);
    void programChangeFromSynth(int program);
    void handleSysexPiece(const juce::uint8* data, int size);
    bool thruFilterTakes(const juce::MidiMessage& m);
    void addToHostThru(const juce::MidiMessage& m);
    void tellCableListeners(int parameter, int value, bool endGesture, bool sendToSynth, bool notifyEditor);
    void resetNrpnCache();
    void sendDump(const juce::MemoryBlock& dump);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};
