// What the link reads when it is created and writes when it goes away: the settings block, the mirrored
// banks, the port choice, the output delays and the start-up preset.
#include "LinkFixture.h"

#include "model/BankFolder.h"

using namespace vantle::test;
namespace sf = vantle::settings;

namespace
{
// The defaults are kept except for the listed bytes. Each value is cast to char, so 255 is stored
// as the byte 0xFF.
juce::MemoryBlock settingsWith(std::initializer_list<std::pair<int, int>> bytesToSet)
{
    auto block = sf::defaultSettingsBlock();
    for (const auto& [index, value] : bytesToSet)
        block[static_cast<size_t>(index)] = static_cast<char>(value);
    return block;
}

// The parent folder is created first because SetUp removed the settings folder.
void writeFile(const juce::File& f, const juce::MemoryBlock& b)
{
    ASSERT_TRUE(f.getParentDirectory().createDirectory());
    ASSERT_TRUE(f.replaceWithData(b.getData(), b.getSize()));
}

// Slot n is the 1024 bytes from offset n * 1024; slot 42, for example, starts at byte 43008.
juce::MemoryBlock slotOf(const juce::MemoryBlock& bank, int slot)
{
    return juce::MemoryBlock(static_cast<const char*>(bank.getData()) + slot * 1024, 1024);
}

// The default header is 33 bytes, so a full preset file is 1057 bytes long.
juce::MemoryBlock presetFile(const juce::MemoryBlock& record,
                             const char* header = "Prophet12VantleSettingsVersion100")
{
    juce::MemoryBlock file(header, std::strlen(header));
    file.append(record.getData(), record.getSize());
    return file;
}
} // namespace

TEST_F(LinkTest, AFirstStartCreatesTheSettingsFolderWithTheDefaults)
{
    // SetUp has just removed the folder, so this really is a first start.
    ASSERT_FALSE(sf::getSettingsFolder().exists());
    {
        // The link lives only inside this scope, so its destruction runs before the saved file is
        // read below.
        MidiCntrState link;
        const auto file = sf::readWholeFile(sf::getSettingsFile());
        EXPECT_EQ(file, sf::defaultSettingsBlock());
        EXPECT_EQ(link.getMidiChannel(), 1);
        EXPECT_FALSE(link.isClockOn());
        EXPECT_FALSE(link.isThruMidiInToHost());
        EXPECT_FALSE(link.isProgramChangeWithAutomation());
        EXPECT_TRUE(link.isThruHostToMidiOut());
        // There are seven delay entries, all zero on a first start.
        EXPECT_EQ(link.getOutputDelays(), juce::Array<int>({0, 0, 0, 0, 0, 0, 0}));
        // The four entries hold the input name, output name, a third name and the SysEx choice; a
        // first start gives NONE three times and "0".
        EXPECT_EQ(link.getPortSettings(), juce::StringArray({"NONE", "NONE", "NONE", "0"}));
        EXPECT_FALSE(link.isInputOpen());
        EXPECT_FALSE(link.isOutputOpen());
        // The port file did not exist, so it was written.
        EXPECT_EQ(sf::readWholeFile(sf::getPortsFile()), bytes({'N', 'O', 'N', 'E', 0x0F, 'N', 'O', 'N', 'E',
                                                                0x10, 'N', 'O', 'N', 'E', 0x11, '0', 0x12}));
    }
    // Closing writes back the repaired channel and the reset delay table.
    const auto saved = sf::readWholeFile(sf::getSettingsFile());
    // The saved block stays exactly 400 bytes long.
    ASSERT_EQ(saved.getSize(), 400u);
    // Byte 6 holds the channel; the first start leaves 1.
    EXPECT_EQ(saved[6], 1);
    // These are the same values that a reset delay table leaves at offsets 68 and 196 in
    // ABrokenDelayTableIsResetToNoDelay.
    EXPECT_EQ(sf::readInt32(saved, 68), 333);
    EXPECT_EQ(sf::readInt32(saved, 196), 402);
    // Going away writes the bank data file at its full size, even though no bank was changed.
    EXPECT_EQ(sf::getBankDataFile().getSize(), sf::bankDataSize);
}

