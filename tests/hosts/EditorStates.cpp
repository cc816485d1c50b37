#include "EditorStates.h"
#include "Watchdog.h"
#include "files/SettingsFiles.h"
#include "midi/sim/SimulatedDevice.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

namespace editortest
{
namespace
{
constexpr int repetitions = 5;

// Editor coordinates at zoom 1.0 (the editor opens at its default size in a fresh settings folder).
namespace Spot
{
constexpr int topBarX = 267;
constexpr int commandY = 11;
inline int command(int index) // BANKS FILE EDIT MIDI SEND RECV WRITE
{
    return topBarX + 46 * index + 23;
}
constexpr int banks = 0, file = 1, midi = 3, write = 6;
constexpr int libraryButtonX = 24, libraryButtonY = 22;
constexpr int programNumberX = 70, programNumberY = 12; // the program display's location
constexpr int setupScanX = 727, setupScanY = 168, setupGlobalsX = 727, setupGlobalsY = 208;
constexpr int bankViewFileX = 237, bankViewFileY = 83, bankViewMidiX = 315, bankViewMidiY = 83;
// The write dialog's program display: a press on the name opens the rename box.
constexpr int writeDialogNameX = 240, writeDialogNameY = 104;
// Page 1: the "Fine" knob of layer A's oscillator 2, its value text under it.
constexpr int fineKnobX = 100, fineKnobY = 175;
constexpr int fineKnobAreaX = 70, fineKnobAreaY = 145, fineKnobAreaWidth = 60, fineKnobAreaHeight = 75;
// In the library window (1000 x 620): its LIBRARY page tab and that page's ADD CURRENT button.
constexpr int libraryWindowWidth = 1000, libraryWindowHeight = 620;
constexpr int libraryTabX = 180, libraryTabY = 38, addCurrentX = 930, addCurrentY = 384;
// The keyboard panel: only its title strip shows under the panel (its last 20 pixels); dragged up by it,
// its keys come into view. Measured from the editor's bottom edge.
constexpr int keyboardStripFromBottom = 10, keyboardRaise = 160;
constexpr int keyX = 420, keyFromBottom = 30;
} // namespace Spot

// The mean brightness (0..255) of a part of the screen.
double meanLevel(HostWindow& window, int x, int y, int w, int h)
{
    const auto pixels = window.grab(x, y, w, h);
    if (pixels.empty())
        return -1.0;
    double sum = 0.0;
    for (const auto p : pixels)
        sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum / (3.0 * static_cast<double>(pixels.size()));
}

// Each run starts as the editor's first opening: the given ports, the default layout.
void prepareSettings(Ports ports)
{
#if defined(_WIN32)
    // The plug-in is a library with a settings code of its own, which the test program's override does
    // not reach: it reads the folder the shell names, which the test main's APPDATA does not move (under
    // Wine, the user of the throw-away prefix). The files it reads are written there.
    vantle::settings::overrideAppDataFolder(
        juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory));
#endif
    vantle::settings::getGeometryFile().deleteFile();
    vantle::settings::PortSettings settings;
    if (ports != Ports::none)
        settings.outputName = vantle::sim::SimulatedDevice::name;
    if (ports == Ports::simulatedSynth)
        settings.inputName = vantle::sim::SimulatedDevice::name;
    const auto file = vantle::settings::getPortsFile();
    file.getParentDirectory().createDirectory();
    const auto bytes = vantle::settings::buildPortSettingsFile(settings);
    file.replaceWithData(bytes.getData(), bytes.getSize());
}

void dismissSplash(Session& s)
{
    s.window->click(600, 300);
    s.host->idle(150);
}

bool clickCommand(Session& s, int index)
{
    s.window->click(Spot::command(index), Spot::commandY);
    s.host->idle(250);
    return true;
}

bool opensAWindow(Session& s, int x, int y)
{
    const int before = s.window->countTopLevelWindows();
    s.window->click(x, y);
    s.host->idle(300);
    return s.window->countTopLevelWindows() > before;
}

bool menuOpens(Session& s, int index)
{
    return opensAWindow(s, Spot::command(index), Spot::commandY);
}

bool openLibraryWindow(Session& s)
{
    return opensAWindow(s, Spot::libraryButtonX, Spot::libraryButtonY);
}

// Dim overlays (message box, progress, About panel, dialogs) darken what they cover.
bool darkensThePanel(Session& s, const std::function<void()>& action)
{
    const double before = meanLevel(*s.window, 300, 80, 600, 300);
    action();
    const double after = meanLevel(*s.window, 300, 80, 600, 300);
    return after >= 0.0 && after < before - 1.0;
}

// Whether the action changes what shows in a part of the screen.
bool changesTheArea(Session& s, HostWindow::Bounds area, const std::function<void()>& action)
{
    const auto before = s.window->grab(area.x, area.y, area.width, area.height);
    action();
    const auto after = s.window->grab(area.x, area.y, area.width, area.height);
    return !after.empty() && after != before;
}

// Pages and panels that open over the sections (bank view, write dialog, MIDI setup) change what shows.
bool changesThePanel(Session& s, const std::function<void()>& action)
{
    return changesTheArea(s, {300, 80, 600, 300}, action);
}

// Opens MIDI setup and clicks one of its buttons (GLOBALS, SCAN), which opens a panel over it.
bool clickInMidiSetup(Session& s, int x, int y)
{
    dismissSplash(s);
    clickCommand(s, Spot::midi);
    return changesThePanel(s,
                           [&]
                           {
                               s.window->click(x, y);
                               s.host->idle(250);
                           });
}

// BANKS, the bank view's MIDI menu, "Receive All User Banks"; then waits.
bool startReceivingTheUserBanks(Session& s, int waitMs)
{
    dismissSplash(s);
    clickCommand(s, Spot::banks);
    if (!opensAWindow(s, Spot::bankViewMidiX, Spot::bankViewMidiY))
        return false;
    s.window->press(HostWindow::Key::down);
    s.window->press(HostWindow::Key::down);
    s.window->press(HostWindow::Key::enter);
    s.host->idle(waitMs);
    return true;
}

} // namespace

