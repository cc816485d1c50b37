// Scenes of the MIDI setup panel (ports open and closed, the global settings panel with a received global
// dump) over the editor, and of the device scan panel in its three states. Each scene builds its own link
// (the settings of the HOME it runs with); open ports are in-process virtual devices of the scene.

#include "SceneRegistry.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "midi/MidiCntrState.h"
#include "midi/MidiPortLayer.h"
#include "midi/NoUndo.h"
#include "midi/ui/MIDI_scan.h"

#include <vector>

namespace
{
const juce::String deviceName{"Prophet 12 (virtual port)"};

// A global dump as the synthesizer sends it: tuning, channel, clock, the MIDI settings and the pedals.
std::vector<juce::uint8> sampleGlobalDump()
{
    const int values[] = {14, 57, 0, 1, 1, 0, 1, 1, 1, 2, 3, 1, 0, 2, 1, 0, 2, 3, 1, 1, 2, 0, 0, 1, 0, 8};
    std::vector<juce::uint8> dump{0xF0, 0x01, 0x2A, 0x0F};
    for (int v : values)
        dump.push_back(static_cast<juce::uint8>(v));
    dump.push_back(0xF7);
    return dump;
}

class SetupScene : public juce::Component
{
public:
    explicit SetupScene(bool withPorts)
    {
        if (withPorts)
        {
            source = std::make_unique<vantle::VirtualMidiSource>(deviceName);
            sink = std::make_unique<vantle::VirtualMidiSink>(deviceName, [](const juce::MidiMessage&) {});
        }
        link = std::make_unique<MidiCntrState>();
        session.setOpenedBefore(true);
        if (withPorts)
        {
            link->selectInputPort(link->getInputDevices().indexOf(deviceName) + 1);
            link->selectOutputPort(link->getOutputDevices().indexOf(deviceName) + 1);
        }
        else
        {
            link->selectInputPort(0);
            link->selectOutputPort(0);
        }
        main = std::make_unique<MainComp>(link->getRoles(), session, nullptr, NoUndo::shared(),
                                          NoUndo::shared());
        main->setSize(1200, 730);
        main->setAboutShown(false, 0);
        addAndMakeVisible(*main);
        setSize(main->getWidth(), main->getHeight());
        main->getMidiSetup().setSetupShown(true);
        main->drainEvents();
        if (withPorts)
            main->handleEvent(LinkEvent::globalsArrived());
    }
    ~SetupScene() override
    {
        main.reset();
        link.reset();
    }

    MainComp& editor() { return *main; }
    MidiCntrState& state() { return *link; }

private:
    std::unique_ptr<vantle::VirtualMidiSource> source;
    std::unique_ptr<vantle::VirtualMidiSink> sink;
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<MainComp> main;
};

// The scan panel alone on a dark backdrop, with a link of its own.
class ScanScene : public juce::Component
{
public:
    ScanScene()
    {
        link = std::make_unique<MidiCntrState>();
        link->selectOutputPort(0);
        scan = std::make_unique<MIDI_scan>(*link);
        scan->setTopLeftPosition(20, 20);
        addAndMakeVisible(*scan);
        setSize(MIDI_scan::panelWidth + 40, 170);
    }
    ~ScanScene() override
    {
        scan.reset();
        link.reset();
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFF2A2F33)); }

    MIDI_scan& panel() { return *scan; }
    MidiCntrState& state() { return *link; }

private:
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<MIDI_scan> scan;
};
} // namespace

SNAPSHOT_SCENE(midi_setup_ports_open, "MIDI setup panel over the editor, both ports open, on line")
{
    return std::make_unique<SetupScene>(true);
}

SNAPSHOT_SCENE(midi_setup_ports_closed, "MIDI setup panel over the editor, no port chosen")
{
    return std::make_unique<SetupScene>(false);
}

SNAPSHOT_SCENE(midi_setup_globals, "MIDI setup panel with the global settings panel after a global dump")
{
    auto scene = std::make_unique<SetupScene>(true);
    auto* setup = scene->editor().getMidiSetup().getSetupPanel();
    setup->toggleGlobalsPanel();
    const auto dump = sampleGlobalDump();
    scene->state().dispatchSysex(dump.data(), static_cast<int>(dump.size()));
    scene->editor().drainEvents();
    return scene;
}

SNAPSHOT_SCENE(midi_scan_scanning, "device scan panel while it asks the synthesizer")
{
    auto scene = std::make_unique<ScanScene>();
    scene->panel().startScan();
    scene->panel().stopTimer();
    return scene;
}

SNAPSHOT_SCENE(midi_scan_not_connected, "device scan panel when no synthesizer answered")
{
    auto scene = std::make_unique<ScanScene>();
    scene->panel().startScan();
    scene->panel().stopTimer();
    while (!scene->panel().isNotConnected())
        scene->panel().step();
    return scene;
}

SNAPSHOT_SCENE(midi_scan_warnings, "device scan panel warning about three global settings")
{
    auto scene = std::make_unique<ScanScene>();
    scene->panel().startScan();
    scene->panel().stopTimer();
    // Parameters sent as CC, received as CC only, MIDI controllers off.
    std::vector<juce::uint8> dump{0xF0, 0x01, 0x2A, 0x0F, 12, 50, 0, 0, 0, 1, 2, 0, 0xF7};
    scene->state().dispatchSysex(dump.data(), static_cast<int>(dump.size()));
    scene->panel().step();
    return scene;
}