TEST_F(LinkTest, OptionsAndChannelComeFromTheSettingsBlock)
{
    // This sets byte 6 (channel 5) plus bytes 7, 10 and 11, which the assertions tie to clock,
    // thru from MIDI in to host and program change with automation. Byte 4 is set to 0.
    writeFile(sf::getSettingsFile(), settingsWith({{4, 0}, {6, 5}, {7, 1}, {10, 1}, {11, 1}}));
    MidiCntrState link;
    EXPECT_EQ(link.getMidiChannel(), 5);
    EXPECT_TRUE(link.isClockOn());
    EXPECT_TRUE(link.isThruMidiInToHost());
    EXPECT_TRUE(link.isProgramChangeWithAutomation());
    EXPECT_TRUE(link.isThruHostToMidiOut()); // on at every start, whatever byte 4 says

    link.setClockOn(false);
    link.setThruMidiInToHost(false);
    link.setProgramChangeWithAutomation(false);
    link.setThruHostToMidiOut(false);
    link.setMidiChannel(16);
    link.saveSettings();
    const auto saved = sf::readWholeFile(sf::getSettingsFile());
    // After saving, byte 4 reads 0 because thru from host to MIDI out was switched off, and byte 6
    // holds the new channel 16.
    EXPECT_EQ((std::vector<int>{saved[4], saved[6], saved[7], saved[10], saved[11]}),
              (std::vector<int>{0, 16, 0, 0, 0}));
}

TEST_F(LinkTest, AnInvalidChannelBecomesOneAndIsWrittenBack)
{
    // These are values outside 1 to 16, including the largest one byte can hold.
    for (const int channel : {0, 17, 255})
    {
        writeFile(sf::getSettingsFile(), settingsWith({{6, channel}}));
        {
            MidiCntrState link;
            EXPECT_EQ(link.getMidiChannel(), 1) << channel;
        }
        // The repaired channel is already in the file once the link has been destroyed.
        EXPECT_EQ(sf::readWholeFile(sf::getSettingsFile())[6], 1) << channel;
    }
}

// At 399 bytes the file is one byte short of the block, so the whole file is ignored: channel 9
// and the clock byte set here do not take effect.
TEST_F(LinkTest, ASettingsFileShorterThanTheBlockGivesTheDefaults)
{
    auto shortFile = settingsWith({{6, 9}, {7, 1}});
    shortFile.setSize(399);
    writeFile(sf::getSettingsFile(), shortFile);
    MidiCntrState link;
    EXPECT_EQ(link.getMidiChannel(), 1);
    EXPECT_FALSE(link.isClockOn());
}

// A random block with a valid channel, the check value 333 at offset 68, and delays 0 to 60 must
// be kept exactly and written back unchanged.
TEST_F(LinkTest, TheSettingsBlockRoundTripsByteExact)
{
    juce::Random random(1234);
    juce::MemoryBlock block(400, true);
    random.fillBitsRandomly(block.getData(), block.getSize());
    block[6] = 9;
    sf::writeInt32(block, 68, 333);
    for (int i = 0; i < 7; ++i)
        sf::writeInt32(block, i < 6 ? 172 + 4 * i : 200, 10 * i);
    writeFile(sf::getSettingsFile(), block);
    {
        MidiCntrState link;
        EXPECT_EQ(link.getSettingsBlock(), block);
        EXPECT_EQ(link.getOutputDelays(), juce::Array<int>({0, 10, 20, 30, 40, 50, 60}));
        EXPECT_EQ(link.getDelayMode(), 0);
    }
    EXPECT_EQ(sf::readWholeFile(sf::getSettingsFile()), block);
}

