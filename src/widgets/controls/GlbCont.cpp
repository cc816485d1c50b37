/*
 * Draws and edits one entry of the global settings table, chosen at construction by index; the
 * entry supplies position, size, look, caption and range. Every read goes through the shared
 * access object. Every accepted edit, whether from the mouse, the wheel, the menu or assistive
 * technology, goes through setValue(), which clamps, stores through setSetting() and repaints.
 * paint() and the mouse handlers branch on the look: a list opens a popup menu on release, a
 * switch toggles on press, and a knob follows drags.
 */
#include "widgets/controls/GlbCont.h"

#include "widgets/art/MenuLook.h"
#include "widgets/art/StsResor.h"

#include <cmath>

namespace
{
constexpr juce::uint32 valueTextColour = 0xFFB6FFFD;
constexpr juce::uint32 switchGlowColour = 0x33814141;
constexpr int switchWidth = 20, switchHeight = 12;
constexpr int knobCellSize = 56, knobDrawSize = 50;

// Multiplies a design rectangle by the scale, so all drawing is laid out in unscaled design
// pixels.
juce::Rectangle<float> scaled(float x, float y, float w, float h, float s)
{
    return {x * s, y * s, w * s, h * s};
}
} // namespace

// The index is clamped into the table before it is looked up, so an out-of-range index uses the
// first or last entry.
GlbCont::GlbCont(GlobalSettingAccess& settingsToUse, int settingIndex)
    : settings(settingsToUse), index(juce::jlimit(0, GlobalSettings::count - 1, settingIndex)),
      setting(GlobalSettings::table[static_cast<size_t>(index)]), maxValue(setting.maxValue)
{
    setTitle(juce::String(setting.caption.data(), setting.caption.size()));
    setWantsKeyboardFocus(false);
    setBounds(setting.x, setting.y, setting.w, setting.h);
}

int GlbCont::getValue() const
{
    // Casting to juce::int8 first sign-extends, so a stored byte 0xFF reads as -1 rather than 255.
    return static_cast<int>(static_cast<juce::int8>(settings.storedByte(index)));
}

void GlbCont::setValue(int v)
{
    const int limited = juce::jlimit(minValue, maxValue, v);
    // Comparing after clamping means a drag or wheel movement past either end stores and repaints
    // nothing.
    if (limited == getValue())
        return;
    settings.setSetting(index, limited);
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

juce::String GlbCont::getValueText() const
{
    return GlobalSettings::valueText(index, getValue());
}

void GlbCont::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    // Bounds are recomputed from the table's design rectangle each time, so repeated scaling never
    // compounds; for example, x 100 at scale 1.25 gives 125.
    setBounds(juce::roundToInt(static_cast<float>(setting.x) * scale),
              juce::roundToInt(static_cast<float>(setting.y) * scale),
              juce::roundToInt(static_cast<float>(setting.w) * scale),
              juce::roundToInt(static_cast<float>(setting.h) * scale));
    repaint();
}

int GlbCont::knobFrameFor(int value, int knobMax)
{
    // A range of zero or less would divide by zero, so it shows the first frame.
    if (knobMax <= 0)
        return 0;
    // Example with knobMax 127: step ≈ 2.283; value 64 gives (290 − 63 × 2.283) / 5.35 ≈ 27.3, so
    // frame 27; value 127 gives 290 / 5.35 ≈ 54.2, so 54; value 0 gives 0.
    const double step = 290.0 / knobMax;
    const double frame = (290.0 - (knobMax - value) * step) / 5.35;
    // The strip holds frames 0..54 (the top of a range shows 54); values outside the range stay on the
    // strip's first or last frame instead of drawing past it.
    return juce::jlimit(0, vantle::globalKnobStripFrames - 1, static_cast<int>(std::lround(frame)));
}

juce::PopupMenu GlbCont::buildChoiceMenu(int settingIndex, int maxValue)
{
    juce::PopupMenu menu;
    for (int v = 0; v <= maxValue; ++v)
    {
        const auto text = GlobalSettings::valueText(settingIndex, v);
        // Values whose text is empty get no item, so the menu ids can have gaps.
        if (text.isNotEmpty())
            menu.addItem(v + 1, text);
    }
    return menu;
}

