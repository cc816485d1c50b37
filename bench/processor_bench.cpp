// The plug-in processor: one audio block with the clock running, the host's display-rate text poll of
// every parameter, and creating and destroying an instance.

#include "midi/MidiPortLayer.h"
#include "midi/UndoCapture.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The processor reads and writes its settings and data files in the user's application-data folder:
// point HOME (APPDATA on Windows) at a folder of this run's own before anything runs, and remove it
// at the end.
struct BenchHome
{
    BenchHome()
    {
        namespace fs = std::filesystem;
        folder =
            fs::temp_directory_path() / ("vantle-bench-home-" + std::to_string(juce::Random().nextInt64()));
        fs::create_directories(folder);
#if defined(_WIN32)
        _putenv_s("APPDATA", folder.string().c_str());
        _putenv_s("USERPROFILE", folder.string().c_str());
#else
        setenv("HOME", folder.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
#endif
    }
    ~BenchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};
const BenchHome benchHome;

juce::ScopedJuceInitialiser_GUI& juceInit()
{
    static juce::ScopedJuceInitialiser_GUI init;
    return init;
}

// The baseline: a processor whose processBlock does nothing.
class EmptyProcessor final : public juce::AudioProcessor
{
public:
    EmptyProcessor()
        : juce::AudioProcessor(BusesProperties()
                                   .withInput("Input", juce::AudioChannelSet::stereo(), true)
                                   .withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
    }
    const juce::String getName() const override { return "Empty"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

// A host transport that plays on by one block per call.
class PlayingTransport final : public juce::AudioPlayHead
{
public:
    PlayingTransport()
    {
        info.setBpm(120.0);
        info.setIsPlaying(true);
        info.setPpqPosition(0.0);
        info.setTimeInSamples(0);
    }
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    void advance(int n, double rate)
    {
        info.setPpqPosition(*info.getPpqPosition() + 2.0 * n / rate);
        info.setTimeInSamples(*info.getTimeInSamples() + n);
    }
    PositionInfo info;
};

constexpr double benchRate = 48000.0;
constexpr int benchBlock = 512;

void runBlocks(benchmark::State& state, juce::AudioProcessor& processor)
{
    PlayingTransport transport;
    processor.setPlayHead(&transport);
    processor.setRateAndBufferSizeDetails(benchRate, benchBlock);
    processor.prepareToPlay(benchRate, benchBlock);
    juce::AudioBuffer<float> buffer(2, benchBlock);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.ensureSize(2048);
    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock(buffer, midi);
        transport.advance(benchBlock, benchRate);
        benchmark::DoNotOptimize(midi.data.getRawDataPointer());
    }
    processor.releaseResources();
    processor.setPlayHead(nullptr);
}

// One 512-sample block at 48 kHz, transport playing, clock on, MIDI Out open (clock messages go to a
// virtual device that drops them).
void BM_ProcessBlock_ClockRunning(benchmark::State& state)
{
    juceInit();
    vantle::VirtualMidiSink sink("Vantle bench synth", [](const juce::MidiMessage&) {});
    VantleAudioProcessor processor;
    processor.getLink().selectOutputPort(processor.getLink().getOutputDevices().indexOf(sink.getName()) + 1);
    processor.getLink().setClockOn(true);
    if (!processor.getLink().isOutputOpen())
    {
        state.SkipWithError("virtual MIDI Out device did not open");
        return;
    }
    runBlocks(state, processor);
    processor.getLink().selectOutputPort(0);
}
BENCHMARK(BM_ProcessBlock_ClockRunning);

// The same host calls into a processor that does nothing: the baseline for the one above.
void BM_ProcessBlock_EmptyProcessor(benchmark::State& state)
{
    juceInit();
    EmptyProcessor processor;
    runBlocks(state, processor);
}
BENCHMARK(BM_ProcessBlock_EmptyProcessor);

// A host's display poll: the text of every one of the 624 parameters.
void BM_GetParameterText_All624(benchmark::State& state)
{
    juceInit();
    VantleAudioProcessor processor;
    processor.getLink().setProgramChangeWithAutomation(true);
    for (auto _ : state)
        for (int i = 0; i < VantleAudioProcessor::numHostParameters; ++i)
            benchmark::DoNotOptimize(processor.getParameterText(i));
}
BENCHMARK(BM_GetParameterText_All624)->Unit(benchmark::kMicrosecond);

// The same poll the way JUCE's VST 2 wrapper makes it, through the parameter objects.
void BM_ParameterObjectText_All624(benchmark::State& state)
{
    juceInit();
    VantleAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    for (auto _ : state)
        for (auto* p : parameters)
            benchmark::DoNotOptimize(p->getCurrentValueAsText());
}
BENCHMARK(BM_ParameterObjectText_All624)->Unit(benchmark::kMicrosecond);

// Creating and destroying an instance once the settings and data files exist (the first instance,
// made before timing starts, writes them).
void BM_CreateDestroyProcessor(benchmark::State& state)
{
    juceInit();
    std::make_unique<VantleAudioProcessor>().reset();
    for (auto _ : state)
    {
        auto processor = std::make_unique<VantleAudioProcessor>();
        benchmark::DoNotOptimize(processor.get());
        processor.reset();
    }
}
BENCHMARK(BM_CreateDestroyProcessor)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// A knob drag's value through the processor's edit entry, the undo history recording it on the way
// (the history's gesture is open, so each value only updates it). The port is closed: this is the
// entry's own work, not the MIDI driver's.
void BM_EditEntryDragValueRecorded(benchmark::State& state)
{
    juceInit();
    VantleAudioProcessor processor;
    constexpr int level1 = 8;
    processor.applyEdit({level1, 10, Edit::Origin::editor, Edit::Phase::begin});
    int value = 10;
    for (auto _ : state)
    {
        value = value == 100 ? 11 : value + 1;
        processor.applyEdit({level1, value, Edit::Origin::editor, Edit::Phase::change});
    }
    processor.applyEdit({level1, value, Edit::Origin::editor, Edit::Phase::end});
    benchmark::DoNotOptimize(processor.getUndoControl().canUndo());
}
BENCHMARK(BM_EditEntryDragValueRecorded);

// Taking back a program load (1024 bytes back into the edit program and one edit-buffer dump sent to
// an open port), then carrying it out again; the time is per step taken.
void BM_UndoProgramLoadWithDump(benchmark::State& state)
{
    juceInit();
    vantle::VirtualMidiSink sink("Vantle bench undo synth", [](const juce::MidiMessage&) {});
    VantleAudioProcessor processor;
    auto& link = processor.getLink();
    link.selectOutputPort(link.getOutputDevices().indexOf(sink.getName()) + 1);
    auto& undo = processor.getUndoControl();
    juce::MemoryBlock other(static_cast<size_t>(MidiCntrState::recordSize), true);
    other.fillWith(42);
    UndoCapture step(undo, link, UndoAction::loadProgram);
    step.editProgram();
    link.storeProgram(false, 0, 0, other);
    step.push();
    for (auto _ : state)
    {
        undo.undo();
        undo.redo();
        link.takeEvents();
    }
    state.SetItemsProcessed(2 * state.iterations());
    link.selectOutputPort(0);
}
BENCHMARK(BM_UndoProgramLoadWithDump)->Unit(benchmark::kMicrosecond);
} // namespace
