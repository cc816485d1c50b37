// Bad input must never crash the link, hang it, or write outside a bank: random and mutated MIDI at the
// input, random SysEx at the dispatcher, random host MIDI, and random settings, port, data and preset
// files. Every run uses fixed seeds.
#include "LinkFixture.h"

#include <cstring>

using namespace vantle::test;
namespace sf = vantle::settings;

namespace
{
// A negative size is clamped to zero, so the block can be empty; only a block with bytes is
// filled, and a zero-size block stays empty.
juce::MemoryBlock randomBytes(juce::Random& r, int size)
{
    juce::MemoryBlock b(static_cast<size_t>(juce::jmax(0, size)), true);
    if (size > 0)
        r.fillBitsRandomly(b.getData(), b.getSize());
    return b;
}

// Random input that is often close to what the link understands.
juce::MemoryBlock plausibleMessage(juce::Random& r)
{
    // These are candidate first bytes: SysEx start and end, controller, program change, note,
    // pitch bend and clock status bytes, plus two data bytes and 0xFF.
    static const int firsts[] = {0xF0, 0xF7, 0xB0, 0xB5, 0xC0, 0x90, 0x80, 0xE0, 0xF8, 0x01, 0x7F, 0xFF};
    // About one call in 20 makes a long message of 1 to 1400 bytes. The rest are 1 to 4 bytes
    // long, the length of channel messages.
    const bool longOne = r.nextInt(20) == 0;
    auto b = randomBytes(r, longOne ? 1 + r.nextInt(1400) : 1 + r.nextInt(4));
    auto* d = static_cast<juce::uint8*>(b.getData());
    // Only half the messages get a chosen first byte; the other half keep a random one.
    if (r.nextBool())
        d[0] = static_cast<juce::uint8>(firsts[r.nextInt(static_cast<int>(std::size(firsts)))]);
    // When a SysEx start has room, half the time bytes 1 and 2 get the same values validDump
    // writes, and byte 3 gets one of four values, so the noise reaches past the header checks.
    if (b.getSize() > 3 && d[0] == 0xF0 && r.nextBool())
    {
        d[1] = 0x01;
        d[2] = static_cast<juce::uint8>(r.nextBool() ? 0x2A : 0x2B);
        d[3] = static_cast<juce::uint8>(
            std::array<int, 4>{0x02, 0x03, 0x0F, 0x06}[static_cast<size_t>(r.nextInt(4))]);
    }
    // Half of the messages with more than one byte end in 0xF7, so many SysEx messages are
    // terminated and some are not.
    if (b.getSize() > 1 && r.nextBool())
        d[b.getSize() - 1] = 0xF7;
    return b;
}

// Eight banks, the program bank and a 1024-byte edit program must keep their sizes, so a write
// past a bank's end or a resize shows up here. An ASSERT failure returns from this helper only,
// not from the calling test.
void expectIntact(MidiCntrState& link)
{
    for (int b = 0; b < 8; ++b)
        ASSERT_EQ(link.getBankData(b).getSize(), static_cast<size_t>(Bank_Program::bankSize)) << b;
    ASSERT_EQ(link.getProgramBankData().getSize(), static_cast<size_t>(Bank_Program::bankSize));
    ASSERT_EQ(link.getEditProgram().getSize(), 1024u);
}

// The dump is laid out as six header bytes ending in bank and program, then the packed pattern
// record, then 0xF7. The mutation test relies on this layout: bank at byte 4, program at byte 5,
// packed data from byte 6.
juce::MemoryBlock validDump(int bank, int program)
{
    juce::MemoryOutputStream m;
    for (int b : {0xF0, 0x01, 0x2A, 0x02, bank, program})
        m.writeByte(static_cast<char>(b));
    const auto packed = SimulatedProphet12::pack(SimulatedProphet12::patternRecord(bank, program));
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(0xF7));
    return m.getMemoryBlock();
}

