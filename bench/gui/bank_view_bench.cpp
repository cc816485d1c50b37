// The bank view over the MIDI link's mirror: filling its list by category over four full user banks, and
// opening it from the top bar (shown, laid out and painted once).

#include "editor/BankComp.h"
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "midi/MidiCntrState.h"
#include "support/FakeHistory.h"

#include <benchmark/benchmark.h>

namespace
{
// Every slot of the four user banks carries a category, so each category lists many programs.
void fillUserBanks(MidiCntrState& link)
{
    for (int b = 0; b < 4; ++b)
    {
        auto slots = link.getBankData(b);
        slots.setSize(99 * 1024, true);
        auto* bytes = static_cast<juce::uint8*>(slots.getData());
        for (int s = 0; s < 99; ++s)
            bytes[s * 1024 + 426] = static_cast<juce::uint8>((b * 99 + s) % 4);
        link.replaceBank(b, slots);
    }
    link.takeEvents();
}

void BM_BankViewCategoryFill(benchmark::State& state)
{
    MidiCntrState link;
    EditorSession session;
    fillUserBanks(link);
    BankComp view(link, session);
    view.setBoundsAndLayout(0, 54, 1200, 656);
    int category = 0;
    for (auto _ : state)
    {
        view.getGrid().setFilter(StsGrid::categoryMode, category);
        benchmark::DoNotOptimize(view.getGrid().getRowCount());
        category = (category + 1) % 4;
    }
}
BENCHMARK(BM_BankViewCategoryFill)->Unit(benchmark::kMicrosecond);

void BM_OpenBankView(benchmark::State& state)
{
    MidiCntrState link;
    vantle::test::FakeHistory history;
    EditorSession session;
    MainComp main(link.getRoles(), session, nullptr, history, history);
    main.setAboutShown(false, 0);
    juce::Image image(juce::Image::ARGB, main.getWidth(), main.getHeight(), true);
    for (auto _ : state)
    {
        main.command(TopBarCommands::banks);
        juce::Graphics g(image);
        main.getCommands().getBankView().paintEntireComponent(g, false);
        state.PauseTiming();
        main.command(TopBarCommands::banks);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBankView)->Unit(benchmark::kMillisecond);
} // namespace
