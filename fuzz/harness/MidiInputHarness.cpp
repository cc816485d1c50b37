// The MIDI In path: a byte stream cut into messages and SysEx pieces, delivered to the link's input
// callbacks the way a MIDI In port delivers them, with the link in each transfer mode.
//
// Input: one configuration byte, then chunks, each a 2-byte length (low 11 bits) and that many bytes.
//   bits 0-1  transfer: none, one bank, the four user banks, all eight banks
//   bits 2-4  the first bank of a one-bank receive
//   bit 5     MIDI In to host on
//   bit 6     program change with automation on
//   bit 7     delivery: 0 = through JUCE's byte-stream parser (complete messages, running status,
//             realtime bytes inside SysEx, partial SysEx notifications at the end of each chunk, as a
//             port driver pushes them), 1 = each chunk handed over as one message as it stands (SysEx
//             pieces, continuations without F0, any garbage); an empty chunk is a partial-SysEx
//             notification.
#include "FuzzHarness.h"
#include "FuzzInput.h"
#include "LinkChecks.h"
#include "LinkDriving.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

namespace vantle::fuzz
{
namespace
{
class MidiInputHarness final : public FuzzHarness
{
public:
    void run(const std::uint8_t* data, std::size_t size) override
    {
        resetLinkInput(link);
        FuzzInput in(data, size);
        const int config = in.byte();
        switch (config & 3)
        {
        case 1:
            link.startBankReceive(TransferMode::receiveBank, (config >> 2) & 7);
            break;
        case 2:
            link.startBankReceive(TransferMode::receiveUserBanks, 0);
            break;
        case 3:
            link.startBankReceive(TransferMode::receiveAllBanks, 0);
            break;
        default:
            break;
        }
        link.setThruMidiInToHost((config & 0x20) != 0);
        link.setProgramChangeWithAutomation((config & 0x40) != 0);
        const bool asPieces = (config & 0x80) != 0;

        juce::MidiDataConcatenator port(256);
        double time = 0.0;
        while (!in.empty())
        {
            size_t length = 0;
            const auto* chunk = in.bytes(in.word() & 0x7FF, length);
            const int n = static_cast<int>(length);
            time += 0.001;
            if (!asPieces)
                port.pushMidiData(chunk, n, time, static_cast<juce::MidiInput*>(nullptr), link);
            else if (n == 0)
                link.handlePartialSysexMessage(nullptr, chunk, 0, time);
            else
                link.handleIncomingMidiMessage(nullptr, juce::MidiMessage(chunk, n, time));
        }

        checkLinkPrograms(link);
        checkQueuedCodes(link.takeEvents(), link.takeIncomingNrpns());
        checkHostThru();
        checkLinkStillReceives(link);
    }

private:
    // What waits for the host is whole channel and system messages: never SysEx or a piece of one,
    // never timing clock, never the NRPN controllers the link keeps for itself.
    void checkHostThru()
    {
        juce::MidiBuffer toHost;
        constexpr int blockSize = 256;
        link.processHostMidi(toHost, blockSize, 44100.0);
        for (const auto metadata : toHost)
        {
            VANTLE_FUZZ_CHECK(metadata.numBytes > 0);
            VANTLE_FUZZ_CHECK(metadata.samplePosition >= 0 && metadata.samplePosition < blockSize);
            const int status = metadata.data[0];
            VANTLE_FUZZ_CHECK(status >= 0x80 && status != 0xF0 && status != 0xF7 && status != 0xF8);
            if ((status & 0xF0) == 0xB0 && metadata.numBytes >= 3)
            {
                const int controller = metadata.data[1];
                VANTLE_FUZZ_CHECK(controller != 6 && controller != 38 && controller != 98 &&
                                  controller != 99);
            }
        }
    }

    MidiCntrState link;
};
} // namespace

std::unique_ptr<FuzzHarness> makeMidiInputHarness()
{
    return std::make_unique<MidiInputHarness>();
}
} // namespace vantle::fuzz
