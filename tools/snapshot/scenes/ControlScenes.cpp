// Scenes of the parameter controls and the envelope and shape displays: every kind in its states.

#include "SceneRegistry.h"
#include "editor/LinkTouchStrip.h"

#include "midi/MidiCntrState.h"
#include "model/ParDes.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/Check_But.h"
#include "widgets/controls/CorButton.h"
#include "widgets/controls/Envel.h"
#include "widgets/controls/HorScrollClass.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/RateSlider.h"
#include "widgets/controls/ShapeClass.h"
#include "widgets/controls/StsCont.h"
#include "widgets/controls/SwitchLED.h"

namespace
{
// Fills the whole scene in paint before the header bars are drawn, so it shows wherever no widget
// or header covers the panel.
const juce::Colour panelColour{0xFF1A1B1E};
// Fill of every header bar; the title is drawn over it in white.
const juce::Colour headerColour{0xFF6E0A14};

// Holds the left button down on a widget, to show its pressed look.
void holdButtonDown(juce::Component& c, int x, int y)
{
    // The event is in the widget's own unscaled coordinates, with the left button down, click
    // count 1, and the widget as both event component and originator. Only mouseDown is sent and
    // no mouseUp follows, so the widget keeps its pressed look when the scene is captured.
    const juce::Point<float> at{(float)x, (float)y};
    const auto now = juce::Time::getCurrentTime();
    c.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                                 now, at, now, 1, false));
}

// A panel that owns the widgets placed on it and titles its rows.
class ControlScene : public juce::Component
{
public:
    // Design units times the zoom, rounded; for example, 640 x 400 at scale 1.5 gives a 960 x 600
    // scene.
    ControlScene(int designWidth, int designHeight, float s) : scale(s)
    {
        setSize(juce::roundToInt(designWidth * s), juce::roundToInt(designHeight * s));
    }

    // The reference is taken before release() hands the pointer to `owned`, so it stays valid. The
    // widget lives until the scene clears `owned`.
    template <typename T> T& add(std::unique_ptr<T> widget)
    {
        auto& ref = *widget;
        addAndMakeVisible(ref);
        owned.add(widget.release());
        return ref;
    }

    // A widget that keeps its own pixel size: zoomed by a transform, as the editor does.
    template <typename T> T& addZoomed(std::unique_ptr<T> widget, int x, int y)
    {
        // The position is zeroed because placement comes only from the transform. Scaling happens
        // first, then the translation is in scaled units; x = 240 at scale 2 puts the left edge at
        // 480, drawn twice its own size.
        auto& ref = add(std::move(widget));
        ref.setTopLeftPosition(0, 0);
        ref.setTransform(juce::AffineTransform::scale(scale).translated(x * scale, y * scale));
        return ref;
    }

    // Position, size and range are given in design units, like the headers. The shown text comes
    // from ParDes::valueText for the same textKind, so it matches how that parameter formats
    // `value`.
    StsCont& control(int x, int y, int w, int h, int min, int max, int kind, int textKind,
                     const juce::String& label, int value, int knobStyle = 0)
    {
        auto& c = add(std::make_unique<StsCont>(nullptr, 0));
        c.setScale(scale);
        c.setup(0, label, x, y, w, h, min, max, kind, textKind);
        c.setKnobStyle(knobStyle);
        c.setValue(value, ParDes::valueText(textKind, value));
        return c;
    }

    // Only records the title; nothing is drawn until paint, which places it at y * scale, 18
    // design units tall.
    void header(int y, const juce::String& text) { headers.add({y, text}); }

    // Children are painted after this, so widgets placed on a header's band would cover its title.
    void paint(juce::Graphics& g) override
    {
        g.fillAll(panelColour);
        for (const auto& h : headers)
        {
            const auto bar = juce::Rectangle<float>(0.0f, h.y * scale, (float)getWidth(), 18 * scale);
            g.setColour(headerColour);
            g.fillRect(bar);
            g.setColour(juce::Colours::white);
            g.setFont(StsResor::arialFont(13.0f * scale, true));
            g.drawText(h.text, bar, juce::Justification::centred, false);
        }
    }

