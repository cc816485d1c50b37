// The MIDI link: a full receive of all eight banks against a simulated synthesizer that answers at once,
// the input callback's cost per incoming NRPN and per program dump, and creating the link from existing
// settings and data files.

#include "files/SettingsFiles.h"
#include "midi/MidiCntrState.h"
#include "support/SimulatedSynth.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
// The link reads and writes files in the user's application-data folder: make sure HOME points at a
// folder of this run's own (another benchmark file may already have done so) before the first link.
void useBenchHome()
{
    static const bool done = []
    {
        const char* home = std::getenv("HOME");
        if (home == nullptr || std::string(home).find("vantle-bench-home") == std::string::npos)
        {
            namespace fs = std::filesystem;
            static const auto folder =
                fs::temp_directory_path() /
                ("vantle-bench-home-midi-" + std::to_string(juce::Random().nextInt64()));
            fs::create_directories(folder);
#if defined(_WIN32)
            _putenv_s("APPDATA", folder.string().c_str());
#else
            setenv("HOME", folder.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
#endif
            std::atexit(
                []
                {
                    std::error_code ignored;
                    std::filesystem::remove_all(folder, ignored);
                });
        }
        return true;
    }();
    juce::ignoreUnused(done);
}

bool waitForEvent(MidiCntrState& link, const LinkEvent& event, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (link.takeEvents().contains(event))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

juce::MemoryBlock programDump(int bank, int program)
{
    juce::MemoryOutputStream m;
    for (int b : {0xF0, 0x01, 0x2A, 0x02, bank, program})
        m.writeByte(static_cast<char>(b));
    const auto packed = vantle::test::SimulatedProphet12::pack(
        vantle::test::SimulatedProphet12::patternRecord(bank, program));
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(0xF7));
    return m.getMemoryBlock();
}

// 792 requests and dumps over the virtual ports; the simulator answers each request at once.
void BM_ReceiveAllEightBanks(benchmark::State& state)
{
    useBenchHome();
    vantle::test::SimulatedProphet12 synth("Vantle Bench Synth");
    MidiCntrState link;
    link.selectInputPort(link.getInputDevices().indexOf(synth.getName()) + 1);
    link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
    for (auto _ : state)
    {
        link.takeEvents();
        link.startBankReceive(TransferMode::receiveAllBanks, 0);
        if (!waitForEvent(link, LinkEvent::bankReceiveDone(), 60000))
        {
            state.SkipWithError("the receive did not finish");
            break;
        }
    }
    state.counters["programs"] = 792;
    state.counters["time_per_program_us"] = benchmark::Counter(
        792.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ReceiveAllEightBanks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The input callback for the last controller of an NRPN (the three before it only store a byte).
void BM_IncomingNrpn(benchmark::State& state)
{
    useBenchHome();
    MidiCntrState link;
    const auto header = {juce::MidiMessage::controllerEvent(1, 99, 0),
                         juce::MidiMessage::controllerEvent(1, 98, 2),
                         juce::MidiMessage::controllerEvent(1, 6, 0)};
    for (const auto& m : header)
        link.handleIncomingMidiMessage(nullptr, m);
    const auto fine = juce::MidiMessage::controllerEvent(1, 38, 100);
    int n = 0;
    for (auto _ : state)
    {
        link.handleIncomingMidiMessage(nullptr, fine);
        if (++n == 1000)
        {
            state.PauseTiming();
            link.takeIncomingNrpns();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_IncomingNrpn);

// The input callback for one whole program dump arriving while idle: unpack, store in the mirror, make it
// the edit program, post two events.
void BM_IncomingProgramDump(benchmark::State& state)
{
    useBenchHome();
    MidiCntrState link;
    const auto dump = programDump(5, 17);
    const juce::MidiMessage message(dump.getData(), static_cast<int>(dump.getSize()));
    int n = 0;
    for (auto _ : state)
    {
        link.handleIncomingMidiMessage(nullptr, message);
        if (++n == 1000)
        {
            state.PauseTiming();
            link.takeEvents();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_IncomingProgramDump);

// Creating the link when its settings, port and bank data files exist (the usual start).
void BM_CreateLinkFromFiles(benchmark::State& state)
{
    useBenchHome();
    {
        MidiCntrState first; // writes every file on its way out
    }
    for (auto _ : state)
    {
        auto link = std::make_unique<MidiCntrState>();
        benchmark::DoNotOptimize(link.get());
        state.PauseTiming();
        link.reset(); // saving on the way out is not part of the start
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateLinkFromFiles)->Unit(benchmark::kMillisecond);
} // namespace