const std::vector<State>& editorStates()
{
    static const std::vector<State> states = {
        {"Splash", [](Session&) { return true; }},
        {"NothingOpen",
         [](Session& s)
         {
             dismissSplash(s);
             return true;
         }},
        {"MessageBoxOfWriteWithoutPort",
         [](Session& s)
         {
             dismissSplash(s);
             return darkensThePanel(s, [&] { clickCommand(s, Spot::write); });
         }},
        {"FileMenu",
         [](Session& s)
         {
             dismissSplash(s);
             return menuOpens(s, Spot::file);
         }},
        {"AboutPanel",
         [](Session& s)
         {
             dismissSplash(s);
             if (!menuOpens(s, Spot::file))
                 return false;
             return darkensThePanel(s,
                                    [&]
                                    {
                                        for (int i = 0; i < 3; ++i)
                                            s.window->press(HostWindow::Key::down);
                                        s.window->press(HostWindow::Key::enter);
                                        s.host->idle(250);
                                    });
         }},
        {"FileDialog",
         [](Session& s)
         {
             dismissSplash(s);
             if (!menuOpens(s, Spot::file))
                 return false;
             return changesThePanel(s,
                                    [&]
                                    {
                                        s.window->press(HostWindow::Key::down);
                                        s.window->press(HostWindow::Key::enter);
                                        s.host->idle(400);
                                    });
         }},
        {"BankView",
         [](Session& s)
         {
             dismissSplash(s);
             return changesThePanel(s, [&] { clickCommand(s, Spot::banks); });
         }},
        {"MidiSetup",
         [](Session& s)
         {
             dismissSplash(s);
             return changesThePanel(s, [&] { clickCommand(s, Spot::midi); });
         }},
        {"LibraryWindow",
         [](Session& s)
         {
             dismissSplash(s);
             return openLibraryWindow(s);
         }},
        {"LibraryWindowWithTheAddQuestion",
         [](Session& s)
         {
             dismissSplash(s);
             if (!openLibraryWindow(s))
                 return false;
             const auto library =
                 s.window->findTopLevelWindow(Spot::libraryWindowWidth, Spot::libraryWindowHeight);
             if (library.width == 0)
                 return false;
             s.window->click(library.x + Spot::libraryTabX, library.y + Spot::libraryTabY);
             s.host->idle(200);
             return changesTheArea(s, library,
                                   [&]
                                   {
                                       s.window->click(library.x + Spot::addCurrentX,
                                                       library.y + Spot::addCurrentY);
                                       s.host->idle(300);
                                   });
         }},
        {"MidiSetupWithGlobals",
         [](Session& s) { return clickInMidiSetup(s, Spot::setupGlobalsX, Spot::setupGlobalsY); }},
        {"MidiSetupWithTheScan",
         [](Session& s) { return clickInMidiSetup(s, Spot::setupScanX, Spot::setupScanY); }},
        {"ProgramMenu",
         [](Session& s)
         {
             dismissSplash(s);
             return opensAWindow(s, Spot::programNumberX, Spot::programNumberY);
         }},
        {"BankViewFileMenu",
         [](Session& s)
         {
             dismissSplash(s);
             clickCommand(s, Spot::banks);
             return opensAWindow(s, Spot::bankViewFileX, Spot::bankViewFileY);
         }},
        {"WriteDialog",
         [](Session& s)
         {
             dismissSplash(s);
             return changesThePanel(s, [&] { clickCommand(s, Spot::write); });
         },
         Ports::simulatedSynth},
        {"WriteDialogWithItsRenameBox",
         [](Session& s)
         {
             dismissSplash(s);
             clickCommand(s, Spot::write);
             const auto before = s.window->grab(Spot::writeDialogNameX, 80, 200, 40);
             s.window->click(Spot::writeDialogNameX, Spot::writeDialogNameY);
             s.host->idle(200);
             s.window->typeText("abc");
             s.host->idle(100);
             return s.window->grab(Spot::writeDialogNameX, 80, 200, 40) != before;
         },
         Ports::simulatedSynth},
        {"ProgressOverlayOfABankReceive",
         [](Session& s) { return darkensThePanel(s, [&] { startReceivingTheUserBanks(s, 600); }); },
         Ports::simulatedSynth},
        // No answer comes back: after the reply timeout the overlay shows RETRY.
        {"ProgressOverlayWithRetry", [](Session& s) { return startReceivingTheUserBanks(s, 3600); },
         Ports::simulatedSynthOutOnly},
        {"KnobHeldMidDrag",
         [](Session& s)
         {
             dismissSplash(s);
             return changesTheArea(s,
                                   {Spot::fineKnobAreaX, Spot::fineKnobAreaY, Spot::fineKnobAreaWidth,
                                    Spot::fineKnobAreaHeight},
                                   [&]
                                   {
                                       s.window->mouseDown(Spot::fineKnobX, Spot::fineKnobY);
                                       s.host->idle(50);
                                       s.window->mouseMove(Spot::fineKnobX, Spot::fineKnobY - 35);
                                       s.host->idle(100);
                                   });
         }},
        {"KeyHeldOnTheKeyboard",
         [](Session& s)
         {
             dismissSplash(s);
             // The keys come into view as the user drags the keyboard panel up by its title strip.
             const int bottom = s.host->editorHeight();
             const int stripY = bottom - Spot::keyboardStripFromBottom;
             s.window->mouseDown(Spot::keyX, stripY);
             s.host->idle(50);
             for (int step = 1; step <= 4; ++step)
             {
                 s.window->mouseMove(Spot::keyX, stripY - Spot::keyboardRaise * step / 4);
                 s.host->idle(50);
             }
             s.window->mouseUp(Spot::keyX, stripY - Spot::keyboardRaise);
             s.host->idle(150);
             // A key held down takes on its played tint.
             const int keyY = bottom - Spot::keyFromBottom;
             return changesTheArea(s, {Spot::keyX - 10, keyY - 10, 20, 20},
                                   [&]
                                   {
                                       s.window->mouseDown(Spot::keyX, keyY);
                                       s.host->idle(100);
                                   });
         }},
    };
    return states;
}

