/*
 * Keeps the stored settings block under blockLock, mirrors its options and output delays into
 * atomics for the audio and MIDI threads, and marks each byte this instance changes. Setters
 * update the atomic first and then the byte through setByte, which flags only real changes. save()
 * hands exactly those flags to the merge, and load() starts them empty, so a correction made while
 * loading is the first thing saved. The delay table is rebuilt from the block when loaded and is
 * written back to the block whenever it is set.
 */
#include "midi/LinkSettings.h"

#include <cstring>

namespace sf = vantle::settings;

namespace
{
bool validChannel(int channel)
{
    return channel >= 1 && channel <= 16;
}
} // namespace

void LinkSettings::load()
{
    {
        const juce::ScopedLock sl(blockLock);
        block = sf::loadSettingsBlock();
        // A freshly read block holds no changes of this instance; a channel corrected below flags
        // byte 6 again through setByte.
        changed.fill(false);
    }
    const int channel = getByte(Offsets::midiChannel);
    if (validChannel(channel))
    {
        midiChannel = channel;
    }
    else
    {
        midiChannel = 1;
        setByte(Offsets::midiChannel, 1);
    }
    // Only a stored 1 counts as on; 0, 2 or 255 all read as off.
    clockOn = getByte(Offsets::clockOn) == 1;
    thruMidiInToHost = getByte(Offsets::thruMidiInToHost) == 1;
    programChangeWithAutomation = getByte(Offsets::programChangeWithAutomation) == 1;
    thruHostToMidiOut = true;
    loadOutputDelays();
}

void LinkSettings::save()
{
    juce::MemoryBlock mine;
    Flags taken{};
    {
        const juce::ScopedLock sl(blockLock);
        // The copy and the flags are taken together and the flags cleared, so setters running
        // during the merge flag into a fresh set.
        mine = block;
        taken = changed;
        changed.fill(false);
    }
    if (sf::mergeSettingsBlock(mine, taken))
        return;
    // Not written: the changes wait for the next save.
    const juce::ScopedLock sl(blockLock);
    // On failure the taken flags are added back rather than replacing, so changes made during the
    // failed merge are kept as well.
    for (size_t i = 0; i < changed.size(); ++i)
        changed[i] = changed[i] || taken[i];
}

LinkSettings::Bytes LinkSettings::snapshotLocked() const
{
    Bytes bytes{};
    // A block shorter than the array leaves the remaining snapshot bytes 0; jmin keeps the copy
    // inside the block.
    std::memcpy(bytes.data(), block.getData(), juce::jmin(block.getSize(), bytes.size()));
    return bytes;
}

void LinkSettings::flagChangesLocked(const Bytes& before)
{
    const auto after = snapshotLocked();
    // Earlier flags stay set: a byte changed before and now restored still counts as changed.
    for (size_t i = 0; i < after.size(); ++i)
        changed[i] = changed[i] || after[i] != before[i];
}

int LinkSettings::getByte(int index) const
{
    const juce::ScopedLock sl(blockLock);
    if (index < 0 || static_cast<size_t>(index) >= block.getSize())
        return 0;
    return static_cast<const juce::uint8*>(block.getData())[index];
}

void LinkSettings::setByte(int index, int value)
{
    const juce::ScopedLock sl(blockLock);
    if (index < 0 || static_cast<size_t>(index) >= block.getSize())
        return;
    auto& byte = static_cast<juce::uint8*>(block.getData())[index];
    // A panel that stores every option when it closes restates values it did not change; only a byte
    // that really changes is this instance's to save.
    if (byte == static_cast<juce::uint8>(value))
        return;
    byte = static_cast<juce::uint8>(value);
    // Bytes past the flag array can be written but are never flagged, so save() does not store
    // them.
    if (static_cast<size_t>(index) < changed.size())
        changed[static_cast<size_t>(index)] = true;
}

juce::MemoryBlock LinkSettings::getBlock() const
{
    const juce::ScopedLock sl(blockLock);
    return block;
}

bool LinkSettings::setMidiChannel(int channel)
{
    // A refused channel leaves both the live value and the byte untouched.
    if (!validChannel(channel))
        return false;
    midiChannel = channel;
    setByte(Offsets::midiChannel, channel);
    return true;
}