void GlbCont::openChoiceMenu()
{
    auto menu = buildChoiceMenu(index, maxValue);
    // With a chooser set, the menu is resolved synchronously and nothing is shown.
    if (menuChooser)
        return menuChosen(menuChooser(menu));
    // The look-and-feel is captured by shared pointer in the callback, so it lives until the
    // asynchronous menu closes; the SafePointer drops the result if this control was deleted in
    // the meantime.
    std::shared_ptr<juce::LookAndFeel_V4> look = makeMenuLook();
    menu.setLookAndFeel(look.get());
    juce::Component::SafePointer<GlbCont> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this),
                       [self, look](int chosen)
                       {
                           if (self != nullptr)
                               self->menuChosen(chosen);
                       });
}

void GlbCont::menuChosen(int chosen)
{
    // 0: dismissed.
    if (chosen > 0)
        setValue(chosen - 1);
}

// ---- mouse

void GlbCont::mouseDown(const juce::MouseEvent& e)
{
    downX = e.x;
    downY = e.y;
    switch (setting.look)
    {
    case GlobalSettings::Look::list:
        menuPressed = true;
        break;
    case GlobalSettings::Look::toggle:
        // Zero becomes 1 and any nonzero value becomes 0.
        setValue(getValue() == 0 ? 1 : 0);
        break;
    case GlobalSettings::Look::knob:
        dragging = true;
        // The value at the press is the base for the whole drag, so each drag event sets an
        // absolute value rather than adding to the last one.
        dragStartValue = getValue();
        break;
    }
}

void GlbCont::mouseDrag(const juce::MouseEvent& e)
{
    if (setting.look != GlobalSettings::Look::knob || !dragging)
        return;
    // Narrow ranges move one step per 15 pixels ("Coarse": a semitone), wide ones one per 2 pixels.
    const int step = maxValue < 30 ? 15 : 2;
    // Moving right and moving up both increase the value. Example with step 2: 10 right and 6 up
    // from 40 gives 10/2 + 40 + 6/2 = 48. Each axis is divided separately and truncates toward
    // zero.
    setValue((e.x - downX) / step + dragStartValue - (e.y - downY) / step);
}

void GlbCont::mouseUp(const juce::MouseEvent&)
{
    // Decided before the flags are cleared: the menu opens on release, and only after a press on a
    // list control.
    const bool openMenu = setting.look == GlobalSettings::Look::list && menuPressed;
    dragging = false;
    menuPressed = false;
    if (openMenu)
        openChoiceMenu();
}

void GlbCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the sign of deltaY counts, so each wheel event moves one step, and this happens for
    // every look, lists and switches included.
    if (wheel.deltaY > 0.0f)
        setValue(getValue() + 1);
    else if (wheel.deltaY < 0.0f)
        setValue(getValue() - 1);
}

// ---- drawing

void GlbCont::paint(juce::Graphics& g)
{
    switch (setting.look)
    {
    case GlobalSettings::Look::list:
        paintList(g);
        break;
    case GlobalSettings::Look::toggle:
        paintSwitch(g);
        break;
    case GlobalSettings::Look::knob:
        paintKnob(g);
        break;
    }
}

void GlbCont::paintList(juce::Graphics& g)
{
    const auto s = scale;
    const auto w = static_cast<float>(setting.w);
    // The shared picture store is acquired for each paint call here rather than held as a member.
    juce::SharedResourcePointer<StsResor> pictures;
    // The 200-wide strip is drawn at full size, the 14-wide end cap at the right end of the
    // control's width, and the gloss is stretched across the full width.
    pictures->drawPicture(g, vantle::PictureId::listStrip, {0, 0, 200, 18}, scaled(0, 0, 200, 18, s));
    pictures->drawPicture(g, vantle::PictureId::listEndCap, {0, 0, 14, 18}, scaled(w - 14, 0, 14, 18, s));
    pictures->drawPicture(g, vantle::PictureId::listGloss, {0, 0, 100, 17}, scaled(0, 0, w, 18, s));
    g.setFont(StsResor::arialFont(12.0f * s));
    g.setColour(juce::Colour(valueTextColour));
    g.drawText(getValueText(), scaled(0, 0, w, 20, s), juce::Justification::centred, true);
}

