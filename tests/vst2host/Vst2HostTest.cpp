/*
 * Checks the built VST 2 plug-in through Vst2Host: its identity and flags, pin labels, MIDI
 * abilities, audio pass-through, the 624 parameters and their display texts, the 99 programs and
 * their names, bank and program chunks, and program selection through incoming MIDI. SetUp loads a
 * fresh instance for every test and stops the test when loading fails.
 */
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifndef VANTLE_VST2_PLUGIN_PATH
#error "VANTLE_VST2_PLUGIN_PATH must name the built VST 2 plug-in"
#endif

namespace
{
class Vst2HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<Vst2Host>(VANTLE_VST2_PLUGIN_PATH);
        // An ASSERT in SetUp stops the test before its body runs, and the load error is printed
        // with the failure.
        ASSERT_TRUE(host->loaded()) << host->loadError();
    }

    std::unique_ptr<Vst2Host> host;
};

TEST_F(Vst2HostTest, EffectReportsItsIdentity)
{
    AEffect* fx = host->get();
    EXPECT_EQ(fx->magic, 0x56737450) << "magic must read 'VstP'";
    EXPECT_EQ(fx->uniqueID, 0x50316B64) << "unique id must be 'P1kd'";
    EXPECT_EQ(fx->version, 270);
    EXPECT_EQ(fx->numInputs, 2);
    EXPECT_EQ(fx->numOutputs, 2);
    EXPECT_EQ(fx->numPrograms, 99);

    EXPECT_EQ(host->dispatchString(effGetEffectName), "Prophet 12 Kbd Vantle");
    EXPECT_EQ(host->dispatchString(effGetProductString), "Prophet 12 Kbd Vantle");
    EXPECT_EQ(host->dispatchString(effGetVendorString), "Brackwater");
    // The vendor version must equal the version field of the AEffect.
    EXPECT_EQ(host->dispatch(effGetVendorVersion), 270);
    EXPECT_EQ(host->dispatch(effGetPlugCategory), kPlugCategSynth);
}

TEST_F(Vst2HostTest, EffectFlagsDescribeAnInstrumentWithChunksAndEditor)
{
    const int flags = host->get()->flags;
    struct Expected
    {
        int flag;
        const char* what;
    };
    for (const Expected& e : {Expected{effFlagsIsSynth, "synth"}, Expected{effFlagsHasEditor, "editor"},
                              Expected{effFlagsCanReplacing, "in-place processing"},
                              Expected{effFlagsProgramChunks, "programs as chunks"},
                              Expected{effFlagsNoSoundInStop, "no sound in stop"}})
        EXPECT_NE(flags & e.flag, 0) << e.what;
}

// Hosts show these labels on their routing: the two inputs and the two outputs are named "1" and "2".
TEST_F(Vst2HostTest, InputAndOutputPinsAreLabelledOneAndTwo)
{
    for (const int opcode :
         {static_cast<int>(effGetInputProperties), static_cast<int>(effGetOutputProperties)})
        for (int pin = 0; pin < 2; ++pin)
        {
            SCOPED_TRACE(std::to_string(opcode) + " pin " + std::to_string(pin));
            VstPinProperties properties{};
            // ASSERT, so the labels are read only when the plug-in answered 1 for this pin.
            ASSERT_EQ(host->dispatch(opcode, pin, 0, &properties), 1);
            EXPECT_STREQ(properties.label, std::to_string(pin + 1).c_str());
            EXPECT_STREQ(properties.shortLabel, std::to_string(pin + 1).c_str());
        }
    VstPinProperties beyond{};
    // Pin index 2 lies past the two inputs, so the plug-in must answer 0.
    EXPECT_EQ(host->dispatch(effGetInputProperties, 2, 0, &beyond), 0);
}

