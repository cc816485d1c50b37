#pragma once

#include "files/SettingsFiles.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// The link's MIDI and editor settings: the 400-byte settings block as it is stored, the options read from
// it (channel, clock, the two THRU paths, program changes with automation), the output delays and the host's
// sample rate. One owner for every byte offset of the block that the link uses.
//
// Threads: the options, the sample rate and the delay table are atomics, read on the audio and MIDI input
// threads; the block itself is changed under a lock of its own that nothing else takes.
//
// Every plug-in instance has its own block but they share one file: the block remembers which of its
// bytes this instance changed, and saving stores only those into the file as it is at that moment, so
// a setting another instance stored meanwhile survives.
class LinkSettings
{
public:
    // Byte offsets of the settings block.
    struct Offsets
    {
        static constexpr int thruHostToMidiOut = 4; // written when changed; not applied at start
        static constexpr int midiChannel = 6;
        static constexpr int clockOn = 7;
        static constexpr int thruMidiInToHost = 10;
        static constexpr int programChangeWithAutomation = 11;
        static constexpr int delayCheck = 68;    // 32-bit: delayCheckValue when the delays below are valid
        static constexpr int delayEntries = 172; // six 32-bit delays, one per sample-rate index
        static constexpr int delayMode = 196;
        static constexpr int delayEntry6 = 200;
    };
    static constexpr int delayCheckValue = 333;
    static constexpr int delayResetMode = 402;
    static constexpr int maxDelayMs = 1000;
    static constexpr int delayTableSize = 7;

    // Loads the settings file (defaults when missing or short), corrects an invalid channel to 1, reads
    // the options (THRU to the MIDI Out port is on at every start) and the output delays.
    void load();
    // Stores the bytes this instance changed since the last save (a correction made while loading counts)
    // into the settings file; writes the whole block when the file is missing or short, and nothing when
    // nothing changed.
    void save();

    int getByte(int index) const; // 0 outside the block
    void setByte(int index, int value);
    juce::MemoryBlock getBlock() const;

    int getMidiChannel() const noexcept { return midiChannel.load(); }
    bool isClockOn() const noexcept { return clockOn.load(); }
    bool isThruMidiInToHost() const noexcept { return thruMidiInToHost.load(); }
    bool isThruHostToMidiOut() const noexcept { return thruHostToMidiOut.load(); }
    bool isProgramChangeWithAutomation() const noexcept { return programChangeWithAutomation.load(); }

    // Each sets the live option and its settings byte (1 on, 0 off); the file is written by the next save().
    // A channel outside 1..16 is refused (returns false).
    bool setMidiChannel(int channel);
    void setClockOn(bool on);
    void setThruMidiInToHost(bool on);
    void setThruHostToMidiOut(bool on);
    void setProgramChangeWithAutomation(bool on);

    // 44100 → 0, 48000 → 1, 88200 → 2, 96000 → 3, 176400 → 4, 192000 → 5, anything else → 0.
    void setSampleRate(int rate);
    double getSampleRate() const noexcept { return sampleRate.load(); }
    int getSampleRateIndex() const noexcept { return sampleRateIndex.load(); }
    int getDelayMode() const noexcept { return delayMode.load(); }

    // The delay of the current sample-rate index while the delay mode is below 100, else 0.
    double outputDelayMs() const noexcept;
    // Reads the delays from the block; an unchecked block gets the check value and zero delays.
    void loadOutputDelays();
    void setOutputDelays(int mode, const juce::Array<int>& delays);
    juce::Array<int> getOutputDelays() const;

private:
    using Flags = std::array<bool, vantle::settings::settingsBlockSize>;
    using Bytes = std::array<juce::uint8, vantle::settings::settingsBlockSize>;

    // Both under blockLock.
    Bytes snapshotLocked() const;
    void flagChangesLocked(const Bytes& before);

    mutable juce::CriticalSection blockLock;
    juce::MemoryBlock block;
    Flags changed{}; // the bytes changed since the file was read or last saved

    std::atomic<int> midiChannel{1};
    std::atomic<bool> clockOn{false};
    std::atomic<bool> thruMidiInToHost{false};
    std::atomic<bool> thruHostToMidiOut{true};
    std::atomic<bool> programChangeWithAutomation{false};

    std::atomic<double> sampleRate{44100.0};
    std::atomic<int> sampleRateIndex{0};
    std::atomic<int> delayMode{0};
    std::array<std::atomic<int>, delayTableSize> outputDelayTable{};
};
