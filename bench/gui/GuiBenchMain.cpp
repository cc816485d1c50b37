// Main of the painting benchmarks: JUCE's GUI is set up once (fonts, image cache, the Arial look)
// before any benchmark runs.

#include "widgets/art/ArialLook.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ArialLook look;
    look.installAsDefault();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