void GlbCont::paintSwitch(juce::Graphics& g)
{
    const auto s = scale;
    // Only exactly 1 shows as on; any other nonzero value draws the off frame.
    const bool on = getValue() == 1;
    juce::SharedResourcePointer<StsResor> pictures;
    pictures->drawPicture(g, vantle::PictureId::switchStrip, {on ? 20 : 0, 0, switchWidth, switchHeight},
                          {4.0f, 4.0f, switchWidth * s, switchHeight * s});
    if (on)
    {
        g.setColour(juce::Colour(switchGlowColour));
        g.fillEllipse(scaled(0, 0, 28, 20, s));
    }
}

void GlbCont::paintKnob(juce::Graphics& g)
{
    const auto s = scale;
    const auto w = static_cast<float>(setting.w);
    const auto h = static_cast<float>(setting.h);
    const int frame = knobFrameFor(getValue(), maxValue);
    juce::SharedResourcePointer<StsResor> pictures;
    // The frame's source x comes from StsResor::globalKnobStripX, and the 56-pixel cell is shrunk
    // to 50 pixels, starting 15 design pixels left of the control's centre.
    pictures->drawPicture(g, vantle::PictureId::globalKnobStrip,
                          {StsResor::globalKnobStripX(frame), 0, knobCellSize, knobCellSize},
                          scaled(w / 2 - 15, 0, knobDrawSize, knobDrawSize, s));
    g.setColour(juce::Colours::white);
    g.setFont(StsResor::arialFont(11.0f * s));
    // The value text and then the title are centred in rectangles shifted down by 9 and 26 design
    // pixels.
    g.drawText(getValueText(), scaled(0, 9, w, h, s), juce::Justification::centred, true);
    g.setFont(StsResor::arialFont(12.0f * s));
    g.drawText(getTitle(), scaled(0, 26, w, h, s), juce::Justification::centred, true);
}

// ---- accessibility

namespace
{
class GlobalValueAccess : public juce::AccessibilityValueInterface
{
public:
    explicit GlobalValueAccess(GlbCont& c) : control(c) {}
    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return control.getValue(); }
    juce::String getCurrentValueAsString() const override { return control.getValueText(); }
    // Assistive values are rounded and go through setValue(), so they are clamped just like mouse
    // edits.
    void setValue(double v) override { control.setValue(juce::roundToInt(v)); }
    void setValueAsString(const juce::String& text) override
    {
        // The incoming text is trimmed and compared with each value's text in turn; text that
        // matches none changes nothing.
        for (int v = control.getMinValue(); v <= control.getMaxValue(); ++v)
            if (GlobalSettings::valueText(control.getIndex(), v) == text.trim())
            {
                control.setValue(v);
                return;
            }
    }
    AccessibleValueRange getRange() const override
    {
        return {{static_cast<double>(control.getMinValue()), static_cast<double>(control.getMaxValue())},
                1.0};
    }

private:
    GlbCont& control;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> GlbCont::createAccessibilityHandler()
{
    // Lists appear as combo boxes, switches as toggle buttons and knobs as sliders; a knob gets no
    // action and is driven only through the value interface.
    const auto role = setting.look == GlobalSettings::Look::list     ? juce::AccessibilityRole::comboBox
                      : setting.look == GlobalSettings::Look::toggle ? juce::AccessibilityRole::toggleButton
                                                                     : juce::AccessibilityRole::slider;
    juce::AccessibilityActions actions;
    if (setting.look == GlobalSettings::Look::list)
        actions.addAction(juce::AccessibilityActionType::showMenu, [this] { openChoiceMenu(); });
    else if (setting.look == GlobalSettings::Look::toggle)
        actions.addAction(juce::AccessibilityActionType::toggle,
                          [this] { setValue(getValue() == 0 ? 1 : 0); });
    return std::make_unique<juce::AccessibilityHandler>(
        *this, role, std::move(actions),
        juce::AccessibilityHandler::Interfaces{std::make_unique<GlobalValueAccess>(*this)});
}
