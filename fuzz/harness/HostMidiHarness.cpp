// The host's MIDI stream into processBlock: events of any size (SysEx included) at any position, in
// blocks of any length, with MIDI In messages arriving between blocks for the host, while the MIDI Out
// port is open so that forwarding runs too.
//
// Input: a configuration byte (bit 0 host to MIDI Out, bit 1 MIDI In to host, bit 2 MIDI clock,
// bit 3 program change with automation, bits 4-5 the sample rate), then blocks: a 2-byte length
// (low 11 bits: 0..2047 samples), an event count (low 5 bits), and per event a 2-byte signed position,
// a size byte (with bit 7 set, the size is the next 2 bytes' low 10 bits instead of the low 7 bits) and
// the event's bytes. An event of size 0 stands for a Note On arriving at the MIDI In port.
#include "FuzzHarness.h"
#include "FuzzInput.h"
#include "LinkChecks.h"
#include "LinkDriving.h"

#include "midi/MidiPortLayer.h"
#include "plugin/PluginProcessor.h"

#include <atomic>

namespace vantle::fuzz
{
namespace
{
class HostMidiHarness final : public FuzzHarness
{
public:
    HostMidiHarness()
        : synthInput("Vantle fuzz synth in",
                     [this](const juce::MidiMessage& m) { received += m.getRawDataSize() > 0; })
    {
        auto& link = processor.getLink();
        link.selectOutputPort(link.getOutputDevices().indexOf(synthInput.getName()) + 1);
    }

    void run(const std::uint8_t* data, std::size_t size) override
    {
        auto& link = processor.getLink();
        resetLinkInput(link);
        FuzzInput in(data, size);
        const int config = in.byte();
        link.setThruHostToMidiOut((config & 1) != 0);
        link.setThruMidiInToHost((config & 2) != 0);
        link.setClockOn((config & 4) != 0);
        link.setProgramChangeWithAutomation((config & 8) != 0);
        static constexpr double rates[] = {44100.0, 48000.0, 96000.0, 22050.0};
        processor.prepareToPlay(rates[(config >> 4) & 3], 512);

        juce::AudioBuffer<float> audio;
        juce::MidiBuffer midi;
        while (!in.empty())
        {
            const int samples = static_cast<int>(in.word() & 0x7FF);
            const int events = in.byte() & 0x1F;
            midi.clear();
            for (int e = 0; e < events && !in.empty(); ++e)
            {
                const int position = static_cast<std::int16_t>(in.word());
                const int sizeByte = in.byte();
                const size_t wanted = (sizeByte & 0x80) != 0 ? in.word() & 0x3FF : sizeByte & 0x7F;
                size_t n = 0;
                const auto* bytes = in.bytes(wanted, n);
                if (n == 0)
                    link.handleIncomingMidiMessage(
                        nullptr, juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)));
                else
                    midi.addEvent(bytes, static_cast<int>(n), position);
            }
            audio.setSize(2, samples, false, false, true);
            audio.clear();
            processor.processBlock(audio, midi);

            // What the host gets back lies inside the block and is whole MIDI In traffic.
            for (const auto metadata : midi)
            {
                VANTLE_FUZZ_CHECK(metadata.numBytes > 0);
                VANTLE_FUZZ_CHECK(metadata.samplePosition >= 0 &&
                                  metadata.samplePosition < juce::jmax(1, samples));
                VANTLE_FUZZ_CHECK(metadata.data[0] >= 0x80 && metadata.data[0] != 0xF0);
            }
            VANTLE_FUZZ_CHECK(audio.getNumSamples() == samples);
        }
        checkLinkPrograms(link);
        checkQueuedCodes(link.takeEvents(), link.takeIncomingNrpns());
        processor.releaseResources();
    }

private:
    std::atomic<int> received{0};
    VirtualMidiSink synthInput;
    VantleAudioProcessor processor;
};
} // namespace

std::unique_ptr<FuzzHarness> makeHostMidiHarness()
{
    return std::make_unique<HostMidiHarness>();
}
} // namespace vantle::fuzz