TEST_F(Vst2HostTest, EffectTakesAndGivesMidi)
{
    for (const char* capability :
         {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent"})
        EXPECT_EQ(host->dispatch(effCanDo, 0, 0, const_cast<char*>(capability)), 1) << capability;
}

TEST_F(Vst2HostTest, ProcessesABlockWithoutSound)
{
    host->startProcessing(48000.0f, 256);
    // Inputs of 0.25 and -0.25 and outputs prefilled with 1.0, so a pass shows the plug-in wrote
    // the input values into the outputs rather than leaving them alone.
    std::vector<float> inL(256, 0.25f), inR(256, -0.25f), outL(256, 1.0f), outR(256, 1.0f);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    host->get()->processReplacing(host->get(), inputs, outputs, 256);
    host->stopProcessing();
    // The plug-in makes no sound of its own; the audio input passes through unchanged.
    EXPECT_FLOAT_EQ(outL[100], 0.25f);
    EXPECT_FLOAT_EQ(outR[100], -0.25f);
}

// ---- parameters

TEST_F(Vst2HostTest, ParametersHaveTheirNames)
{
    // 624 = 310 layer-A parameters + 308 layer-B parameters + the six at 618 to 623.
    ASSERT_EQ(host->get()->numParams, 624);
    std::vector<std::string> names;
    for (int i = 0; i < 624; ++i)
        names.push_back(host->dispatchString(effGetParamName, i));

    struct Case
    {
        int index;
        const char* name;
    };
    for (const Case& c :
         {Case{0, "A Pitch 1"}, Case{8, "A Level 1"}, Case{310, "B Pitch 1"}, Case{617, "B ArpVel 32"},
          Case{618, "Program No."}, Case{619, "Slider 1"}, Case{620, "Slider 2"}, Case{621, "Slider Press"},
          Case{622, "SlidLatch 1"}, Case{623, "SlidLatch 2"}})
        EXPECT_EQ(names[static_cast<size_t>(c.index)], c.name) << c.index;

    // Layer A first, then layer B with the same names in the same order (without split point and A/B mode).
    for (int i = 0; i < 310; ++i)
        ASSERT_EQ(names[static_cast<size_t>(i)].rfind("A ", 0), 0u) << i;
    // Layer B has the 308 names of A without the last two, each with "B " in place of "A ", so "A
    // Pitch 1" at 0 matches "B Pitch 1" at 310.
    for (int i = 0; i < 308; ++i)
        ASSERT_EQ(names[static_cast<size_t>(310 + i)], "B " + names[static_cast<size_t>(i)].substr(2)) << i;
    EXPECT_EQ(names[308], "A Split Point");
    EXPECT_EQ(names[309], "A A B Mode");
    // The set is as large as the list only when no name repeats.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 624u) << "every name is distinct";
}

TEST_F(Vst2HostTest, ParameterTextsShowTheValues)
{
    for (int i = 0; i < 624; ++i)
    {
        const float v = host->getParameter(i);
        ASSERT_GE(v, 0.0f) << i;
        ASSERT_LE(v, 1.0f) << i;
        // Display texts may have up to 24 characters, and no parameter has a unit label.
        ASSERT_LE(host->dispatchString(effGetParamDisplay, i).size(), 24u) << i;
        ASSERT_TRUE(host->dispatchString(effGetParamLabel, i).empty()) << i;
    }
    // Level 1 (maximum 127) shows its value as a number.
    const int level = static_cast<int>(std::lround(host->getParameter(8) * 127.0f));
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 8), std::to_string(level));
    // Program changes are not automated until the user switches that on.
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 618), "Disabled");
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 622), "OFF");
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 619), "0");
}

TEST_F(Vst2HostTest, SetParameterReadsBack)
{
    host->setParameter(8, 0.5f); // 63.5 of 127, halves to even: 64
    // The value reads back as a whole step of 127, not as the 0.5 that was set.
    EXPECT_FLOAT_EQ(host->getParameter(8), 64.0f / 127.0f);
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 8), "64");
    host->setParameter(318, 1.0f); // layer-B Level 1
    EXPECT_FLOAT_EQ(host->getParameter(318), 1.0f);
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 318), "127");
    host->setParameter(622, 1.0f);
    EXPECT_EQ(host->dispatchString(effGetParamDisplay, 622), "ON");

    // Out of range: ignored, and nothing else moves.
    host->setParameter(700, 0.3f);
    host->setParameter(-1, 0.3f);
    EXPECT_FLOAT_EQ(host->getParameter(8), 64.0f / 127.0f);
    // A parameter index past the end reads as 0.
    EXPECT_EQ(host->getParameter(700), 0.0f);
}

// ---- programs

TEST_F(Vst2HostTest, ProgramsHaveNamesAndSwitch)
{
    std::vector<std::string> names;
    for (int i = 0; i < 99; ++i)
    {
        names.push_back(host->dispatchString(effGetProgramNameIndexed, i));
        EXPECT_FALSE(names.back().empty()) << i;
    }
    // The program number goes in value, not in index.
    host->dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(host->dispatch(effGetProgram), 5);
    EXPECT_EQ(host->dispatchString(effGetProgramName), names[5]);

    char newName[] = "Renamed";
    host->dispatch(effSetProgramName, 0, 0, newName);
    // Names are padded with spaces to 16 characters: "Renamed" has 7, followed by 9 spaces. Only
    // the current program, 5, is renamed.
    EXPECT_EQ(host->dispatchString(effGetProgramNameIndexed, 5), "Renamed         ");
    EXPECT_EQ(host->dispatchString(effGetProgramNameIndexed, 4), names[4]);
}