    // The touch-slider values the strips and the pad show, kept in a MIDI link (its settings folder is the
    // snapshot run's own).
    TouchStrip& strips()
    {
        // The link is created only for scenes that ask for it. The state is made before the
        // LinkTouchStrip because the strip is constructed with a reference to it.
        if (controllerState == nullptr)
        {
            controllerState = std::make_unique<MidiCntrState>();
            touchStrip = std::make_unique<LinkTouchStrip>(*controllerState);
        }
        return *touchStrip;
    }

    // Members are destroyed in reverse order of declaration, so touchStrip and controllerState
    // would otherwise go before `owned`, leaving sliders and pad briefly tied to a deleted link.
    ~ControlScene() override
    {
        owned.clear(); // the widgets go before the link they show
    }

private:
    // One header bar: y is its top edge in design units.
    struct Header
    {
        int y;
        juce::String text;
    };
    // Zoom applied to every design coordinate, header and font in the scene.
    float scale;
    juce::OwnedArray<juce::Component> owned;
    juce::Array<Header> headers;
    std::unique_ptr<MidiCntrState> controllerState;
    std::unique_ptr<LinkTouchStrip> touchStrip;
};
} // namespace

// Four rows, one per knob style, each 100 design units tall with a header and five knobs.
SNAPSHOT_SCENE(controls_knobs, "knob controls in every knob style at minimum, middle and maximum")
{
    auto scene = std::make_unique<ControlScene>(640, 400, scale);
    struct Row
    {
        int style, min, max, textKind;
        const char* label;
    };
    // Each row gives a style, its value range, the text kind used to format values and a label.
    const Row rows[] = {
        {0, 0, 127, 0, "Resonance"},
        {1, 0, 254, ParDes::bipolar127, "Env. Amount"},
        {2, 30, 250, ParDes::bpm, "BPM"},
        {3, 0, 120, ParDes::pitchNote, "Pitch"},
    };
    int y = 0;
    for (const auto& r : rows)
    {
        scene->header(y, "Knob style " + juce::String(r.style));
        // Minimum, rounded-up middle and maximum; 0..127 gives 64 as the middle, and 30..250 gives
        // 140.
        const int values[] = {r.min, (r.min + r.max + 1) / 2, r.max};
        for (int i = 0; i < 3; ++i)
            scene->control(20 + 90 * i, y + 36, 65, 72, r.min, r.max, StsCont::knob, r.textKind, r.label,
                           values[i], r.style);
        // Two more in between, to show the arc moving.
        scene->control(300, y + 36, 65, 72, r.min, r.max, StsCont::knob, r.textKind, r.label,
                       r.min + (r.max - r.min) / 4, r.style);
        // Three quarters of the span from the minimum; 0..254 gives 190 here and 63 for the
        // quarter above, and 0..127 gives 95 and 31.
        scene->control(390, y + 36, 65, 72, r.min, r.max, StsCont::knob, r.textKind, r.label,
                       r.min + (r.max - r.min) * 3 / 4, r.style);
        // Moves the next row's header down 100 design units.
        y += 100;
    }
    return scene;
}

