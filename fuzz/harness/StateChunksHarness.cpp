// The host's two state chunks: whatever a project file holds goes to setStateInformation and
// setCurrentProgramStateInformation; afterwards getStateInformation must give a whole chunk that reads
// back the same, and a chunk that was accepted must come back out as it went in.
//
// Input: a byte choosing the calls (bits 0-1: full chunk, current-program chunk, both, current program
// first; bit 2: choose host program (the next byte modulo 99) first), that byte, then a 3-byte chunk
// size (low 17 bits) and the chunk's bytes, repeated to fill the size when they are fewer. For "both",
// two such chunks follow.
#include "FuzzHarness.h"
#include "FuzzInput.h"
#include "LinkChecks.h"

#include "files/PluginState.h"
#include "plugin/PluginProcessor.h"

#include <cstring>

namespace vantle::fuzz
{
namespace
{
juce::MemoryBlock takeChunk(FuzzInput& in)
{
    const unsigned size = (in.word() | (static_cast<unsigned>(in.byte()) << 16)) & 0x1FFFF;
    size_t n = 0;
    const auto* bytes = in.bytes(size, n);
    juce::MemoryBlock chunk(size, true);
    auto* dest = static_cast<std::uint8_t*>(chunk.getData());
    for (size_t done = 0; n > 0 && done < size; done += n)
        std::memcpy(dest + done, bytes, std::min(n, size - done));
    return chunk;
}

juce::MemoryBlock slice(const juce::MemoryBlock& block, int offset, int size)
{
    return juce::MemoryBlock(static_cast<const char*>(block.getData()) + offset, static_cast<size_t>(size));
}

class StateChunksHarness final : public FuzzHarness
{
public:
    StateChunksHarness() { processor.getStateInformation(baseline); }

    void run(const std::uint8_t* data, std::size_t size) override
    {
        processor.setStateInformation(baseline.getData(), static_cast<int>(baseline.getSize()));
        processor.getLink().takeEvents();

        FuzzInput in(data, size);
        const int calls = in.byte();
        const int program = in.byte() % VantleAudioProcessor::numHostPrograms;
        if ((calls & 4) != 0)
            processor.setCurrentProgram(program);
        switch (calls & 3)
        {
        case 0:
            applyFull(takeChunk(in));
            break;
        case 1:
            applyCurrent(takeChunk(in));
            break;
        case 2:
        {
            auto full = takeChunk(in);
            applyFull(full);
            applyCurrent(takeChunk(in));
            break;
        }
        default:
        {
            auto current = takeChunk(in);
            applyCurrent(current);
            applyFull(takeChunk(in));
            break;
        }
        }
        checkLinkPrograms(processor.getLink());
        checkReadableAgain();
    }

private:
    void applyFull(const juce::MemoryBlock& chunk)
    {
        const int size = static_cast<int>(chunk.getSize());
        processor.setStateInformation(chunk.getData(), size);
        if (size < PluginState::fullCurrentOffset)
            return;
        // Accepted: the 99 host programs come back out as they went in, and so do the edit program and
        // the host program of a whole chunk.
        juce::MemoryBlock out;
        processor.getStateInformation(out);
        VANTLE_FUZZ_CHECK(out.getSize() == static_cast<size_t>(PluginState::fullSize));
        VANTLE_FUZZ_CHECK(slice(out, PluginState::fullProgramsOffset, 99 * 1024) ==
                          slice(chunk, PluginState::fullProgramsOffset, 99 * 1024));
        if (size >= PluginState::fullSize)
        {
            VANTLE_FUZZ_CHECK(slice(out, PluginState::fullCurrentOffset, 1024) ==
                              slice(chunk, PluginState::fullCurrentOffset, 1024));
            const int index = static_cast<std::uint8_t>(chunk[PluginState::fullIndexOffset]);
            VANTLE_FUZZ_CHECK(static_cast<std::uint8_t>(out[PluginState::fullIndexOffset]) ==
                              (index < VantleAudioProcessor::numHostPrograms ? index : 0));
        }
    }

    void applyCurrent(const juce::MemoryBlock& chunk)
    {
        const int size = static_cast<int>(chunk.getSize());
        processor.setCurrentProgramStateInformation(chunk.getData(), size);
        if (size < PluginState::programSize)
            return;
        // Accepted: the record is the edit program and the current host program, and saving gives it back.
        const auto record = slice(chunk, PluginState::programMagicSize, 1024);
        VANTLE_FUZZ_CHECK(processor.getLink().getEditProgram() == record);
        const int index = processor.getCurrentProgram();
        VANTLE_FUZZ_CHECK(index >= 0 && index < VantleAudioProcessor::numHostPrograms);
        VANTLE_FUZZ_CHECK(processor.getLink().getProgramBankSlot(index) == record);
        juce::MemoryBlock out;
        processor.getCurrentProgramStateInformation(out);
        VANTLE_FUZZ_CHECK(out.getSize() == static_cast<size_t>(PluginState::programSize));
        VANTLE_FUZZ_CHECK(slice(out, PluginState::programMagicSize, 1024) == record);
    }

    // Whatever came in, the plug-in's own chunk is whole and reads back to the same chunk.
    void checkReadableAgain()
    {
        juce::MemoryBlock first;
        processor.getStateInformation(first);
        VANTLE_FUZZ_CHECK(first.getSize() == static_cast<size_t>(PluginState::fullSize));
        VANTLE_FUZZ_CHECK(std::memcmp(first.getData(), PluginState::fullMagic, PluginState::fullMagicSize) ==
                          0);
        VANTLE_FUZZ_CHECK(
            PluginState::readFull(first.getData(), static_cast<int>(first.getSize())).has_value());
        processor.setStateInformation(first.getData(), static_cast<int>(first.getSize()));
        juce::MemoryBlock second;
        processor.getStateInformation(second);
        VANTLE_FUZZ_CHECK(second == first);
        processor.getLink().takeEvents();
    }

    VantleAudioProcessor processor;
    juce::MemoryBlock baseline;
};
} // namespace

std::unique_ptr<FuzzHarness> makeStateChunksHarness()
{
    return std::make_unique<StateChunksHarness>();
}
} // namespace vantle::fuzz