// ---- chunks

TEST_F(Vst2HostTest, BothChunksRoundTripIntoAnotherInstance)
{
    host->dispatch(effSetProgram, 0, 3);
    char name[] = "Saved Sound";
    host->dispatch(effSetProgramName, 0, 0, name);
    host->dispatch(effSetProgram, 0, 6);
    // 20 of 127 on Level 1 of the current sound.
    host->setParameter(8, 20.0f / 127.0f); // an edit to the current sound, not stored in a program

    const auto full = host->getChunk(false);
    // The whole-plug-in chunk is 102430 bytes, and its last byte, at 102429, holds the current
    // program number, 6.
    ASSERT_EQ(full.size(), 102430u);
    EXPECT_EQ(std::memcmp(full.data(), "Prophet12VantleBankVersion100", 29), 0);
    EXPECT_EQ(static_cast<unsigned char>(full[102429]), 6);

    Vst2Host other(VANTLE_VST2_PLUGIN_PATH);
    ASSERT_TRUE(other.loaded()) << other.loadError();
    // A second instance must take over names, current program and the unsaved edit from the chunk.
    other.setChunk(full, false);
    EXPECT_EQ(other.dispatchString(effGetProgramNameIndexed, 3), "Saved Sound     ");
    EXPECT_EQ(other.dispatch(effGetProgram), 6);
    EXPECT_FLOAT_EQ(other.getParameter(8), 20.0f / 127.0f) << "the edit program comes back too";

    const auto program = host->getChunk(true);
    // The current-program chunk is 1057 bytes and starts with its own header text.
    ASSERT_EQ(program.size(), 1057u);
    EXPECT_EQ(std::memcmp(program.data(), "Prophet12VantleSettingsVersion100", 33), 0);
    other.dispatch(effSetProgram, 0, 1);
    other.setChunk(program, true);
    EXPECT_FLOAT_EQ(other.getParameter(8), 20.0f / 127.0f);
    // Read back from the other instance, the program chunk must match byte for byte.
    EXPECT_EQ(other.getChunk(true), program);

    // A truncated chunk is not applied.
    std::vector<char> cut(full.begin(), full.begin() + 1000);
    // The first 1000 bytes of the bank are rejected as a whole, so program 3 keeps the name
    // restored earlier.
    other.setChunk(cut, false);
    EXPECT_EQ(other.dispatchString(effGetProgramNameIndexed, 3), "Saved Sound     ");
}

// ---- processing with MIDI

TEST_F(Vst2HostTest, HostBankSelectAndProgramChangeSetProgramNumber)
{
    host->startProcessing(48000.0f, 512);
    // An empty block runs first, so the MIDI arrives in a later block.
    host->processBlock(512);
    // Control Change 32 = 1 and Program Change 4 on channel 1: program 1 * 99 + 4 = 103.
    host->processBlock(512, {{0, {0xB0, 32, 1}}, {10, {0xC0, 4, 0}}});
    // Bank 1 and program 4 give program number 103, which the parameter reports as 103 out of 791.
    EXPECT_FLOAT_EQ(host->getParameter(618), 103.0f / 791.0f);
    host->processBlock(512, {{0, {0xC0, 7, 0}}});
    // Bank 1 is still held from the earlier block, so Program Change 7 gives 1 * 99 + 7 = 106.
    EXPECT_FLOAT_EQ(host->getParameter(618), 106.0f / 791.0f);
    host->stopProcessing();
}

TEST_F(Vst2HostTest, HostMidiDoesNotComeBackAndTransportIsHarmless)
{
    host->provideTime = true;
    host->timeInfo.sampleRate = 48000.0;
    host->timeInfo.tempo = 120.0;
    host->timeInfo.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid;
    host->startProcessing(48000.0f, 256);
    for (int b = 0; b < 20; ++b)
    {
        // At 120 beats per minute and 48000 Hz, one beat lasts 24000 samples, so block b starts at
        // beat b * 256 / 24000.
        host->timeInfo.ppqPos = b * 256 / 24000.0;
        host->timeInfo.samplePos = b * 256.0;
        host->processBlock(256, {{5, {0x90, 60, 100}}, {20, {0x80, 60, 0}}});
        // The host's note-on and note-off must not be echoed back as MIDI output.
        EXPECT_TRUE(host->midiOutput.empty()) << b;
    }
    host->timeInfo.tempo = 0.0;
    // This block with tempo 0 has no expectation: the test only needs it to finish.
    host->processBlock(256);
    host->stopProcessing();
}
} // namespace