// Empty blocks are skipped, so only messages with at least one byte are built. The link gets them
// as if they came from its input device, with a null source.
void feed(MidiCntrState& link, const juce::MemoryBlock& b)
{
    if (b.getSize() > 0)
        link.handleIncomingMidiMessage(nullptr,
                                       juce::MidiMessage(b.getData(), static_cast<int>(b.getSize())));
}
} // namespace

// The integer parameter is the random seed. SetUp builds a fresh link after the app data has been
// cleared, and TearDown destroys it before clearing again, so the files the link writes when it
// goes away are removed too.
class LinkFuzzTest : public LinkTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        link = std::make_unique<MidiCntrState>();
    }
    void TearDown() override
    {
        link.reset();
        LinkTest::TearDown();
    }
    std::unique_ptr<MidiCntrState> link;
};

// In each of the 20000 steps, four of the 50 equally likely choices act on the link directly: the
// thru toggle, a partial SysEx, a receive and endTransfer. The other 46 feed a plausible message.
TEST_P(LinkFuzzTest, RandomInputNeverBreaksTheLink)
{
    juce::Random r(GetParam());
    for (int i = 0; i < 20000; ++i)
    {
        switch (r.nextInt(50))
        {
        case 0:
            link->setThruMidiInToHost(!link->isThruMidiInToHost());
            break;
        case 1:
        {
            // This is a one-byte SysEx fragment at time zero, handed to the partial-SysEx entry
            // rather than through feed.
            const juce::uint8 any[] = {0xF0};
            link->handlePartialSysexMessage(nullptr, any, 1, 0.0);
            break;
        }
        case 2: // a receive, as far as it can run without an output port
            link->startBankReceive(
                std::array<TransferMode, 3>{TransferMode::receiveBank, TransferMode::receiveUserBanks,
                                            TransferMode::receiveAllBanks}[static_cast<size_t>(r.nextInt(3))],
                r.nextInt(8));
            break;
        case 3:
            link->endTransfer();
            break;
        default:
            feed(*link, plausibleMessage(r));
            break;
        }
        // The event queue is emptied every 1000 steps, as an editor would, so events do not pile
        // up during the run.
        if (i % 1000 == 0)
            link->takeEvents();
    }
    // Incoming NRPNs are drained too before the size checks.
    link->takeIncomingNrpns();
    expectIntact(*link);

    // Still working: a valid dump after the noise lands where it says.
    link->endTransfer();
    // The first 10 bytes of a valid dump are the six header bytes and four packed bytes. The full
    // dump that follows must still be stored in bank 3 slot 4, which shows that a new SysEx start
    // gets past an unfinished one.
    feed(*link, juce::MemoryBlock(validDump(3, 4).getData(), 10)); // leave an unfinished assembly behind
    feed(*link, validDump(3, 4));
    EXPECT_EQ(link->getBankSlot(3, 4), recordBlock(SimulatedProphet12::patternRecord(3, 4)));
}

