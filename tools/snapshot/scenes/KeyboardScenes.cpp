// Scenes of the on-screen keyboard panel, its small controls and the split-point keyboards.

#include "SceneRegistry.h"

#include "files/SettingsFiles.h"
#include "midi/EditorSession.h"
#include "midi/MidiCntrState.h"
#include "midi/ui/LinkKeyboardActions.h"
#include "widgets/keyboard/KeyBrd.h"
#include "widgets/keyboard/KeyboardPlay.h"
#include "widgets/keyboard/ZoneKeyClass.h"
#include "widgets/keyboard/ZoneKeyClassB.h"

namespace
{
// Fills every LinkedScene behind its widgets.
const juce::Colour panelColour{0xFF111214};

// A scene that owns a MIDI link (no ports open) for the widgets it shows. The link keeps its settings
// in a temporary folder, never in the user's.
class LinkedScene : public juce::Component
{
public:
    // The TemporaryFile is static, so all scenes in one run share one folder. The override comes
    // before the link is built so the link's settings use that folder. Actions are made last
    // because they take the link and session by reference.
    LinkedScene()
    {
        static const juce::TemporaryFile folder;
        vantle::settings::overrideAppDataFolder(folder.getFile());
        link = std::make_unique<MidiCntrState>();
        actions = std::make_unique<LinkKeyboardActions>(*link, session);
    }
    // Widgets from make() have no other owner, so they are deleted here. This runs in the
    // destructor body, before the link and actions members go.
    ~LinkedScene() override { deleteAllChildren(); }
    void paint(juce::Graphics& g) override { g.fillAll(panelColour); }

    // Forwards the arguments to the widget's constructor and adds it as a visible child owned by
    // the scene.
    template <typename Widget, typename... Args> Widget& make(Args&&... args)
    {
        auto* w = new Widget(std::forward<Args>(args)...);
        addAndMakeVisible(w);
        return *w;
    }

    // Public so the scene functions can hand the actions to widgets they create.
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<LinkKeyboardActions> actions;
};

// The keyboard panel built for `scale`, with the given octave and velocity in the controller state.
std::unique_ptr<juce::Component> keyboardPanel(float scale, int octave, int velocity,
                                               std::initializer_list<int> keysDown, float pitch,
                                               float modulation, const juce::String& status,
                                               const juce::String& playStatus)
{
    // Octave and velocity are set through the actions before the KeyBrd is built, so the panel
    // shows them from the start.
    auto scene = std::make_unique<LinkedScene>();
    vantle::keyboardPlay::setOctave(*scene->actions, octave);
    vantle::keyboardPlay::setVelocity(*scene->actions, velocity);
    auto& keyboard = scene->make<KeyBrd>(*scene->actions);
    keyboard.setScale(scale, 0, KeyBrd::designWidth, KeyBrd::designHeight);
    // The scene takes the size the keyboard got from setScale.
    scene->setSize(keyboard.getWidth(), keyboard.getHeight());
    for (int key : keysDown)
        keyboard.getPad().getKey(key).press(140);
    keyboard.getPitchWheel().setValue(pitch, false);
    keyboard.getModulationWheel().setValue(modulation, false);
    keyboard.setStatusText(status);
    // An empty playStatus leaves the key-play status untouched.
    if (playStatus.isNotEmpty())
        keyboard.getKeyPlay().showStatus(playStatus);
    return scene;
}
} // namespace

SNAPSHOT_SCENE(keyboard_panel, "keyboard panel: a chord and a black key down, pitch bent up, some modulation")
{
    return keyboardPanel(scale, 2, 100, {0, 4, 7, 13, 30}, 100.0f, 40.0f, "Prophet 12 ON-LINE",
                         "Play Chn: 1 Key: C3 Vel: 100");
}

SNAPSHOT_SCENE(keyboard_panel_extremes,
               "keyboard panel: velocity by position, top octave, pitch wheel down, modulation full")
{
    return keyboardPanel(scale, 6, 3, {64, 63, 54}, 0.0f, 127.0f, "OFF-LINE", "Octave 1");
}

SNAPSHOT_SCENE(keyboard_velocity, "velocity selector at 0, 5, 64, 100 and 127")
{
    // Five velocity bars, 80 design units apart. The final x, 10 + 5 x 80 = 410, sets the scene
    // width.
    auto scene = std::make_unique<LinkedScene>();
    const int values[] = {0, 5, 64, 100, 127};
    float x = 10.0f;
    for (int v : values)
    {
        auto& bar = scene->make<VelIndClass>(*scene->actions);
        bar.setScale(scale);
        bar.setVelocity(v);
        bar.setTopLeftPosition(juce::Point<float>(x * scale, 10.0f * scale).toInt());
        x += 80.0f;
    }
    scene->setSize(static_cast<int>(x * scale), static_cast<int>(140 * scale));
    return scene;
}

SNAPSHOT_SCENE(keyboard_first_notes, "octave chooser with each first-note window (0, 12 ... 72), at 1.4 x")
{
    auto scene = std::make_unique<LinkedScene>();
    // The choosers are drawn at 1.4 times the zoom, while their positions use the plain zoom.
    const float s = 1.4f * scale;
    for (int i = 0; i <= 6; ++i)
    {
        auto& octave = scene->make<OctaveKeyClass>(*scene->actions);
        octave.setScale(s);
        octave.setFirstNote(12 * i);
        octave.setTopLeftPosition(
            juce::Point<float>(10.0f * scale, (10.0f + 32.0f * static_cast<float>(i)) * scale).toInt());
    }
    // Width is the chooser's 269 units at 1.4 plus 20 margin, about 396.6 before the zoom. Height
    // fits seven rows 32 apart after a 10 margin.
    scene->setSize(static_cast<int>((269 * 1.4f + 20) * scale), static_cast<int>((10 + 32 * 7) * scale));
    return scene;
}

SNAPSHOT_SCENE(zone_keys, "split zone display: split at C4 shading above (side 0) and below (side 1), at E2")
{
    auto scene = std::make_unique<LinkedScene>();
    // Pairs of split note and side: both sides at note 60, then both at note 28.
    const std::pair<int, int> cases[] = {{60, 0}, {60, 1}, {28, 0}, {28, 1}};
    float y = 10.0f;
    for (const auto& [split, side] : cases)
    {
        auto& zone = scene->make<ZoneKeyClass>();
        zone.setScale(scale);
        zone.setSplitNote(split);
        zone.setSide(side);
        zone.setTopLeftPosition(juce::Point<float>(10.0f * scale, y * scale).toInt());
        y += 28.0f;
    }
    // y has grown to 10 + 4 x 28 = 122 by now, so the height fits all four displays.
    scene->setSize(static_cast<int>(290 * scale), static_cast<int>(y * scale));
    return scene;
}

SNAPSHOT_SCENE(zone_keys_b, "split-point keyboard with the split at C4 and at G1")
{
    auto scene = std::make_unique<LinkedScene>();
    float y = 10.0f;
    for (int split : {60, 31})
    {
        auto& zone = scene->make<ZoneKeyClassB>();
        zone.setScale(scale);
        zone.setSplitNote(split);
        zone.setTopLeftPosition(juce::Point<float>(10.0f * scale, y * scale).toInt());
        y += 46.0f;
    }
    // After two keyboards y is 10 + 2 x 46 = 102, which becomes the scene height.
    scene->setSize(static_cast<int>(525 * scale), static_cast<int>(y * scale));
    return scene;
}
