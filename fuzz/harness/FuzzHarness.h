#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantle::fuzz
{
// One input path of the plug-in, driven by arbitrary bytes. A harness keeps its objects (a link, a
// processor) between inputs for speed and brings them back to a known state at the start of every
// input, so that an input fails or passes by itself. After each input it checks invariants that must
// hold whatever the bytes were.
class FuzzHarness
{
public:
    virtual ~FuzzHarness() = default;
    virtual void run(const std::uint8_t* data, std::size_t size) = 0;
};

struct SeedInput
{
    juce::String name;
    juce::MemoryBlock bytes;
};

// The names of the harnesses, in a fixed order: midi_input, sysex, file_readers, link_startup,
// state_chunks, host_midi.
juce::StringArray harnessNames();

// A new harness of that name; null for an unknown name. Needs a JUCE message manager on this thread
// and the settings folder pointed somewhere harmless (see prepareFuzzEnvironment).
std::unique_ptr<FuzzHarness> makeHarness(const juce::String& name);

// Starting inputs for a harness, built from the plug-in's own data and writers.
std::vector<SeedInput> makeSeeds(const juce::String& name);

// For the libFuzzer programs: JUCE initialised on this thread, and the application-data folder (so
// every settings file) moved into a fresh temporary folder.
void prepareFuzzEnvironment();
} // namespace vantle::fuzz