// A delay entry with no check value at offset 68 makes the whole table reset.
TEST_F(LinkTest, ABrokenDelayTableIsResetToNoDelay)
{
    auto block = settingsWith({{6, 1}});
    sf::writeInt32(block, 172 + 4, 77); // entries present, but no check value
    writeFile(sf::getSettingsFile(), block);
    MidiCntrState link;
    EXPECT_EQ(link.getOutputDelays(), juce::Array<int>({0, 0, 0, 0, 0, 0, 0}));
    const auto now = link.getSettingsBlock();
    EXPECT_EQ(sf::readInt32(now, 68), 333);
    // The 77 written at offset 176 is cleared, and 333 and 402 are written at offsets 68 and 196.
    EXPECT_EQ(sf::readInt32(now, 176), 0);
    EXPECT_EQ(sf::readInt32(now, 196), 402);
}

// ------------------------------------------------------------------------------------------------
TEST_F(LinkTest, WithoutUsableBankDataTheMirrorHoldsTheFactoryBanks)
{
    // -1 stands for no file at all; 0 and 1000 write files of those sizes. None of them yields a
    // usable bank.
    for (const int size : {-1, 0, 1000})
    {
        SCOPED_TRACE(size);
        clearAppData();
        if (size >= 0)
            writeFile(sf::getBankDataFile(), juce::MemoryBlock(static_cast<size_t>(size), true));
        MidiCntrState link;
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(link.getBankData(b), BankFolder::getFactoryBank(b % 4)) << b;
        EXPECT_EQ(link.getBankName(0), "User Bank 1");
        EXPECT_EQ(link.getBankName(7), "Factory Bank 4");
        EXPECT_EQ(link.getProgramBankName(), "Program Bank");
        EXPECT_EQ(link.getProgramBankData(), BankFolder::getFactoryBank(0));
        EXPECT_EQ(link.getEditProgram(), slotOf(BankFolder::getFactoryBank(0), 0));
    }
}

TEST_F(LinkTest, AShortBankDataFileGivesItsWholeBanksAndFactoryBanksForTheRest)
{
    juce::Random random(99);
    // The file holds the 13-byte marker, three whole banks and a 5000-byte partial fourth bank, so
    // banks 3 to 7 fall back to the factory banks.
    juce::MemoryBlock data(static_cast<size_t>(13 + 3 * sf::bankBytes + 5000), true);
    random.fillBitsRandomly(data.getData(), data.getSize());
    writeFile(sf::getBankDataFile(), data);
    MidiCntrState link;
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(link.getBankData(b), sf::bankFromBankData(data, b)) << b;
    for (int b = 3; b < 8; ++b)
        EXPECT_EQ(link.getBankData(b), BankFolder::getFactoryBank(b % 4)) << b;
}

TEST_F(LinkTest, TheMirroredBanksRoundTripThroughTheDataFileByteExact)
{
    const auto record = SimulatedProphet12::patternRecord(6, 5);
    juce::MemoryBlock written;
    {
        MidiCntrState link;
        // Programs are stored in bank 6 slot 5 and in bank 0 slot 98, the last of the 99 slots.
        link.storeProgram(true, 6, 5, recordBlock(record));
        link.storeProgram(true, 0, 98, recordBlock(SimulatedProphet12::patternRecord(0, 98)));
    }
    written = sf::readWholeFile(sf::getBankDataFile());
    ASSERT_EQ(written.getSize(), static_cast<size_t>(sf::bankDataSize));
    // The file starts with a 13-byte marker and ends with the same text reversed in order.
    EXPECT_EQ(juce::MemoryBlock(written.getData(), 13), juce::MemoryBlock("Proph12 Data>", 13));
    EXPECT_EQ(juce::MemoryBlock(static_cast<const char*>(written.getData()) + sf::bankDataSize - 13, 13),
              juce::MemoryBlock("<Proph12 Data", 13));
    {
        MidiCntrState link;
        EXPECT_EQ(link.getBankSlot(6, 5), recordBlock(record));
        EXPECT_EQ(link.getBankSlot(0, 98), recordBlock(SimulatedProphet12::patternRecord(0, 98)));
    }
    // A second lifetime that changes nothing writes the same bytes again.
    EXPECT_EQ(sf::readWholeFile(sf::getBankDataFile()), written);
}

