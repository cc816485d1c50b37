#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <memory>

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

TEST_F(Vst2HostTest, EffectTakesAndGivesMidi)
{
    for (const char* capability : {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent"})
        EXPECT_EQ(host->dispatch(effCanDo, 0, 0, const_cast<char*>(capability)), 1) << capability;
}

TEST_F(Vst2HostTest, ProcessesABlockWithoutSound)
{
    host->startProcessing(48000.0f, 256);
    std::vector<float> inL(256, 0.25f), inR(256, -0.25f), outL(256, 1.0f), outR(256, 1.0f);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    host->get()->processReplacing(host->get(), inputs, outputs, 256);
    host->stopProcessing();
    // The plug-in makes no sound of its own; the audio input passes through unchanged.
    EXPECT_FLOAT_EQ(outL[100], 0.25f);
    EXPECT_FLOAT_EQ(outR[100], -0.25f);
}
} // namespace