std::string stateName(const ::testing::TestParamInfo<State>& info)
{
    return info.param.name;
}

void PrintTo(const State& state, std::ostream* out)
{
    *out << state.name;
}

void closeTheEditorAndThePluginIn(const State& state, const HostFactory& makeHost)
{
    Watchdog watchdog(60);
    int reached = 0;
    for (int run = 0; run < repetitions; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        Session s;
        prepareSettings(state.ports);
        watchdog.at("loading");
        s.host = makeHost();
        ASSERT_TRUE(s.host->loaded()) << s.host->loadError();
        s.window = std::make_unique<HostWindow>(1200, 800);
        if (!s.window->valid())
            GTEST_SKIP() << "no window system to open the editor in";
        const int windowsBefore = s.window->countTopLevelWindows(); // the host's window among them
        watchdog.at("opening the editor");
        ASSERT_TRUE(s.host->openEditor(*s.window));
        s.host->idle(300);

        watchdog.at(std::string("driving into ") + state.name);
        if (state.drive(s))
            ++reached;

        // As hosts do: close the editor, destroy its window, delete the plug-in, all at once.
        watchdog.at("closing the editor");
        s.host->closeEditor();
        s.window->destroy();
        watchdog.at("deleting the plug-in");
        s.host.reset();
        // The user lets go of whatever was held.
        s.window = std::make_unique<HostWindow>(10, 10);
        s.window->mouseUp(1100, 1000);
        // Nothing of the plug-in stays on the screen: no menu, window or dialog outlives it. (This
        // small window stands where the host's was.)
        int windowsAfter = s.window->countTopLevelWindows();
        for (int wait = 0; wait < 20 && windowsAfter != windowsBefore; ++wait)
        {
            s.window->pumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            windowsAfter = s.window->countTopLevelWindows();
        }
        EXPECT_EQ(windowsAfter, windowsBefore) << "a window of the plug-in is left on the screen";
        s.window.reset();
    }
    prepareSettings(Ports::none); // later test programs find no port chosen
    EXPECT_EQ(reached, repetitions) << "the editor did not reach the state every time";
}

