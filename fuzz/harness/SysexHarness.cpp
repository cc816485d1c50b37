// The SysEx dispatcher alone, with whole messages. Input: one configuration byte (bits 0-1 the transfer
// as in the MIDI In harness, bits 2-4 the first bank of a one-bank receive), then the message.
#include "FuzzHarness.h"
#include "FuzzInput.h"
#include "LinkChecks.h"
#include "LinkDriving.h"

#include <algorithm>

namespace vantle::fuzz
{
namespace
{
class SysexHarness final : public FuzzHarness
{
public:
    void run(const std::uint8_t* data, std::size_t size) override
    {
        resetLinkInput(link);
        const auto editBefore = link.getEditProgram();
        FuzzInput in(data, size);
        const int config = in.byte();
        const int transfer = config & 3;
        if (transfer != 0)
            link.startBankReceive(
                std::array<TransferMode, 4>{TransferMode::idle, TransferMode::receiveBank,
                                            TransferMode::receiveUserBanks,
                                            TransferMode::receiveAllBanks}[static_cast<size_t>(transfer)],
                transfer == 1 ? (config >> 2) & 7 : 0);
        size_t n = 0;
        const auto* m = in.rest(n);
        const int length = static_cast<int>(n);
        link.dispatchSysex(n > 0 ? m : nullptr, length);

        checkLinkPrograms(link);
        const auto events = link.takeEvents();
        checkQueuedCodes(events, link.takeIncomingNrpns());

        const bool dsi = length >= 4 && (m[2] == 0x2A || m[2] == 0x2B) && !(m[1] == 0x7E && m[3] == 0x06);
        if (dsi && m[3] == 0x02 && length >= 1178 && transfer == 0)
        {
            // A program dump outside a receive is the synthesizer's current program: it becomes the edit
            // program and the mirrored record of its slot. One that names no slot of the mirror (a bank
            // beyond the eight, a program byte above 98) is stored nowhere.
            if (m[4] < MidiCntrState::bankCount && m[5] < MidiCntrState::programsPerBank)
            {
                VANTLE_FUZZ_CHECK(events.contains(LinkEvent::programLoaded()));
                VANTLE_FUZZ_CHECK(link.getParameterValue(1024) ==
                                  m[4] * MidiCntrState::programsPerBank + m[5]);
                VANTLE_FUZZ_CHECK(link.getBankSlot(m[4], m[5]) == link.getEditProgram());
            }
            else
            {
                VANTLE_FUZZ_CHECK(!events.contains(LinkEvent::programLoaded()));
                VANTLE_FUZZ_CHECK(link.getEditProgram() == editBefore);
            }
        }
        if (dsi && m[3] == 0x03 && length >= 1176)
            VANTLE_FUZZ_CHECK(events.contains(LinkEvent::programLoaded()));
        if (dsi && m[3] == 0x0F)
        {
            VANTLE_FUZZ_CHECK(events.contains(LinkEvent::globalsArrived()));
            for (int i = 0; i < std::min(MidiCntrState::globalBlockSize, length - 5); ++i)
                VANTLE_FUZZ_CHECK(link.getGlobal(i) == m[4 + i]);
        }
        if (length >= 4 && m[1] == 0x7E && m[3] == 0x06)
            VANTLE_FUZZ_CHECK(link.getDeviceIdentityText().isNotEmpty());
        if (transfer != 0)
            VANTLE_FUZZ_CHECK(!events.contains(LinkEvent::programLoaded()) || (dsi && m[3] == 0x03));

        checkLinkStillReceives(link);
    }

private:
    MidiCntrState link;
};
} // namespace

std::unique_ptr<FuzzHarness> makeSysexHarness()
{
    return std::make_unique<SysexHarness>();
}
} // namespace vantle::fuzz