// Three groups under headers at design y 0, 90 and 180; every value lies inside the control's own
// min..max.
SNAPSHOT_SCENE(controls_lists_switches, "list displays, switches off and on, the three-way selector in its "
                                        "three values, lamp buttons off and on")
{
    auto scene = std::make_unique<ControlScene>(640, 330, scale);
    scene->header(0, "List displays");
    scene->control(20, 40, 70, 36, 0, 19, StsCont::listDisplay, ParDes::oscShape, "Shape", 1);
    scene->control(110, 40, 90, 36, 0, 98, StsCont::listDisplay, ParDes::modDestination, "Destination", 66);
    scene->control(220, 40, 90, 36, 0, 3, StsCont::listDisplay, ParDes::glideMode, "Glide Mode", 2);
    scene->control(330, 40, 64, 36, 0, 11, StsCont::listDisplay, ParDes::wave, "Wave L", 0);
    scene->control(420, 40, 90, 36, 0, 24, StsCont::listDisplay, ParDes::pitchBendRange, "P. B. Range Dn", 7);
    scene->control(530, 40, 90, 36, 0, 27, StsCont::listDisplay, ParDes::modSource, "Source", 15);

    scene->header(90, "Switches");
    scene->control(20, 130, 95, 20, 0, 1, StsCont::switchButton, ParDes::onOff, "Sync", 0);
    scene->control(20, 154, 95, 20, 0, 1, StsCont::switchButton, ParDes::onOff, "Key On/Off", 1);
    scene->control(150, 130, 100, 20, 0, 1, StsCont::switchButton, ParDes::onOff, "Glide On/Off", 1);
    scene->control(150, 154, 100, 20, 0, 1, StsCont::switchButton, ParDes::onOff, "Repeat", 0);

    scene->header(180, "Three-way selector (0, 1, 2) and lamp buttons");
    // Three selectors side by side at x 20, 110 and 200, showing values 0, 1 and 2 in turn.
    for (int v = 0; v < 3; ++v)
        scene->control(20 + 90 * v, 226, 64, 30, 0, 2, StsCont::threeWay, ParDes::abMode, "A B Mode", v);
    scene->control(300, 226, 65, 32, 0, 1, StsCont::lampButton, ParDes::onOff, "4 Pole", 0);
    scene->control(380, 226, 65, 32, 0, 1, StsCont::lampButton, ParDes::onOff, "Latch", 1);
    return scene;
}

// Touch sliders and pad share one link from strips(); the remaining widgets are zoomed by
// transform and set straight to their states.
SNAPSHOT_SCENE(controls_small, "touch sliders and pad with values, rate slider, scroll bar, zoom grip, check "
                               "boxes and lamp switches")
{
    auto scene = std::make_unique<ControlScene>(680, 335, scale);
    // Called before the sliders and pad are made, since each is constructed with a reference to
    // the strip.
    auto& strips = scene->strips();
    scene->header(0, "Touch sliders and pad");

    auto& slider1 = scene->add(std::make_unique<P_Slider>(strips, 1));
    slider1.setScale(scale);
    // Multiplying the rectangle scales position and size together; (16, 30, 36, 130) at scale 2
    // becomes (32, 60, 72, 260).
    slider1.setBounds(juce::Rectangle<int>(16, 30, 36, 130) * scale);
    auto& slider2 = scene->add(std::make_unique<P_Slider>(strips, 2));
    slider2.setScale(scale);
    slider2.setBounds(juce::Rectangle<int>(72, 30, 36, 130) * scale);
    slider1.showValues(100, 40);
    slider2.showValues(64, 40);
    auto& pad = scene->add(std::make_unique<P_Pad>(strips));
    pad.setScale(scale);
    pad.setBounds(juce::Rectangle<int>(130, 30, 90, 90) * scale);

    scene->header(170, "Rate slider, scroll bar, zoom grip");
    // Each RateSlider keeps its own pixel size and is zoomed by addZoomed; values differ so the
    // three look distinct.
    auto& rate = scene->addZoomed(std::make_unique<RateSlider>(), 20, 200);
    rate.setValue(250);
    auto& heldRate = scene->addZoomed(std::make_unique<RateSlider>(), 240, 200);
    heldRate.setValue(800);
    holdButtonDown(heldRate, 190, 9); // right arrow held
    auto& leftHeld = scene->addZoomed(std::make_unique<RateSlider>(), 460, 200);
    leftHeld.setValue(1000);
    // The press point is near the widget's left end, the counterpart of the point at 190 on the
    // slider beside it.
    holdButtonDown(leftHeld, 5, 9);
    // Sized and set before the move into addZoomed, because addZoomed sets no size and the pointer
    // is empty after the move.
    auto scroll = std::make_unique<HorScrollClass>();
    scroll->setSize(200, 14);
    scroll->setValue(4);
    scene->addZoomed(std::move(scroll), 20, 234);
    auto& zoom = scene->addZoomed(std::make_unique<CorButton>(), 240, 234);
    zoom.setPercent(150);

    scene->header(260, "Check boxes and lamp switches");
    // The size is set after addZoomed; the transform scales drawing but leaves the component's own
    // size as given.
    auto& off = scene->addZoomed(std::make_unique<Check_But>(), 20, 290);
    off.setSize(120, 15);
    off.setCaption("Clock", 0, 120, 12.0f);
    off.setDrawsCaption(true);
    auto& on = scene->addZoomed(std::make_unique<Check_But>(), 140, 290);
    on.setSize(120, 15);
    on.setCaption("Thru", 0, 120, 12.0f);
    on.setDrawsCaption(true);
    on.setOn(true);
    // Off like the first box but shown pressed through a held mouse button rather than through
    // setOn.
    auto& pressed = scene->addZoomed(std::make_unique<Check_But>(), 20, 310);
    pressed.setSize(120, 15);
    pressed.setCaption("Thru", 0, 120, 12.0f);
    pressed.setDrawsCaption(true);
    holdButtonDown(pressed, 5, 5);
    // Two lamp switches at x 280 and 420, the first off and the second on.
    for (int i = 0; i < 2; ++i)
    {
        auto& lamp = scene->addZoomed(std::make_unique<SwitchLED>(), 280 + 140 * i, 290);
        lamp.setSize(140, 18);
        lamp.setCaption("Use Loaded Data", juce::Colour(0xFFFEFEFE), 10.0f);
        lamp.setOn(i == 1);
    }
    // The pad follows the link's slider values.
    pad.repaint();
    return scene;
}