// Every mutated dump either changes nothing or lands in exactly the slot its bank and program bytes
// address, as the record its packed bytes carry; no other slot of any bank changes.
TEST_P(LinkFuzzTest, MutatedDumpsLandOnlyInTheSlotTheyAddress)
{
    // The seed is offset by 100 so this test does not replay the random sequence of the other
    // tests with the same parameter.
    juce::Random r(GetParam() + 100);
    // The mirror holds the last known contents of all eight banks. After each dump every slot is
    // compared with it to find what changed.
    std::array<juce::MemoryBlock, 8> mirror;
    for (int b = 0; b < 8; ++b)
        mirror[static_cast<size_t>(b)] = link->getBankData(b);
    // Slot s occupies 1024 bytes from offset s * 1024; slot 5, for example, starts at byte 5120.
    constexpr size_t recordBytes = 1024;
    int landed = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // Dumps start valid, addressing banks 0 to 7 and programs 0 to 98.
        auto dump = validDump(r.nextInt(8), r.nextInt(99));
        auto* d = static_cast<juce::uint8*>(dump.getData());
        // Up to seven bytes anywhere are overwritten, including the header, the packed data and
        // the end byte.
        for (int k = r.nextInt(8); --k >= 0;)
            d[r.nextInt(static_cast<int>(dump.getSize()))] = static_cast<juce::uint8>(r.nextInt(256));
        // A quarter of the dumps get a bank byte outside 0 to 7 or with its top bit set.
        if (r.nextInt(4) == 0)
            d[4] = static_cast<juce::uint8>(r.nextInt(256)); // any bank byte
        // Likewise a quarter get a program byte that can be past 98 or not a data byte.
        if (r.nextInt(4) == 0)
            d[5] = static_cast<juce::uint8>(r.nextInt(256)); // any program byte
        // One dump in five is cut or zero-extended to 0 to 1299 bytes, so dumps come both
        // truncated and too long.
        if (r.nextInt(5) == 0)
            dump.setSize(static_cast<size_t>(r.nextInt(1300)), true);
        // One time in seven the link is put into one of two receive modes with a random last flag,
        // so some dumps arrive while a receive is set up.
        if (r.nextInt(7) == 0)
        {
            link->setTransferState(r.nextBool() ? TransferMode::receiveUserBanks
                                                : TransferMode::receiveAllBanks,
                                   true, r.nextBool());
        }
        // Whatever an earlier dump left unfinished in the input's SysEx assembly is ended first (a
        // continuation would otherwise complete that earlier dump, which is the assembly's job).
        feed(*link, bytes({0xF0, 0xF7}));
        // Each dump goes both through the input's SysEx assembly and straight to the dispatcher,
        // so both paths are checked. A slot can be written twice with the same record.
        feed(*link, dump);
        link->dispatchSysex(static_cast<const juce::uint8*>(dump.getData()),
                            static_cast<int>(dump.getSize()));
        if (i % 500 == 0)
            link->takeEvents();

        // The addressed bank and slot are read from bytes 4 and 5. A dump of six bytes or fewer
        // gets -1 for both, so no slot matches and any change at all fails the assert below.
        const auto* raw = static_cast<const juce::uint8*>(dump.getData());
        const int bank = dump.getSize() > 5 ? raw[4] : -1;
        const int slot = dump.getSize() > 5 ? raw[5] : -1;
        // Each bank's size must stay the same, and each of its 99 slots is compared on its own.
        for (int b = 0; b < 8; ++b)
        {
            const auto now = link->getBankData(b);
            auto& before = mirror[static_cast<size_t>(b)];
            ASSERT_EQ(now.getSize(), before.getSize());
            for (int s = 0; s < 99; ++s)
            {
                const auto at = static_cast<size_t>(s) * recordBytes;
                if (std::memcmp(static_cast<const char*>(now.getData()) + at,
                                static_cast<const char*>(before.getData()) + at, recordBytes) == 0)
                    continue;
                // A changed slot must be exactly the one the dump's bank and program bytes
                // address.
                ASSERT_TRUE(b == bank && s == slot) << "dump " << i << " for bank " << bank << " slot "
                                                    << slot << " changed bank " << b << " slot " << s;
                // 1178 bytes is 6 header bytes, 1171 packed bytes and the end byte. Anything
                // shorter must not have been stored.
                ASSERT_GE(dump.getSize(), 1178u);
                // The expected record is unpacked from the dump's own packed bytes, so a mutated
                // packed byte is expected to show up in the stored record.
                const auto expected = SimulatedProphet12::unpack(raw + 6, 1171);
                ASSERT_EQ(
                    std::memcmp(static_cast<const char*>(now.getData()) + at, expected.data(), recordBytes),
                    0)
                    << "dump " << i << " stored something other than its record";
                // This counts stored slots, not dumps; the same dump fed twice writes the same
                // slot, and that counts once.
                ++landed;
            }
            // The mirror takes the new contents, so the next dump is judged only by what it
            // changes.
            before = now;
        }
    }
    // At least 100 of the 3000 dumps must actually be stored; otherwise the slot checks would pass
    // without testing anything.
    EXPECT_GT(landed, 100); // the mutations leave most dumps valid enough to be stored
    expectIntact(*link);
}