void LinkSettings::setClockOn(bool on)
{
    clockOn = on;
    setByte(Offsets::clockOn, on ? 1 : 0);
}

void LinkSettings::setThruMidiInToHost(bool on)
{
    thruMidiInToHost = on;
    setByte(Offsets::thruMidiInToHost, on ? 1 : 0);
}

void LinkSettings::setThruHostToMidiOut(bool on)
{
    thruHostToMidiOut = on;
    setByte(Offsets::thruHostToMidiOut, on ? 1 : 0);
}

void LinkSettings::setProgramChangeWithAutomation(bool on)
{
    programChangeWithAutomation = on;
    setByte(Offsets::programChangeWithAutomation, on ? 1 : 0);
}

void LinkSettings::setSampleRate(int rate)
{
    // The rate is kept as given even when it maps to index 0, e.g. 22050 stores 22050.0 with index
    // 0.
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

double LinkSettings::outputDelayMs() const noexcept
{
    const int mode = delayMode.load();
    const int index = sampleRateIndex.load();
    // Example: mode 0 and index 3 (96000) give table entry 3; mode 150 gives 0.0 whatever the
    // table holds.
    if (mode >= 100 || index < 0 || index >= static_cast<int>(outputDelayTable.size()))
        return 0.0;
    return static_cast<double>(outputDelayTable[static_cast<size_t>(index)].load());
}

// The table lives in atomics: the audio thread reads one entry at a time and always sees a whole value,
// either the old one or the new one. Delays are kept within 0..1000 ms; anything else in the settings
// (an old or damaged file) would schedule messages in the past or seconds late.
void LinkSettings::loadOutputDelays()
{
    {
        const juce::ScopedLock sl(blockLock);
        if (sf::readInt32(block, Offsets::delayCheck) != delayCheckValue)
        {
            // The reset is diffed against this snapshot, so every reset byte is flagged and the
            // next save() writes it.
            const auto before = snapshotLocked();
            sf::writeInt32(block, Offsets::delayCheck, delayCheckValue);
            for (int i = 0; i < 6; ++i)
                sf::writeInt32(block, Offsets::delayEntries + 4 * i, 0);
            sf::writeInt32(block, Offsets::delayMode, delayResetMode);
            sf::writeInt32(block, Offsets::delayEntry6, 0);
            flagChangesLocked(before);
        }
        for (int i = 0; i < 6; ++i)
            outputDelayTable[static_cast<size_t>(i)] =
                juce::jlimit(0, maxDelayMs, sf::readInt32(block, Offsets::delayEntries + 4 * i));
        outputDelayTable[6] = juce::jlimit(0, maxDelayMs, sf::readInt32(block, Offsets::delayEntry6));
    }
    // Only the live mode is set to 0; the mode stored in the block stays as read.
    delayMode = 0;
}

void LinkSettings::setOutputDelays(int mode, const juce::Array<int>& delays)
{
    // Set before taking the lock, so outputDelayMs() may see the new mode with the old table for a
    // moment.
    delayMode = mode;
    const juce::ScopedLock sl(blockLock);
    const auto before = snapshotLocked();
    for (int i = 0; i < static_cast<int>(outputDelayTable.size()); ++i)
    {
        // Missing entries become 0 and others are clamped, e.g. {1500, -5} gives 1000, 0, then
        // five zeros.
        const int entry = i < delays.size() ? juce::jlimit(0, maxDelayMs, delays[i]) : 0;
        outputDelayTable[static_cast<size_t>(i)] = entry;
        // Entries 0..5 go to delayEntries + 4·i (i = 2 → 180); entry 6 goes to delayEntry6.
        sf::writeInt32(block, i < 6 ? Offsets::delayEntries + 4 * i : Offsets::delayEntry6, entry);
    }
    sf::writeInt32(block, Offsets::delayCheck, delayCheckValue);
    sf::writeInt32(block, Offsets::delayMode, mode);
    flagChangesLocked(before);
}

juce::Array<int> LinkSettings::getOutputDelays() const
{
    juce::Array<int> delays;
    // Each entry is read whole, but without the lock a concurrent setOutputDelays may mix old and
    // new entries.
    for (const auto& entry : outputDelayTable)
        delays.add(entry.load());
    return delays;
}
