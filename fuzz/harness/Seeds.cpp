// Starting inputs for each harness, made from the plug-in's own data and writers: the built-in init
// program and factory banks, the files the writers produce, the chunks the processor saves.
#include "FuzzHarness.h"

#include "files/FileFormats.h"
#include "files/PluginState.h"
#include "files/SettingsFiles.h"
#include "model/BankFolder.h"
#include "model/DSI_Program.h"
#include "plugin/PluginProcessor.h"

#include <initializer_list>

namespace vantle::fuzz
{
namespace
{
namespace sf = vantle::settings;

// Builds a seed byte by byte; each helper returns the builder so calls chain, and block() hands
// out a copy, so one builder can be read and then extended further.
class Bytes
{
public:
    // Each int keeps only its low eight bits, so callers pass byte values 0..255; a value of 300
    // would be stored as 44.
    Bytes& add(std::initializer_list<int> list)
    {
        for (const int v : list)
        {
            const auto c = static_cast<char>(v);
            out.append(&c, 1);
        }
        return *this;
    }
    Bytes& add(const juce::MemoryBlock& block)
    {
        out.append(block.getData(), block.getSize());
        return *this;
    }
    // Writes the low 16 bits, low byte first: word(1178) gives 0x9A then 0x04, and a negative or
    // larger value loses its upper bits.
    Bytes& word(int v) { return add({v & 0xFF, (v >> 8) & 0xFF}); }
    // A chunk of the MIDI In and start-up inputs: its 2-byte length, then the bytes.
    Bytes& chunk(const juce::MemoryBlock& block)
    {
        // The length goes through word(), so a block over 65535 bytes would get a wrong length; an
        // empty block writes just two zero bytes.
        word(static_cast<int>(block.getSize()));
        return add(block);
    }
    juce::MemoryBlock block() const { return out; }

private:
    juce::MemoryBlock out;
};

juce::MemoryBlock block(std::initializer_list<int> list)
{
    return Bytes().add(list).block();
}

// Clamps the start and the length to the block, so a request past the end gives a shorter or empty
// block and never reads beyond it. For example, part(b, 1178, 2356) of a 3534-byte block yields
// its last 2356 bytes.
juce::MemoryBlock part(const juce::MemoryBlock& b, size_t start, size_t length)
{
    start = std::min(start, b.getSize());
    return juce::MemoryBlock(static_cast<const char*>(b.getData()) + start,
                             std::min(length, b.getSize() - start));
}

juce::MemoryBlock factoryRecord(int bank, int slot)
{
    // Takes the 1024-byte record of one slot out of a factory bank; a slot past the bank's data
    // yields a short or empty record.
    return part(BankFolder::getFactoryBank(bank), static_cast<size_t>(slot) * 1024, 1024);
}

juce::MemoryBlock programDump(int bank, int slot)
{
    // The record comes from bank % 4, which keeps the index within the four factory banks, while
    // the dump still names the requested bank. For example, programDump(7, 97) carries factory
    // bank 3's slot 97 labelled as bank 7.
    const auto record = factoryRecord(bank % 4, slot);
    return buildProgramDump(record.getData(), record.getSize(), bank, slot);
}

juce::MemoryBlock editBufferDump()
{
    return DSI_Program().packEditBufferDump();
}

juce::MemoryBlock globalDump()
{
    Bytes b;
    b.add({0xF0, 0x01, 0x2A, 0x0F});
    // A hundred data bytes 0..99, all below 0x80, sit between the four header bytes and the
    // closing F7; the SysEx harness compares the stored globals with exactly these bytes.
    for (int i = 0; i < 100; ++i)
        b.add({i % 128});
    return b.add({0xF7}).block();
}

juce::MemoryBlock identityReply(int family)
{
    // The seventh byte is the only one callers vary; the seeds pass 0x2A, 0x2B and 0x10, so the
    // same reply arrives with different values there.
    return block({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, family, 0x00, 0x01, 0x00, 0x13, 0x21, 0xF7});
}

// Channel traffic from the synthesizer: an NRPN with running status, notes, the wheels, bank and
// program change.
juce::MemoryBlock channelTraffic()
{
    // After the first 0xB0, the NRPN controllers carry no status byte of their own. The second
    // note is a running-status note-on with velocity 0, controller 38 comes twice with different
    // values, and the stream ends with the clock and active-sensing real-time bytes.
    return block({0xB0, 99, 0,    98,   8,    6,  0,    38, 100,  38,   101, 0x90, 60,
                  100,  60, 0,    0x80, 61,   0,  0xE0, 0,  64,   0xB0, 1,   20,   0xB0,
                  32,   1,  0xC0, 10,   0xC0, 10, 0xD0, 5,  0xA0, 60,   5,   0xF8, 0xFE});
}

juce::MemoryBlock withRealtimeInside(juce::MemoryBlock dump)
{
    // head holds bytes 0..99, middle bytes 100..699 and tail the rest, with part() clamping the
    // tail's length. A 1178-byte dump therefore becomes 1181 bytes, with 0xF8 after byte 99 and
    // 0xFE 0xFA after byte 699.
    const auto head = part(dump, 0, 100), middle = part(dump, 100, 600),
               tail = part(dump, 700, dump.getSize());
    return Bytes().add(head).add({0xF8}).add(middle).add({0xFE, 0xFA}).add(tail).block();
}

std::vector<SeedInput> midiInputSeeds()
{
    std::vector<SeedInput> seeds;
    // Bank 0 slot 3 is shared by the whole-dump, chunked and real-time seeds.
    const auto dump = programDump(0, 3);
    seeds.push_back({"dump-whole", Bytes().add({0x00}).chunk(dump).block()});
    {
        Bytes b;
        b.add({0x00});
        // 300-byte pieces of a 1178-byte dump give four chunks of 300, 300, 300 and 278 bytes.
        for (size_t at = 0; at < dump.getSize(); at += 300)
            b.chunk(part(dump, at, 300));
        seeds.push_back({"dump-in-chunks", b.block()});
    }
    // The second piece asks for 2000 bytes from offset 500 and gets the remaining 678, the third
    // restarts with the first 40 bytes, and the last chunk is empty.
    seeds.push_back({"dump-pieces", Bytes()
                                        .add({0x80})
                                        .chunk(part(dump, 0, 500))
                                        .chunk(part(dump, 500, 2000))
                                        .chunk(part(dump, 0, 40))
                                        .chunk({})
                                        .block()});
    seeds.push_back({"channel-traffic", Bytes().add({0x00}).chunk(channelTraffic()).block()});
    seeds.push_back({"channel-traffic-thru", Bytes().add({0x60}).chunk(channelTraffic()).block()});
    // The low two bits of the leading byte choose the transfer, read the same way as in the SysEx
    // harness; slot 98 is the last of a 99-slot bank.
    seeds.push_back({"receive-one-bank", Bytes().add({0x01 | (2 << 2)}).chunk(programDump(2, 98)).block()});
    seeds.push_back({"receive-user-banks", Bytes().add({0x02}).chunk(programDump(3, 98)).block()});
    seeds.push_back({"receive-all-banks", Bytes().add({0x03}).chunk(programDump(7, 97)).block()});
    seeds.push_back({"realtime-inside-sysex", Bytes().add({0x00}).chunk(withRealtimeInside(dump)).block()});
    seeds.push_back({"other-sysex", Bytes()
                                        .add({0x00})
                                        .chunk(editBufferDump())
                                        .chunk(globalDump())
                                        .chunk(identityReply(0x2A))
                                        .chunk(identityReply(0x2B))
                                        .block()});
    return seeds;
}

std::vector<SeedInput> sysexSeeds()
{
    // A copy of the same dump with its third byte set to 0x2B, the other value the SysEx harness
    // accepts as a DSI message, so both values get seeded.
    auto moduleDump = programDump(5, 17);
    static_cast<char*>(moduleDump.getData())[2] = 0x2B;
    // Each seed is the SysEx harness's configuration byte followed by one whole message. 0x01 | (4
    // << 2) asks for a one-bank receive starting at bank 4. With configuration 0, the harness
    // takes the first seed (bank 5, slot 17) as the current program and expects parameter 1024 to
    // equal 5 times its programsPerBank plus 17.
    return {{"program-dump", Bytes().add({0}).add(programDump(5, 17)).block()},
            {"program-dump-module", Bytes().add({0}).add(moduleDump).block()},
            {"edit-buffer-dump", Bytes().add({0}).add(editBufferDump()).block()},
            {"global-dump", Bytes().add({0}).add(globalDump()).block()},
            {"identity-keyboard", Bytes().add({0}).add(identityReply(0x2A)).block()},
            {"identity-other", Bytes().add({0}).add(identityReply(0x10)).block()},
            {"receive-last-of-bank", Bytes().add({0x01 | (4 << 2)}).add(programDump(4, 98)).block()},
            {"receive-user-banks", Bytes().add({0x02}).add(programDump(1, 98)).block()},
            {"receive-all-banks", Bytes().add({0x03}).add(programDump(7, 98)).block()}};
}

juce::MemoryBlock threeRecords()
{
    // Three 1024-byte records from different banks and slots, 3072 bytes in all, as the body of a
    // library file.
    return Bytes().add(factoryRecord(0, 0)).add(factoryRecord(1, 1)).add(factoryRecord(2, 2)).block();
}

std::vector<SeedInput> fileReaderSeeds()
{
    // Each geometry field gets its own distinct value, so every place in the written file carries
    // a different number.
    sf::EditorGeometry geometry;
    geometry.mainX = 20;
    geometry.mainY = 40;
    geometry.mainWidth = 1200;
    geometry.mainHeight = 800;
    geometry.panelWidth = 1100;
    geometry.panelHeight = 600;
    geometry.keyboardWidth = 900;
    geometry.keyboardHeight = 120;
    geometry.keyboardZoom1 = 1.25;
    geometry.keyboardZoom2 = 0.75;
    sf::PortSettings ports;
    ports.inputName = "Prophet 12 MIDI 1";
    ports.outputName = "Prophet 12 MIDI 2";
    ports.sysexChoiceText = "2";
    ports.sysexBufferChoice = 2;
    // One byte of the default settings block is changed, so this seed differs from the defaults.
    auto settingsBlock = sf::defaultSettingsBlock();
    static_cast<char*>(settingsBlock.getData())[6] = 3;

    const auto bank = BankFolder::getFactoryBank(1);
    const auto bankFile = buildBankFile(bank, 1);
    // The first 3 * 1178 bytes, the length of three 1178-byte program dumps.
    const auto dumps = part(bankFile, 0, 3 * 1178);
    // Each seed starts with one selector byte, 0 to 8, a different value for each kind of file,
    // followed by that file's bytes. "program-file-dump" puts stray bytes before and after the
    // dump. "bank-file-garbage" puts five stray bytes, one of them 0xF0, between the first dump
    // and the last two.
    return {
        {"program-file", Bytes().add({0}).add(editBufferDump()).block()},
        {"program-file-dump", Bytes().add({0}).add({0x00, 0x11}).add(programDump(0, 9)).add({0x22}).block()},
        {"syx-identity-first", Bytes().add({1}).add(identityReply(0x2A)).add(editBufferDump()).block()},
        {"syx-dumps", Bytes().add({1}).add(dumps).block()},
        {"bank-file", Bytes().add({2}).add(bankFile).block()},
        {"bank-file-garbage", Bytes()
                                  .add({2})
                                  .add(part(dumps, 0, 1178))
                                  .add({1, 2, 0xF0, 4, 5})
                                  .add(part(dumps, 1178, 2356))
                                  .block()},
        {"library-file", Bytes().add({3}).add(buildLibraryFile(threeRecords())).block()},
        {"settings-file", Bytes().add({4}).add(settingsBlock).block()},
        {"bank-data", Bytes().add({5}).add(buildDataContainer(bank)).block()},
        {"geometry-file", Bytes().add({6}).add(sf::buildGeometryFile(geometry)).block()},
        {"ports-file", Bytes().add({7}).add(sf::buildPortSettingsFile(ports)).block()},
        {"startup-preset", Bytes().add({8}).add(PluginState::writeProgram(factoryRecord(3, 5))).block()},
    };
}

std::vector<SeedInput> linkStartupSeeds()
{
    sf::PortSettings ports;
    ports.inputName = "Prophet 12";
    ports.outputName = "Prophet 12";
    auto settingsBlock = sf::defaultSettingsBlock();
    auto* s = static_cast<char*>(settingsBlock.getData());
    // Single settings bytes and the 32-bit fields at offsets 68 and 172..196 are overwritten, so
    // these seeds start from settings other than the defaults.
    s[6] = 5;
    s[7] = 1;
    s[10] = 1;
    sf::writeInt32(settingsBlock, 68, 333);
    // Seven 32-bit values 0, 10, ..., 60 at offsets 172, 176, ..., 196.
    for (int i = 0; i < 7; ++i)
        sf::writeInt32(settingsBlock, 172 + 4 * i, 10 * i);
    const auto preset = PluginState::writeProgram(factoryRecord(2, 7));
    // Only the first 2048 bytes of the container built from factory bank 0.
    const auto containerStart = part(buildDataContainer(BankFolder::getFactoryBank(0)), 0, 2048);
    // Each seed opens with a three-byte header, and the chunks keep the order settings, ports,
    // container, preset. "short-files" cuts each of these to 399, 3, 1000 and 1056 bytes, and
    // "five-banks-and-a-bit" leaves all but the container empty.
    return {
        {"all-files", Bytes()
                          .add({0x0F, 0, 128})
                          .chunk(settingsBlock)
                          .chunk(sf::buildPortSettingsFile(ports))
                          .chunk(containerStart)
                          .chunk(preset)
                          .block()},
        {"eight-banks", Bytes()
                            .add({0x0F, 8, 128})
                            .chunk(settingsBlock)
                            .chunk(sf::buildPortSettingsFile(ports))
                            .chunk(containerStart)
                            .chunk(preset)
                            .block()},
        {"five-banks-and-a-bit",
         Bytes().add({0x04, 5, 200}).chunk({}).chunk({}).chunk(containerStart).chunk({}).block()},
        {"short-files", Bytes()
                            .add({0x0F, 0, 128})
                            .chunk(part(settingsBlock, 0, 399))
                            .chunk(block({0x41, 0x0F, 0x42}))
                            .chunk(part(containerStart, 0, 1000))
                            .chunk(part(preset, 0, 1056))
                            .block()},
    };
}

std::vector<SeedInput> stateChunkSeeds()
{
    juce::MemoryBlock full, current;
    {
        // A scoped processor with host program 7 selected produces real chunks and is destroyed
        // before the seeds are assembled.
        VantleAudioProcessor processor;
        processor.setCurrentProgram(7);
        processor.getStateInformation(full);
        processor.getCurrentProgramStateInformation(current);
    }
    // Writes the state-chunk harness header: the calls byte, the program byte, then the size as a
    // 16-bit word plus a third byte holding bits 16 and up, which the harness masks to 17 bits.
    auto sized = [](int calls, int program, const juce::MemoryBlock& chunk, int size) {
        return Bytes().add({calls, program}).word(size & 0xFFFF).add({size >> 16}).add(chunk);
    };
    const int fullSize = static_cast<int>(full.getSize()), currentSize = static_cast<int>(current.getSize());
    // The "both" seed writes its second size as a word plus a zero byte, the same three-byte form.
    // "program-chosen-first" has bit 2 set (4 | 1), so host program 42 is chosen before the
    // current-program chunk goes in. The "one-short" seeds declare one byte fewer than the
    // processor wrote, and "full-without-trailer" gives 4096 bytes but declares
    // PluginState::fullCurrentOffset.
    return {
        {"full", sized(0, 0, full, fullSize).block()},
        {"current", sized(1, 0, current, currentSize).block()},
        {"both", sized(2, 0, full, fullSize).word(currentSize).add({0}).add(current).block()},
        {"current-then-full",
         sized(3, 0, current, currentSize).word(fullSize & 0xFFFF).add({fullSize >> 16}).add(full).block()},
        {"program-chosen-first", sized(4 | 1, 42, current, currentSize).block()},
        {"full-without-trailer", sized(0, 0, part(full, 0, 4096), PluginState::fullCurrentOffset).block()},
        {"full-one-short", sized(0, 0, full, fullSize - 1).block()},
        {"current-one-short", sized(1, 0, current, currentSize - 1).block()},
    };
}

std::vector<SeedInput> hostMidiSeeds()
{
    // Writes one event: a 2-byte position, then the length as one byte when below 128, otherwise
    // as 0x80 and a 2-byte word. A 1178-byte dump is therefore announced as 0x80, 0x9A, 0x04.
    auto event = [](Bytes& b, int position, const juce::MemoryBlock& bytes)
    {
        // Only the low 16 bits of the position are kept, so -5 is written as 0xFB 0xFF and 900 as
        // 0x84 0x03.
        b.word(position & 0xFFFF);
        if (bytes.getSize() < 128)
            b.add({static_cast<int>(bytes.getSize())});
        else
            b.add({0x80}).word(static_cast<int>(bytes.getSize()));
        b.add(bytes);
    };
    Bytes channel;
    // Each block starts with a 2-byte value and the count of events that follow it. Here the 9
    // matches the nine events below, which include an empty one, a lone status byte, and positions
    // -5 and 900.
    channel.add({0x0B}).word(512).add({9});
    event(channel, 0, block({0x90, 60, 100}));
    event(channel, 10, block({0x80, 60, 0}));
    event(channel, 20, block({0xB0, 32, 1}));
    event(channel, 30, block({0xC0, 5}));
    event(channel, 40, block({0xB0, 7, 90}));
    event(channel, 50, block({0xE0, 0, 64}));
    event(channel, -5, block({0x90}));
    event(channel, 900, block({0xB0, 99}));
    event(channel, 60, {});
    // A second block with value 0 and a single clock byte.
    channel.word(0).add({1});
    event(channel, 0, block({0xF8}));

    Bytes sysex;
    // Three SysEx events: a dump cut after 120 bytes, a whole dump, and an identity reply at
    // position 255.
    sysex.add({0x03}).word(256).add({3});
    event(sysex, 0, part(programDump(0, 1), 0, 120));
    event(sysex, 100, programDump(0, 2));
    event(sysex, 255, identityReply(0x2A));

    Bytes thru;
    thru.add({0x02}).word(64).add({2});
    event(thru, 0, {});
    event(thru, 0, {});
    // A closing block whose count is 0, so no events follow it.
    thru.word(64).add({0});
    return {
        {"channel-messages", channel.block()}, {"sysex", sysex.block()}, {"midi-in-to-host", thru.block()}};
}
} // namespace

std::vector<SeedInput> makeSeeds(const juce::String& name)
{
    // Each harness name maps to its seed list; any other name gets an empty list.
    if (name == "midi_input")
        return midiInputSeeds();
    if (name == "sysex")
        return sysexSeeds();
    if (name == "file_readers")
        return fileReaderSeeds();
    if (name == "link_startup")
        return linkStartupSeeds();
    if (name == "state_chunks")
        return stateChunkSeeds();
    if (name == "host_midi")
        return hostMidiSeeds();
    return {};
}
} // namespace vantle::fuzz