// The dispatcher gets raw bytes with no SysEx framing.
TEST_P(LinkFuzzTest, RandomSysexAtTheDispatcher)
{
    juce::Random r(GetParam() + 200);
    // A null pointer with zero length comes first.
    link->dispatchSysex(nullptr, 0);
    for (int i = 0; i < 5000; ++i)
    {
        // Half the blocks have 0 to 7 bytes and half have 0 to 1299 bytes.
        const auto b = randomBytes(r, r.nextInt(r.nextBool() ? 8 : 1300));
        link->dispatchSysex(static_cast<const juce::uint8*>(b.getData()), static_cast<int>(b.getSize()));
        if (i % 500 == 0)
            link->takeEvents();
    }
    expectIntact(*link);
    // Every one of the first 100 globals must stay at 255 or below, whatever bytes arrived.
    for (int g = 0; g < 100; ++g)
        EXPECT_LE(link->getGlobal(g), 255);
}

TEST_P(LinkFuzzTest, RandomHostMidi)
{
    // The device name includes the seed, so each instantiation opens its own output device.
    CaptureDevice out("Vantle Fuzz Out " + juce::String(GetParam()));
    out.attachTo(*link);
    juce::Random r(GetParam() + 300);
    for (int block = 0; block < 2000; ++block)
    {
        juce::MidiBuffer buffer;
        // Blocks have 0 to 1024 samples; a zero-sample block is among them.
        const int samples = r.nextInt(1025);
        for (int k = r.nextInt(8); --k >= 0;)
        {
            auto m = randomBytes(r, 1 + r.nextInt(3));
            auto* d = static_cast<juce::uint8*>(m.getData());
            // The top bit is set so the first byte is a status byte, including SysEx, clock and
            // other system bytes.
            d[0] |= 0x80;
            // Event positions lie in 0 to samples - 1, or at 0 for a zero-sample block.
            buffer.addEvent(m.getData(), static_cast<int>(m.getSize()), r.nextInt(juce::jmax(1, samples)));
        }
        // One block in ten is preceded by a note on from the input, so the random thru setting has
        // something it could pass to the host.
        if (r.nextInt(10) == 0)
            link->handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(1, 1, (juce::uint8)1));
        link->setThruMidiInToHost(r.nextBool());
        // The sample rate is sometimes 0.0, so the link must cope with an unknown rate.
        link->processHostMidi(buffer, samples, r.nextBool() ? 44100.0 : 0.0);
        // Whatever the link leaves in or adds to the buffer must lie inside the block: at or above
        // zero and below the sample count, or below 1 for an empty block.
        for (const auto metadata : buffer)
        {
            ASSERT_GE(metadata.samplePosition, 0);
            ASSERT_LT(metadata.samplePosition, juce::jmax(1, samples));
        }
        if (block % 200 == 0)
            link->takeEvents();
    }
    expectIntact(*link);
}

// Each parameterised test runs once for each of the seeds 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, LinkFuzzTest, ::testing::Values(1, 2, 3));

