// A glissando over all 65 keys of the on-screen keyboard, played with mouse events through a window on
// the display, measured until the last note-off has reached the MIDI output. Key pictures follow later
// from their timers, so the MIDI never waits for painting; the second benchmark adds the painting that
// follows, for comparison. Run under xvfb-run -a.

#include "files/SettingsFiles.h"
#include "midi/EditorSession.h"
#include "midi/MidiCntrState.h"
#include "midi/MidiPortLayer.h"
#include "midi/ui/LinkKeyboardActions.h"
#include "widgets/keyboard/PianoPad.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

#include <atomic>
#include <memory>

namespace
{
// The GUI, a link whose output is a virtual device counting what arrives, and a pad in a window.
class Session
{
public:
    Session()
    {
        // Xvfb has no window manager; Xlib's default handler would end the process on BadAtom.
#if JUCE_LINUX
        if (auto* x11 = dlopen("libX11.so.6", RTLD_LAZY))
        {
            using Handler = int (*)(void*, void*);
            if (auto* setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler")))
                setHandler([](void*, void*) -> int { return 0; });
        }
#endif
        vantle::settings::overrideAppDataFolder(folder.getFile());
        link = std::make_unique<MidiCntrState>();
        link->selectOutputPort(link->getOutputDevices().indexOf(sink.getName()) + 1);
        actions = std::make_unique<LinkKeyboardActions>(*link, session);
        pad = std::make_unique<PianoPad>(*actions);
        window.setSize(1300, 300);
        window.addAndMakeVisible(*pad);
        window.addToDesktop(0);
        window.setVisible(true);
    }
    ~Session()
    {
        window.removeFromDesktop();
    }

    bool isReady() const
    {
        return link->isOutputOpen() && window.getPeer() != nullptr;
    }

    // Down on the first key, one drag event on each following key, up on the last: across the upper
    // zone, where black and white keys alternate, so every one of the 65 keys sounds.
    void glissando()
    {
        auto& overlay = pad->getOverlay();
        auto at = [&](int key)
        {
            const juce::Point<int> p(pad->getKey(key).getHitStartX() + 1, 40);
            return window.getLocalPoint(&overlay, p).toFloat();
        };
        auto* peer = window.getPeer();
        send(peer, at(0), juce::ModifierKeys::leftButtonModifier);
        for (int key = 1; key < pad->getKeyCount(); ++key)
            send(peer, at(key), juce::ModifierKeys::leftButtonModifier);
        send(peer, at(pad->getKeyCount() - 1), 0);
    }

    void waitForMessages(int count)
    {
        while (received.load() < count)
            std::this_thread::yield();
    }

    void pumpPainting(int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
    }

    std::atomic<int> received{0};

private:
    void send(juce::ComponentPeer* peer, juce::Point<float> p, int buttons)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p, juce::ModifierKeys(buttons),
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += 10);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::TemporaryFile folder;
    vantle::VirtualMidiSink sink{"Keyboard bench sink", [this](const juce::MidiMessage&) { ++received; }};
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<LinkKeyboardActions> actions;
    juce::Component window;
    std::unique_ptr<PianoPad> pad;
    juce::int64 time = juce::Time::currentTimeMillis();
};

Session& session()
{
    static Session s;
    return s;
}

// A note-on and a note-off for each of the 65 keys.
constexpr int keysPerGlissando = 65;
constexpr int messagesPerGlissando = 2 * keysPerGlissando;

void BM_KeyboardGlissandoToPort(benchmark::State& state)
{
    auto& s = session();
    if (!s.isReady())
    {
        state.SkipWithError("no output port or window");
        return;
    }
    for (auto _ : state)
    {
        const int before = s.received.load();
        s.glissando();
        s.waitForMessages(before + messagesPerGlissando);
    }
    state.counters["notes/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * keysPerGlissando,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyboardGlissandoToPort)->Unit(benchmark::kMicrosecond);

void BM_KeyboardGlissandoThenPainting(benchmark::State& state)
{
    auto& s = session();
    if (!s.isReady())
    {
        state.SkipWithError("no output port or window");
        return;
    }
    for (auto _ : state)
    {
        const int before = s.received.load();
        s.glissando();
        s.waitForMessages(before + messagesPerGlissando);
        // Long enough for the deferred key repaints (20 and 30 ms) to run and be painted.
        s.pumpPainting(40);
    }
}
BENCHMARK(BM_KeyboardGlissandoThenPainting)->Unit(benchmark::kMillisecond);
} // namespace
