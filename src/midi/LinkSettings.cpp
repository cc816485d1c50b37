#include "midi/LinkSettings.h"

#include "files/SettingsFiles.h"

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
    clockOn = getByte(Offsets::clockOn) == 1;
    thruMidiInToHost = getByte(Offsets::thruMidiInToHost) == 1;
    programChangeWithAutomation = getByte(Offsets::programChangeWithAutomation) == 1;
    thruHostToMidiOut = true;
    loadOutputDelays();
}

void LinkSettings::save() const
{
    sf::saveSettingsBlock(getBlock());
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
    static_cast<juce::uint8*>(block.getData())[index] = static_cast<juce::uint8>(value);
}

juce::MemoryBlock LinkSettings::getBlock() const
{
    const juce::ScopedLock sl(blockLock);
    return block;
}

bool LinkSettings::setMidiChannel(int channel)
{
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
            sf::writeInt32(block, Offsets::delayCheck, delayCheckValue);
            for (int i = 0; i < 6; ++i)
                sf::writeInt32(block, Offsets::delayEntries + 4 * i, 0);
            sf::writeInt32(block, Offsets::delayMode, delayResetMode);
            sf::writeInt32(block, Offsets::delayEntry6, 0);
        }
        for (int i = 0; i < 6; ++i)
            outputDelayTable[static_cast<size_t>(i)] =
                juce::jlimit(0, maxDelayMs, sf::readInt32(block, Offsets::delayEntries + 4 * i));
        outputDelayTable[6] = juce::jlimit(0, maxDelayMs, sf::readInt32(block, Offsets::delayEntry6));
    }
    delayMode = 0;
}

void LinkSettings::setOutputDelays(int mode, const juce::Array<int>& delays)
{
    delayMode = mode;
    const juce::ScopedLock sl(blockLock);
    for (int i = 0; i < static_cast<int>(outputDelayTable.size()); ++i)
    {
        const int entry = i < delays.size() ? juce::jlimit(0, maxDelayMs, delays[i]) : 0;
        outputDelayTable[static_cast<size_t>(i)] = entry;
        sf::writeInt32(block, i < 6 ? Offsets::delayEntries + 4 * i : Offsets::delayEntry6, entry);
    }
    sf::writeInt32(block, Offsets::delayCheck, delayCheckValue);
    sf::writeInt32(block, Offsets::delayMode, mode);
}

juce::Array<int> LinkSettings::getOutputDelays() const
{
    juce::Array<int> delays;
    for (const auto& entry : outputDelayTable)
        delays.add(entry.load());
    return delays;
}