// ------------------------------------------------------------------------------------------------
TEST_F(LinkTest, RandomFilesNeverBreakConstruction)
{
    // The fixed seed makes the 25 rounds of random files the same on every run.
    juce::Random r(4242);
    for (int round = 0; round < 25; ++round)
    {
        SCOPED_TRACE(round);
        // Each round starts with no files, then creates only the settings folder.
        clearAppData();
        ASSERT_TRUE(sf::getSettingsFolder().createDirectory());
        // Four rounds in five get a settings file. A third of those are 0 to 399 bytes, shorter
        // than the 400-byte block; the rest are 400 to 449 bytes.
        if (r.nextInt(5) != 0)
            sf::replaceFileContent(sf::getSettingsFile(),
                                   randomBytes(r, r.nextInt(3) == 0 ? r.nextInt(400) : 400 + r.nextInt(50)));
        if (r.nextInt(5) != 0)
        {
            // Port files are random bytes in which about one byte in four is 0x0F to 0x12, the
            // separators the port files in the lifecycle tests use.
            auto ports = randomBytes(r, r.nextInt(40));
            auto* d = static_cast<juce::uint8*>(ports.getData());
            for (size_t k = 0; k < ports.getSize(); ++k)
                if (r.nextInt(4) == 0)
                    d[k] = static_cast<juce::uint8>(0x0F + r.nextInt(4));
            sf::replaceFileContent(sf::getPortsFile(), ports);
        }
        if (r.nextInt(3) != 0)
        {
            // The sizes sit around the bank data limits: empty, near 1000 bytes, the 13-byte
            // marker plus one bank, one byte short of the marker plus five banks, the full size,
            // and 77 bytes over it.
            const int sizes[] = {0,
                                 999,
                                 1000,
                                 1001,
                                 13 + sf::bankBytes,
                                 13 + 5 * sf::bankBytes - 1,
                                 sf::bankDataSize,
                                 sf::bankDataSize + 77};
            sf::replaceFileContent(sf::getBankDataFile(),
                                   randomBytes(r, sizes[r.nextInt(static_cast<int>(std::size(sizes)))]));
        }
        if (r.nextInt(3) != 0)
        {
            // Half the preset files that are long enough begin with the 23-character name, so the
            // reader gets past its first comparison.
            auto preset = randomBytes(r, r.nextInt(1200));
            if (r.nextBool() && preset.getSize() >= 23)
                preset.copyFrom("Prophet12VantleSettings", 0, 23);
            sf::replaceFileContent(sf::getStartupPresetFile(), preset);
        }

        // Construction must end with intact banks, a channel from 1 to 16, every delay from 0 to
        // 1000, and four port entries.
        MidiCntrState link;
        expectIntact(link);
        EXPECT_GE(link.getMidiChannel(), 1);
        EXPECT_LE(link.getMidiChannel(), 16);
        for (int delay : link.getOutputDelays())
        {
            EXPECT_GE(delay, 0);
            EXPECT_LE(delay, 1000);
        }
        EXPECT_EQ(link.getPortSettings().size(), 4);
    }
}

// The parsers are called directly on raw bytes, with no file and no link involved.
TEST(SettingsFileFuzz, ReadersTakeAnyBytes)
{
    juce::Random r(77);
    for (int i = 0; i < 5000; ++i)
    {
        auto b = randomBytes(r, r.nextInt(r.nextBool() ? 40 : 1200));
        auto* d = static_cast<juce::uint8*>(b.getData());
        // About one byte in six becomes a port file separator, so the port parser sees many
        // fields.
        for (size_t k = 0; k < b.getSize(); ++k)
            if (r.nextInt(6) == 0)
                d[k] = static_cast<juce::uint8>(0x0F + r.nextInt(4));
        const auto ports = sf::parsePortSettingsFile(b);
        // The parser always returns four entries. The SysEx choice text always round-trips through
        // an integer, so text like "x" or "03" never comes out of it.
        EXPECT_EQ(ports.asList().size(), 4);
        EXPECT_EQ(ports.sysexChoiceText, juce::String(ports.sysexChoiceText.getIntValue()));
        const auto geometry = sf::parseGeometryFile(b);
        // A geometry is returned for exactly those inputs longer than two bytes.
        EXPECT_EQ(geometry.has_value(), b.getSize() > 2);
        const auto preset = sf::startupPresetRecordFrom(b);
        // When a record is returned it is 1024 bytes, whatever the input's length.
        if (preset)
        {
            EXPECT_EQ(preset->getSize(), 1024u);
        }
        // For these random blocks an empty bank comes back for every index asked for, from -1 to
        // 8.
        EXPECT_TRUE(sf::bankFromBankData(b, r.nextInt(10) - 1).isEmpty());
    }
}