void openASecondEditorRightAfterTheFirst(const HostFactory& makeHost)
{
    Watchdog watchdog(60);
    for (int run = 0; run < repetitions; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto host = makeHost();
        ASSERT_TRUE(host->loaded()) << host->loadError();
        auto window = std::make_unique<HostWindow>(1200, 800);
        if (!window->valid())
            GTEST_SKIP() << "no window system to open the editor in";
        watchdog.at("opening the first editor");
        ASSERT_TRUE(host->openEditor(*window));
        host->idle(200);
        window->click(Spot::command(Spot::write), Spot::commandY); // message box up
        host->idle(100);
        host->closeEditor();
        window->destroy();
        watchdog.at("opening the second editor");
        window = std::make_unique<HostWindow>(1200, 800);
        ASSERT_TRUE(host->openEditor(*window));
        host->idle(200);
        window->click(600, 300);
        host->idle(100);
        host->closeEditor();
        window->destroy();
        watchdog.at("deleting the plug-in");
    }
}

// (Under Wine, JUCE waits for a vertical blank that never comes before it paints; the editor must see to
// its own repaints there, or the picture stays as it was when the editor opened.)
void dragAKnobAndCompareItsPicture(const HostFactory& makeHost)
{
    Watchdog watchdog(60);
    Session s;
    s.host = makeHost();
    ASSERT_TRUE(s.host->loaded()) << s.host->loadError();
    s.window = std::make_unique<HostWindow>(1200, 800);
    if (!s.window->valid())
        GTEST_SKIP() << "no window system to open the editor in";
    watchdog.at("opening the editor");
    ASSERT_TRUE(s.host->openEditor(*s.window));
    s.host->idle(300);
    dismissSplash(s);
    s.host->idle(150);

    watchdog.at("dragging the knob");
    const auto grabKnob = [&]
    {
        return s.window->grab(Spot::fineKnobAreaX, Spot::fineKnobAreaY, Spot::fineKnobAreaWidth,
                              Spot::fineKnobAreaHeight);
    };
    const auto before = grabKnob();
    ASSERT_FALSE(before.empty()) << "the screen cannot be read";
    const auto changesBefore = s.host->parameterChangesReported();
    s.window->mouseDown(Spot::fineKnobX, Spot::fineKnobY);
    s.host->idle(50);
    for (int step = 1; step <= 4; ++step)
    {
        s.window->mouseMove(Spot::fineKnobX, Spot::fineKnobY - 10 * step);
        s.host->idle(50);
    }
    s.window->mouseUp(Spot::fineKnobX, Spot::fineKnobY - 40);
    s.host->idle(300);
    const auto after = grabKnob();

    // The drag reached the knob (its parameter moved), so an unchanged picture is the painting's fault.
    EXPECT_GT(s.host->parameterChangesReported(), changesBefore) << "the drag did not reach the knob";
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    // The pointer and the value text together redraw some 3 % of the area; noise between grabs is none.
    EXPECT_GT(changed, before.size() / 50) << "the knob's picture did not change after the drag";

    watchdog.at("closing the editor");
    s.host->closeEditor();
    s.window->destroy();
    watchdog.at("deleting the plug-in");
    s.host.reset();
}
} // namespace editortest
