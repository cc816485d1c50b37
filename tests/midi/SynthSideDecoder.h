#pragma once

#include "midi/MidiPortLayer.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace vantle::test
{
// What a synthesizer makes of the bytes on its MIDI In: an NRPN value is applied when Control Change 38
// arrives, to the parameter selected by the last 99/98 on that channel, with the last 6 as its MSB.
// SysEx is collected whole; anything but a real-time byte between the pieces of one is an error.
// A virtual output device, so the link can open it as its MIDI Out port.
class SynthSideDecoder
{
public:
    struct Change
    {
        int channel, number, value;
        bool operator==(const Change&) const = default;
    };

    explicit SynthSideDecoder(const juce::String& deviceName)
        : sink(deviceName, [this](const juce::MidiMessage& m) { receive(m); })
    {
    }

    juce::String getName() const { return sink.getName(); }

    std::vector<Change> changes() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return applied;
    }
    std::vector<juce::MemoryBlock> sysexMessages() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sysex;
    }
    std::vector<std::string> errors() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return problems;
    }
    // Messages other than controllers and SysEx, in arrival order.
    std::vector<juce::MemoryBlock> others() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return other;
    }
    size_t messageCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }

private:
    struct ChannelState
    {
        int msb = -1, lsb = -1, valueMsb = 0;
    };

    void receive(const juce::MidiMessage& m)
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++count;
        const auto* d = m.getRawData();
        const int n = m.getRawDataSize();
        if (n <= 0)
            return;
        if (inSysex)
        {
            if (d[0] >= 0xF8 && n == 1)
            {
                other.emplace_back(d, static_cast<size_t>(n)); // real-time bytes may go anywhere
                return;
            }
            if (d[0] >= 0x80 && d[0] != 0xF7)
            {
                problems.push_back("a message inside a SysEx message");
                inSysex = false;
            }
            else
            {
                pending.append(d, static_cast<size_t>(n));
                if (d[n - 1] == 0xF7)
                {
                    sysex.push_back(pending);
                    inSysex = false;
                }
                return;
            }
        }
        if (d[0] == 0xF0)
        {
            pending = juce::MemoryBlock(d, static_cast<size_t>(n));
            if (d[n - 1] == 0xF7)
                sysex.push_back(pending);
            else
                inSysex = true;
            return;
        }
        if ((d[0] & 0xF0) == 0xB0 && n >= 3)
        {
            const int channel = (d[0] & 0x0F) + 1;
            auto& s = channels[static_cast<size_t>(channel - 1)];
            switch (d[1])
            {
            case 99:
                s.msb = d[2];
                return;
            case 98:
                s.lsb = d[2];
                return;
            case 6:
                s.valueMsb = d[2];
                return;
            case 38:
                if (s.msb < 0 || s.lsb < 0)
                    problems.push_back("a value on channel " + std::to_string(channel) +
                                       " before any parameter was selected");
                else
                    applied.push_back({channel, s.msb * 128 + s.lsb, s.valueMsb * 128 + d[2]});
                return;
            default:
                break;
            }
        }
        other.emplace_back(d, static_cast<size_t>(n));
    }

    mutable std::mutex mutex;
    std::array<ChannelState, 16> channels{};
    std::vector<Change> applied;
    std::vector<juce::MemoryBlock> sysex, other;
    std::vector<std::string> problems;
    juce::MemoryBlock pending;
    bool inSysex = false;
    size_t count = 0;
    VirtualMidiSink sink; // last: destroyed first, so no message arrives at a half-destroyed decoder
};
} // namespace vantle::test