TEST_F(LinkTest, SavingLeavesNoTemporaryFilesBehind)
{
    {
        MidiCntrState link;
        link.saveSettings();
        link.saveBankData();
        // Asking to write the port settings saves the port file as well.
        link.loadPortSettings(MidiCntrState::PortFileAccess::write);
    }
    const auto files = sf::getSettingsFolder().findChildFiles(juce::File::findFilesAndDirectories, false);
    juce::StringArray names;
    for (const auto& f : files)
        names.add(f.getFileName());
    // The names are sorted case-sensitively before they are compared.
    names.sort(false);
    // Exactly the three data files remain, with no temporary copies beside them.
    EXPECT_EQ(names, juce::StringArray({"Ph12_data.dat", "ph12plugstV2.dat", "pro12plports.dat"}));
}

TEST_F(LinkTest, GoingAwayStoresSettingsAndBanksAndReleasesBothPorts)
{
    SimulatedProphet12 synth("Vantle Going Away");
    {
        MidiCntrState link;
        // Ports are chosen by device list index plus one, since index 0 means none.
        link.selectInputPort(link.getInputDevices().indexOf(synth.getName()) + 1);
        link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
        ASSERT_TRUE(synth.isListening());
        ASSERT_TRUE(synth.isConnected());

        // A program the synthesizer sends while idle lands in the mirror; only the destruction stores it.
        EventLog log(link);
        // The dump comes from the synthesizer unasked. The wait polls the event queue for up to 10
        // seconds.
        synth.sendProgramDump(6, 42);
        ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded()));
        link.setClockOn(true);
        link.setMidiChannel(9);
        link.setOutputDelays(0, {3, 4, 5, 6, 7, 8, 9});
    }
    // Destroying the link closes both its input and its output, so the synthesizer is neither
    // heard nor connected.
    EXPECT_FALSE(synth.isListening());
    EXPECT_FALSE(synth.isConnected());

    const auto settings = sf::readWholeFile(sf::getSettingsFile());
    ASSERT_EQ(settings.getSize(), 400u);
    EXPECT_EQ(settings[6], 9);
    EXPECT_EQ(settings[7], 1);
    // The first six delays go at offsets 172 to 192 and the seventh at 200.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sf::readInt32(settings, 172 + 4 * i), 3 + i) << i;
    EXPECT_EQ(sf::readInt32(settings, 200), 9);

    const auto data = sf::readWholeFile(sf::getBankDataFile());
    ASSERT_EQ(data.getSize(), static_cast<size_t>(sf::bankDataSize));
    // Slot 42 of bank 6 in the file holds the record the synthesizer sent.
    EXPECT_EQ(slotOf(sf::bankFromBankData(data, 6), 42), recordBlock(synth.getProgram(6, 42)));

    // The next start finds what the last one left.
    MidiCntrState next;
    EXPECT_EQ(next.getMidiChannel(), 9);
    EXPECT_TRUE(next.isClockOn());
    EXPECT_EQ(next.getOutputDelays(), juce::Array<int>({3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(next.getBankSlot(6, 42), recordBlock(synth.getProgram(6, 42)));
}

// ------------------------------------------------------------------------------------------------
TEST_F(LinkTest, RememberedPortsAreOpenedByName)
{
    // The file holds the input name, 0x0F, the output name, 0x10, NONE, 0x11, the SysEx choice "0"
    // and a closing 0x12.
    SimulatedProphet12 synth("Vantle Remembered");
    writeFile(sf::getPortsFile(),
              bytes({'V', 'a', 'n',  't', 'l', 'e',  ' ', 'R', 'e', 'm', 'e',  'm', 'b', 'e', 'r',
                     'e', 'd', 0x0F, 'V', 'a', 'n',  't', 'l', 'e', ' ', 'R',  'e', 'm', 'e', 'm',
                     'b', 'e', 'r',  'e', 'd', 0x10, 'N', 'O', 'N', 'E', 0x11, '0', 0x12}));
    MidiCntrState link;
    EXPECT_TRUE(link.isInputOpen());
    EXPECT_TRUE(link.isOutputOpen());
    EXPECT_TRUE(synth.isListening());
    EXPECT_TRUE(synth.isConnected());
    // The choice comes from the "0" field of the port file.
    EXPECT_EQ(link.getSysexBufferChoice(), 0);
    // The reported input index is the device list position itself, not the position plus one that
    // selectInputPort takes.
    EXPECT_EQ(link.getInputIndex(), link.getInputDevices().indexOf("Vantle Remembered"));
}

TEST_F(LinkTest, PortNamesShorterThanThreeCharactersAreNeverLookedUp)
{
    // Two-character names are never searched for, even though a device with that name exists.
    SimulatedProphet12 synth("AB");
    writeFile(sf::getPortsFile(),
              bytes({'A', 'B', 0x0F, 'A', 'B', 0x10, 'N', 'O', 'N', 'E', 0x11, '0', 0x12}));
    MidiCntrState link;
    EXPECT_FALSE(link.isInputOpen());
    EXPECT_FALSE(link.isOutputOpen());
    // The name stays in the port settings although no port was opened for it.
    EXPECT_EQ(link.getPortSettings()[0], "AB"); // kept for the next start
}

TEST_F(LinkTest, AMissingDeviceLeavesItsSideClosedAndItsNameRemembered)
{
    // There is no device named Gone; the SysEx choice field is "3".
    writeFile(sf::getPortsFile(), bytes({'G', 'o', 'n', 'e', 0x0F, 'N', 'O', 'N', 'E', 0x10, 'N', 'O', 'N',
                                         'E', 0x11, '3', 0x12}));
    {
        MidiCntrState link;
        EXPECT_FALSE(link.isInputOpen());
        EXPECT_EQ(link.getPortSettings(), juce::StringArray({"Gone", "NONE", "NONE", "3"}));
        EXPECT_EQ(link.getSysexBufferChoice(), 3);
        // Writing the port settings back leaves the file byte for byte as it was read.
        link.loadPortSettings(MidiCntrState::PortFileAccess::write);
    }
    EXPECT_EQ(sf::readWholeFile(sf::getPortsFile()), bytes({'G', 'o', 'n', 'e', 0x0F, 'N', 'O', 'N', 'E',
                                                            0x10, 'N', 'O', 'N', 'E', 0x11, '3', 0x12}));
}

TEST_F(LinkTest, SelectingPortsStoresTheirNamesAndNoneClosesThem)
{
    SimulatedProphet12 synth("Vantle Selected");
    MidiCntrState link;
    const int in = link.getInputDevices().indexOf("Vantle Selected") + 1;
    const int out = link.getOutputDevices().indexOf("Vantle Selected") + 1;
    link.selectInputPort(in);
    link.selectOutputPort(out);
    EXPECT_EQ(link.getPortSettings()[0], "Vantle Selected");
    EXPECT_EQ(link.getPortSettings()[1], "Vantle Selected");
    // An index past the device list closes the output but keeps the remembered name.
    link.selectOutputPort(link.getOutputDevices().size() + 5); // beyond the list: name kept, port closed
    EXPECT_EQ(link.getPortSettings()[1], "Vantle Selected");
    EXPECT_FALSE(link.isOutputOpen());
    // Index 0 closes the input and replaces its name with NONE.
    link.selectInputPort(0);
    EXPECT_EQ(link.getPortSettings()[0], "NONE");
    EXPECT_FALSE(link.isInputOpen());
    EXPECT_FALSE(synth.isListening());
}

// ------------------------------------------------------------------------------------------------
TEST_F(LinkTest, TheStartUpPresetBecomesTheEditProgramAndTheFirstHostProgram)
{
    const auto record = recordBlock(SimulatedProphet12::patternRecord(1, 2));
    // The preset file is the 33-byte header followed by the 1024-byte record.
    writeFile(sf::getStartupPresetFile(), presetFile(record));
    MidiCntrState link;
    EXPECT_EQ(link.getEditProgram(), record);
    EXPECT_EQ(link.getProgramBankSlot(0), record);
    EXPECT_EQ(link.getPluginProgramIndex(), 0);
    // Construction queues exactly one programLoaded event for the preset.
    EXPECT_EQ(link.takeEvents(), juce::Array<LinkEvent>({LinkEvent::programLoaded()}));
}

TEST_F(LinkTest, AForeignOrShortStartUpPresetChangesNothing)
{
    const auto record = recordBlock(SimulatedProphet12::patternRecord(1, 2));
    auto shortFile = presetFile(record);
    shortFile.setSize(1056);
    // The three cases are a header with different text, a file one byte short at 1056 bytes, and
    // the bare 23-byte name with no record.
    const juce::MemoryBlock cases[] = {presetFile(record, "Prophet12VantleSettingz........."), shortFile,
                                       juce::MemoryBlock("Prophet12VantleSettings", 23)};
    for (const auto& file : cases)
    {
        clearAppData();
        writeFile(sf::getStartupPresetFile(), file);
        MidiCntrState link;
        EXPECT_EQ(link.getEditProgram(), slotOf(BankFolder::getFactoryBank(0), 0));
        // A rejected preset leaves the edit program at factory bank 0 slot 0 and the host program
        // index at -1.
        EXPECT_EQ(link.getPluginProgramIndex(), -1);
    }
}

// ------------------------------------------------------------------------------------------------
TEST_F(LinkTest, ListenersAreToldLastAddedFirstAndOnlyOnce)
{
    // Each Recorder logs its id for eventPosted, its id plus 100 for stateChanged and the event
    // code for stateCode, so one vector shows who was told what and in which order.
    struct Recorder : LinkEventListener, stateListener
    {
        Recorder(std::vector<int>* o, int i) : order(o), id(i) {}
        std::vector<int>* order;
        int id;
        void eventPosted(LinkEventSource*) override { order->push_back(id); }
        void stateChanged() override { order->push_back(100 + id); }
        void stateCode(const LinkEvent& event) override { order->push_back(event.code); }
    };
    std::vector<int> order;
    Recorder a(&order, 1), b(&order, 2);
    MidiCntrState link;
    link.addStateListener(static_cast<LinkEventListener*>(&a));
    link.addStateListener(static_cast<LinkEventListener*>(&b));
    // Adding a as an event listener a second time changes nothing; adding it as a state listener
    // is a separate registration.
    link.addStateListener(static_cast<LinkEventListener*>(&a)); // already there: nothing
    link.addStateListener(static_cast<stateListener*>(&a));
    link.postEvent(LinkEvent::bankChanged());
    // bankChanged reaches only the event listeners, last added first: b (2), then a (1). The state
    // listener is not told.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    order.clear();
    link.postKeyCommand(727);
    // A key command also tells the state listener, after both event listeners, so a's stateChanged
    // logs 101.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 101}));
    link.sendStateCode(LinkEvent::keyCommand(727));
    // sendStateCode passes the event to stateCode, which logs code 727.
    EXPECT_EQ(order.back(), 727);

    order.clear();
    link.removeStateListener(static_cast<LinkEventListener*>(&b));
    link.removeStateListener(static_cast<stateListener*>(&a));
    link.postKeyCommand(728);
    // After b is removed as an event listener and a as a state listener, only a's eventPosted
    // remains, logging 1.
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The queue holds each posted event once, in order; sendStateCode added nothing to it, and
    // taking the events empties the queue.
    EXPECT_EQ(link.takeEvents(), juce::Array<LinkEvent>({LinkEvent::bankChanged(), LinkEvent::keyCommand(727),
                                                         LinkEvent::keyCommand(728)}));
    EXPECT_TRUE(link.takeEvents().isEmpty());
}

// A record chosen in a library goes where a restored current-program chunk puts its record: the
// current host program's slot and the edit program, announced once; a short record changes nothing.
TEST_F(LinkTest, ARecordLoadedIntoTheEditProgramBecomesTheCurrentHostProgram)
{
    struct Case
    {
        int startIndex;
        int size;
        int expectedIndex; // -1: nothing changes
    };
    // Start 7 with a full record goes to slot 7; start -1 goes to slot 0; a 1100-byte record is
    // stored in slot 4; a 1023-byte record changes nothing.
    for (const auto& c : {Case{7, 1024, 7}, Case{-1, 1024, 0}, Case{4, 1100, 4}, Case{4, 1023, -1}})
    {
        SCOPED_TRACE("start " + std::to_string(c.startIndex) + ", size " + std::to_string(c.size));
        MidiCntrState link;
        link.setPluginProgramIndex(c.startIndex);
        auto record = recordBlock(SimulatedProphet12::patternRecord(5, 2));
        record.setSize(static_cast<size_t>(c.size), true);
        const auto bankBefore = link.getProgramBankData();
        const auto editBefore = link.getEditProgram();
        // The events queued by construction are dropped so that only this load's events are
        // checked.
        link.takeEvents();

        // The call goes through the ProgramAccess interface, as a library would make it.
        ProgramAccess& programs = link;
        programs.loadIntoEditProgram(record);

        if (c.expectedIndex < 0)
        {
            EXPECT_EQ(link.getProgramBankData(), bankBefore);
            EXPECT_EQ(link.getEditProgram(), editBefore);
            EXPECT_EQ(link.getPluginProgramIndex(), c.startIndex);
            EXPECT_TRUE(link.takeEvents().isEmpty());
            continue;
        }
        // Only the first 1024 bytes count, so the extra 76 bytes of the 1100-byte case are
        // dropped.
        const juce::MemoryBlock expected(record.getData(), 1024);
        EXPECT_EQ(link.getPluginProgramIndex(), c.expectedIndex);
        EXPECT_EQ(link.getProgramBankSlot(c.expectedIndex), expected);
        EXPECT_EQ(link.getEditProgram(), expected);
        EXPECT_EQ(link.takeEvents(), juce::Array<LinkEvent>({LinkEvent::programLoaded()}));
        auto bankExpected = bankBefore;
        // Only the chosen slot is replaced; slot 4, for example, covers bytes 4096 to 5119 of the
        // bank.
        bankExpected.copyFrom(expected.getData(), c.expectedIndex * 1024, 1024);
        EXPECT_EQ(link.getProgramBankData(), bankExpected) << "only the current host program's slot changes";
    }
}

TEST_F(LinkTest, TheEditProgramAndHostProgramsFollowTheProgramBank)
{
    MidiCntrState link;
    const auto record = recordBlock(SimulatedProphet12::patternRecord(3, 1));
    link.setPluginProgramIndex(7);
    // Applying the current program record writes both slot 7 of the program bank and the edit
    // program.
    link.applyCurrentProgramRecord(record);
    EXPECT_EQ(link.getProgramBankSlot(7), record);
    EXPECT_EQ(link.getEditProgram(), record);

    link.setPluginProgramIndex(-1);
    // With the index at -1, loading takes program 0 and copies its slot into the edit program.
    link.loadPluginProgram();
    EXPECT_EQ(link.getPluginProgramIndex(), 0);
    EXPECT_EQ(link.getEditProgram(), link.getProgramBankSlot(0));

    // Parameter numbers below 1024 and several from 1024 up each read back what was stored; an
    // unstored 2000 reads 0.
    link.storeParameter(8, 99);
    link.storeParameter(1024, 203);
    link.storeParameter(1025, 5);
    link.storeParameter(1027, 6);
    link.storeParameter(1029, 1);
    EXPECT_EQ(link.getParameterValue(8), 99);
    EXPECT_EQ(link.getParameterValue(1024), 203);
    EXPECT_EQ(link.getParameterValue(1025), 5);
    EXPECT_EQ(link.getParameterValue(1027), 6);
    EXPECT_EQ(link.getParameterValue(1029), 1);
    EXPECT_EQ(link.getParameterValue(2000), 0);
    // Storing -1 at parameter 1024 leaves both the current bank and the current program at -1.
    link.storeParameter(1024, -1);
    EXPECT_EQ(link.getCurrentBank(), -1);
    EXPECT_EQ(link.getCurrentProgram(), -1);
}