// Four envelopes in a 2 x 2 grid: i % 2 picks the column and i / 2 the row, so i = 3 lands at
// design (245, 124).
SNAPSHOT_SCENE(controls_envelopes, "envelope displays with several value sets")
{
    auto scene = std::make_unique<ControlScene>(480, 230, scale);
    scene->header(0, "Envelopes");
    // Each inner array gives the four values passed to setValue with indices 0 to 3.
    const int sets[][4] = {{30, 30, 30, 30}, {0, 0, 0, 0}, {10, 50, 80, 30}, {127, 127, 127, 127}};
    for (int i = 0; i < 4; ++i)
    {
        auto& env = scene->add(std::make_unique<Envel>());
        env.setScale(scale);
        env.setBounds(juce::Rectangle<int>(10 + 235 * (i % 2), 24 + 100 * (i / 2), 226, 82) * scale);
        for (int which = 0; which < 4; ++which)
            env.setValue(which, sets[i][which]);
    }
    return scene;
}

// Three rows of 20 icons, 42 design units apart across and 30 down.
SNAPSHOT_SCENE(controls_shapes, "the 20 wave shape icons at shape modulation 0, 64 and 127")
{
    auto scene = std::make_unique<ControlScene>(860, 120, scale);
    scene->header(0, "Shapes 0 to 19, shape modulation 0, 64, 127");
    for (int mod = 0; mod < 3; ++mod)
        for (int shape = 0; shape < 20; ++shape)
        {
            auto& icon = scene->add(std::make_unique<ShapeClass>(0));
            icon.setScale(scale);
            icon.setTopLeftPosition(juce::roundToInt((10 + 42 * shape) * scale),
                                    juce::roundToInt((26 + 30 * mod) * scale));
            icon.setShape(shape);
            // Maps the row index 0, 1, 2 to shape modulation 0, 64 and 127.
            icon.setShapeMod(mod == 0 ? 0 : (mod == 1 ? 64 : 127));
        }
    return scene;
}
