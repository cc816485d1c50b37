/*
 * Shows one parameter as one of several display kinds and turns mouse, wheel, menu and
 * screen-reader input into edits for its owner. setup fixes the parameter, caption, design
 * rectangle, range and kinds; setScale and setDesignPosition place it at design coordinates times
 * the scale. Input goes through request, requestGestureValue and endGesture to the owner's
 * applyEdit. The shown value changes only when the owner calls setValue, which updates the knob
 * frame or fader position and the value text. Repaints can be held as pending until
 * setImmediateRepaint(true).
 */
#include "widgets/controls/StsCont.h"

#include "model/ParDes.h"
#include "widgets/art/ChangeMark.h"
#include "widgets/art/MenuLook.h"
#include "widgets/art/StsResor.h"

#include <cmath>

namespace
{
constexpr juce::uint32 valueTextColour = 0xFFB6FFFD;
constexpr juce::uint32 switchGlowColour = 0x33814141;
constexpr int switchWidth = 20, switchHeight = 12;
// Texts that mark values a menu never offers.
const juce::String notOffered{"*/*"};

// Turns a design rectangle into component pixels: (32, 0, 20, 12) at scale 1.5 gives (48, 0, 30,
// 18).
juce::Rectangle<float> scaled(float x, float y, float w, float h, float s)
{
    return {x * s, y * s, w * s, h * s};
}

} // namespace

//==================================================================================================
// What a screen reader sees: the caption as title, the value text as value, and a value that can be
// set as a number or as one of the control's value texts.
class StsCont::ValueAccess : public juce::AccessibilityValueInterface
{
public:
    explicit ValueAccess(StsCont& c) : control(c) {}

    bool isReadOnly() const override { return false; }
    // currentValue is 0 after setup even when minValue is higher, so the report is raised to
    // minValue; a 1..16 control not yet given a value reports 1.
    double getCurrentValue() const override { return juce::jmax(control.minValue, control.currentValue); }
    juce::String getCurrentValueAsString() const override { return control.valueText; }

    // Rounds, then sends a step edit; request clamps it and drops a value equal to the one shown.
    void setValue(double newValue) override { control.requestValue(juce::roundToInt(newValue)); }

    void setValueAsString(const juce::String& text) override
    {
        // Value texts win over numbers: each value in the range is tried in order, and the first
        // whose trimmed text equals the trimmed input is sent.
        const auto wanted = text.trim();
        for (int v = control.minValue; v <= control.maxValue; ++v)
            if (ParDes::valueText(control.textKind, v).trim() == wanted && wanted.isNotEmpty())
            {
                control.requestValue(v);
                return;
            }
        // Only when no text matches is the input read as an integer, and only if it holds nothing
        // but digits and minus signs.
        if (wanted.containsOnly("-0123456789") && wanted.isNotEmpty())
            control.requestValue(wanted.getIntValue());
    }

    AccessibleValueRange getRange() const override
    {
        // A control whose range is a single value reports no range.
        if (control.maxValue <= control.minValue)
            return {};
        return {{static_cast<double>(control.minValue), static_cast<double>(control.maxValue)}, 1.0};
    }

private:
    StsCont& control;
};

//==================================================================================================
StsCont::StsCont(CableListener* ownerToUse, int layerShown) : owner(ownerToUse), layer(layerShown)
{
    // Fonts exist at scale 1 before setup or setScale, so paint always has them.
    makeFonts();
    setWantsKeyboardFocus(false);
}

// A drag cut short by the panel going away must not leave the host's gesture open.
StsCont::~StsCont()
{
    endGesture();
}

void StsCont::setup(int newParamId, const juce::String& newLabel, int x, int y, int w, int h, int newMin,
                    int newMax, int newDisplayKind, int newTextKind)
{
    paramId = newParamId;
    label = newLabel;
    minValue = newMin;
    // A maximum below the minimum is raised to it, so every jlimit has a valid range.
    maxValue = juce::jmax(newMin, newMax);
    displayKind = newDisplayKind;
    textKind = newTextKind;
    // The shown value is reset to 0 with no text; awaitingFirstValue lets the next setValue
    // through even when it is 0.
    currentValue = 0;
    awaitingFirstValue = true;
    designX = x;
    // The control sits 16 design pixels above the given y, and setDesignPosition applies the same
    // offset.
    designY = y - 16;
    designW = juce::jmax(0, w);
    designH = juce::jmax(0, h);
    fitValueText();

    if (displayKind == knob)
        knobFrame = 0;
    else if (displayKind == fader)
    {
        // A range narrower than the fader's 61 positions still moves one value per position.
        faderStep = juce::jmax(1, (maxValue - minValue) / 61);
        // The start position matches the minimum, as setValue would give it: a 0..127 fader has
        // step 127 / 61 = 2 and position 127 / 2 + 1 = 64.
        faderPos = (maxValue - minValue) / faderStep + 1;
    }
    else if (displayKind == dragOnly)
        knobFrame = 2;

    setTitle(label);
    placeAtScale();
    invalidateAccessibilityHandler(); // the kind decides the role
}

void StsCont::setDesignPosition(int x, int y)
{
    designX = x;
    designY = y - 16;
    placeAtScale();
}

void StsCont::setScale(float newScale)
{
    // A zero or negative scale falls back to 1; fonts are remade because their size follows the
    // scale.
    scale = newScale > 0.0f ? newScale : 1.0f;
    makeFonts();
    placeAtScale();
    repaint();
}

// Made once per scale: a page repaints 160 controls, and a font made per paint costs more than its text.
void StsCont::makeFonts()
{
    captionFont = StsResor::arialFont(12.0f * scale);
    smallFont = StsResor::arialFont(11.0f * scale);
    // The value box depends on the caption font's width, so it is refitted whenever the fonts
    // change.
    fitValueText();
}

// A list display's value is centred on the whole strip; a text long enough to run into the end cap's
// arrow is centred on the part left of the cap instead.
void StsCont::fitValueText()
{
    constexpr float capWidth = 14.0f;
    const auto w = static_cast<float>(designW);
    const float textWidth = captionFont.getStringWidthFloat(valueText) / scale;
    // The centred text ends at (w + textWidth) / 2, with the width in design pixels after the
    // division above. With w = 200, a 170-wide text ends at 185 and keeps the whole strip; a
    // 180-wide text ends at 190, past the cap at 186, and gets a 186-wide box.
    valueBoxWidth = (w + textWidth) / 2.0f > w - capWidth ? w - capWidth : w;
}

void StsCont::placeAtScale()
{
    setBounds(juce::roundToInt(static_cast<float>(designX) * scale),
              juce::roundToInt(static_cast<float>(designY) * scale),
              juce::roundToInt(static_cast<float>(designW) * scale),
              juce::roundToInt(static_cast<float>(designH) * scale));
}

//==================================================================================================
void StsCont::requestValue(int value)
{
    // A one-off edit, as from a click, wheel, menu or screen reader.
    request(value, Edit::Phase::step);
}

void StsCont::requestGestureValue(int value)
{
    // The first edit a drag actually sends opens the gesture, later ones continue it, and
    // endGesture closes it.
    request(value, gestureOpen ? Edit::Phase::change : Edit::Phase::begin);
}

void StsCont::request(int value, Edit::Phase phase)
{
    value = juce::jlimit(minValue, maxValue, value);
    // Remembered even when nothing is sent, so a gesture's end carries the last value the mouse
    // asked for.
    requestedValue = value;
    // No edit for the value already shown or without an owner; a begin skipped this way leaves the
    // gesture closed, so the next differing value opens it.
    if (value == currentValue || owner == nullptr)
        return;
    if (phase == Edit::Phase::begin)
        gestureOpen = true;
    owner->applyEdit({getParameterIndex(), value, Edit::Origin::editor, phase});
}

void StsCont::endGesture()
{
    // An end is sent only after a begin was sent.
    if (!gestureOpen)
        return;
    gestureOpen = false;
    if (owner != nullptr)
        owner->applyEdit({getParameterIndex(), requestedValue, Edit::Origin::editor, Edit::Phase::end});
}

int StsCont::knobFrameFor(int value, int minValue, int maxValue)
{
    const int range = maxValue - minValue;
    if (range <= 0)
        return 0;
    // This reduces to 60 * (value - minValue) / range: for 0..127 and value 64, (300 - 63 * 300 /
    // 127) / 5 = 30.24, frame 30. An empty range gives frame 0.
    const double frame = (300.0 - (range - (value - minValue)) * (300.0 / static_cast<double>(range))) / 5.0;
    // nearbyint rounds halfway cases to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(juce::jlimit(0.0, 60.0, frame)));
}

void StsCont::setValue(int value, const juce::String& text)
{
    value = juce::jlimit(minValue, maxValue, value);
    // The 0 that setup shows has no text yet, so the owner's first value is always taken.
    if (value == currentValue && !awaitingFirstValue)
        return;
    awaitingFirstValue = false;
    currentValue = value;
    // The fader counts from the top: maxValue is position 1, and value 0 on a 0..127 fader with
    // step 2 is position 64.
    if (displayKind == knob)
        knobFrame = knobFrameFor(value, minValue, maxValue);
    else if (displayKind == fader)
        faderPos = (maxValue - value) / faderStep + 1;
    valueText = text;
    // Only the list display centres its value in valueBoxWidth, so only it refits for new text.
    if (displayKind == listDisplay)
        fitValueText();
    valueShown();
}

void StsCont::valueShown()
{
    // Repaints now or marks a repaint pending, then tells screen readers the value changed.
    repaintSoon();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void StsCont::repaintSoon()
{
    // While immediate repaints are off, the request is only remembered for
    // setImmediateRepaint(true).
    if (immediateRepaint)
        repaint();
    else
        repaintPending = true;
}

void StsCont::setChanged(bool isChanged)
{
    // Setting the state it already has asks for no repaint.
    if (isChanged == changed)
        return;
    // Only the dot's own pixels change (the area is worked out as while marked).
    changed = true;
    const auto area = getChangeMarkArea();
    changed = isChanged;
    if (immediateRepaint)
        repaint(area.getSmallestIntegerContainer().expanded(1));
    else
        repaintPending = true;
}

// The caption box in design pixels for the kinds whose paint draws a caption; other kinds get an
// empty box, which also means no change mark.
juce::Rectangle<float> StsCont::captionBox() const
{
    const auto w = static_cast<float>(designW);
    const auto h = static_cast<float>(designH);
    switch (displayKind)
    {
    case listDisplay:
        return {0, 8, w, h};
    case switchButton:
        return {32, 0, w, h};
    case knob:
        return {0, 26, w, h};
    case lampButton:
        return {0, 10, w, h};
    default:
        return {};
    }
}

// Beside the caption where there is room: before a centred caption, after a left-set one, else on the
// other side; a caption that fills its control's width carries the dot over its first letter's top
// corner. Controls without a caption carry it at the right of what they draw.
juce::Rectangle<float> StsCont::getChangeMarkArea() const
{
    // setChanged relies on this by setting changed before asking for the area.
    if (!changed)
        return {};
    const auto s = scale;
    const float d = changeMark::size * s, gap = changeMark::gap * s;
    const auto width = static_cast<float>(getWidth());
    // The three-way switch has no caption; its dot sits at design x 66, centred on design y 6.
    if (displayKind == threeWay)
        return {66.0f * s, 6.0f * s - d / 2, d, d};
    const auto box = captionBox();
    if (box.isEmpty())
        return {};
    // With an empty caption the dot goes in the component's top right corner.
    if (label.isEmpty())
        return {width - d, 0.0f, d, d};

    const float boxLeft = box.getX() * s, boxWidth = box.getWidth() * s;
    // Capped at the box, since the caption is drawn no wider than it.
    const float textWidth = juce::jmin(captionFont.getStringWidthFloat(label), boxWidth);
    const float textLeft = captionCentred() ? boxLeft + (boxWidth - textWidth) / 2 : boxLeft;
    const float top = box.getCentreY() * s - d / 2;
    const float before = textLeft - gap - d, after = textLeft + textWidth + gap;
    const bool roomBefore = before >= 0.0f, roomAfter = after + d <= width;
    // A centred caption takes the left side whenever it fits there. A left-set caption takes the
    // right side, and the left only when the right lacks room and the left has it.
    if (captionCentred() ? roomBefore : !roomAfter && roomBefore)
        return {before, top, d, d};
    if (roomAfter)
        return {after, top, d, d};
    return {juce::jmax(0.0f, textLeft - d / 2), top - captionFont.getHeight() / 2 - d / 2, d, d};
}

void StsCont::setImmediateRepaint(bool shouldRepaint)
{
    immediateRepaint = shouldRepaint;
    // Turning immediate repaints back on flushes any held repaint as one whole-component repaint.
    if (immediateRepaint && repaintPending)
    {
        repaintPending = false;
        repaint();
    }
}

void StsCont::setKnobStyle(int style)
{
    knobStyle = style;
    repaint();
}

void StsCont::setBackgroundImage(const juce::Image& image)
{
    backgroundImage = image;
    // An invalid image switches the image off.
    drawBackgroundImage = image.isValid();
    repaint();
}

void StsCont::setBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    // paint fills this colour after the background image, so it covers that image.
    fillBackground = true;
    repaint();
}

void StsCont::addSelectionListener(StsContListener* listener)
{
    // Null is ignored, and a listener already present is not added twice.
    if (listener != nullptr)
        selectionListeners.addIfNotAlreadyThere(listener);
}

void StsCont::removeSelectionListener(StsContListener* listener)
{
    selectionListeners.removeFirstMatchingValue(listener);
}

//==================================================================================================
// Mouse and wheel

void StsCont::toggleValue()
{
    // Any nonzero value turns off, so a value of 2 toggles to 0.
    requestValue(currentValue == 0 ? 1 : 0);
}

void StsCont::mouseDown(const juce::MouseEvent& e)
{
    // A right click, or any click below minEditScale, edits nothing: it cancels a drag and tells
    // the selection listeners. The loop runs backwards and rechecks the size, so a listener
    // removed during a call causes no out-of-range access.
    if (e.mods.isRightButtonDown() || scale < minEditScale)
    {
        dragging = false;
        for (int i = selectionListeners.size(); --i >= 0;)
            if (i < selectionListeners.size())
                selectionListeners.getUnchecked(i)->controlSelected(listenerTag);
        return;
    }

    downX = e.x;
    downY = e.y;
    const auto x = static_cast<float>(e.x);
    const auto y = static_cast<float>(e.y);

    switch (displayKind)
    {
    case listDisplay:
        // Only a press in the top 18 design pixels arms the menu; it opens on release.
        if (y < 18.0f * scale)
            menuPressed = true;
        break;
    case switchButton:
        // Only the switch's left 25 design pixels toggle it; the caption does not.
        if (x < 25.0f * scale)
            toggleValue();
        break;
    case knob:
    case fader:
    case dragOnly:
        dragging = true;
        // A knob drag measures from the value shown at the press, not from values sent during the
        // drag.
        dragStartValue = currentValue;
        break;
    case toggle:
        toggleValue();
        break;
    case threeWay:
    {
        // Left of design x 28 means 1, right of 35 means 2, and the gap does nothing. Either side
        // turns a lit switch off: at 2, a left press gives 0, not 1.
        int result = -1;
        if (x < 28.0f * scale)
            result = 1;
        else if (x > 35.0f * scale)
            result = 2;
        if (result >= 0)
            requestValue(currentValue != 0 ? 0 : result);
        break;
    }
    case lampButton:
    {
        // Centred as paintLampButton draws it: a 60-wide control has c = 20, so presses between
        // design x 20 and 40 toggle.
        const int c = (designW - switchWidth) / 2;
        if (static_cast<float>(c) * scale < x && x < static_cast<float>(c + switchWidth) * scale)
            toggleValue();
        break;
    }
    default:
        break;
    }
}

void StsCont::mouseDrag(const juce::MouseEvent& e)
{
    if (scale < minEditScale || !dragging)
        return;
    // Ranges ending below 15 need 15 pixels of drag per value; otherwise each pixel is one value.
    const int step = maxValue < 15 ? 15 : 1;
    // Right and up both raise the knob, each axis divided with truncation: with step 1, 30 pixels
    // right and 15 up from 40 ask for 85. The fader ignores the press point: y at half the handle
    // size asks for maxValue, and each pixel lower takes faderStep off.
    if (displayKind == knob)
        requestGestureValue((e.x - downX) / step - (e.y - downY) / step + dragStartValue);
    else if (displayKind == fader)
        requestGestureValue(maxValue - (e.y - faderHandleSize / 2) * faderStep);
}

void StsCont::mouseUp(const juce::MouseEvent& e)
{
    // The menu opens only for a normal release still in the top 18 design pixels after a press
    // there.
    const bool openMenu = !e.mods.isPopupMenu() && displayKind == listDisplay && menuPressed &&
                          static_cast<float>(e.y) < 18.0f * scale;
    dragging = false;
    menuPressed = false;
    // Any gesture a drag opened is closed before a menu can open.
    endGesture();
    if (openMenu)
        openChoiceMenu();
}

void StsCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one value in the direction of deltaY, however large the delta.
    if (wheel.deltaY > 0.0f)
        requestValue(currentValue + 1);
    else if (wheel.deltaY < 0.0f)
        requestValue(currentValue - 1);
}

//==================================================================================================
// Choice menu

juce::PopupMenu StsCont::buildChoiceMenu(int textKind, int maxValue)
{
    return buildChoiceMenu(maxValue, [textKind](int v) { return ParDes::valueText(textKind, v); });
}

juce::PopupMenu StsCont::buildChoiceMenu(int maxValue, const std::function<juce::String(int)>& textOf)
{
    juce::PopupMenu menu;
    // Items start at 0 whatever the minimum, and the ids are value + 1 because 0 means dismissed.
    // Values marked as not offered are left out, so ids can have gaps.
    for (int v = 0; v <= maxValue; ++v)
    {
        const auto text = textOf(v);
        if (text == notOffered)
            continue;
        menu.addItem(v + 1, text, true, false);
    }
    return menu;
}

void StsCont::openChoiceMenu()
{
    auto menu = buildChoiceMenu(textKind, maxValue);
    // Captured by the callback, the shared look stays alive until the asynchronous menu finishes.
    std::shared_ptr<juce::LookAndFeel_V4> look = makeMenuLook();
    menu.setLookAndFeel(look.get());
    // If the control is deleted while the menu is open, the safe pointer turns null and the choice
    // is dropped.
    juce::Component::SafePointer<StsCont> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this),
                       [self, look](int chosen)
                       {
                           if (chosen > 0 && self != nullptr)
                               self->requestValue(chosen - 1);
                       });
}

//==================================================================================================
// Accessibility

std::unique_ptr<juce::AccessibilityHandler> StsCont::createAccessibilityHandler()
{
    // Kinds not named below stay sliders; list displays become combo boxes with a menu action, and
    // two-state kinds become toggle buttons.
    auto role = juce::AccessibilityRole::slider;
    juce::AccessibilityActions actions;
    switch (displayKind)
    {
    case listDisplay:
        role = juce::AccessibilityRole::comboBox;
        actions.addAction(juce::AccessibilityActionType::showMenu, [this] { openChoiceMenu(); });
        break;
    case switchButton:
    case toggle:
    case lampButton:
        role = juce::AccessibilityRole::toggleButton;
        actions.addAction(juce::AccessibilityActionType::toggle, [this] { toggleValue(); });
        actions.addAction(juce::AccessibilityActionType::press, [this] { toggleValue(); });
        break;
    default:
        break;
    }
    return std::make_unique<juce::AccessibilityHandler>(
        *this, role, std::move(actions),
        juce::AccessibilityHandler::Interfaces{std::make_unique<ValueAccess>(*this)});
}

//==================================================================================================
// Drawing

void StsCont::paint(juce::Graphics& g)
{
    // The background image is drawn unscaled at the origin.
    if (drawBackgroundImage)
        g.drawImageAt(backgroundImage, 0, 0);
    if (fillBackground)
        g.fillAll(backgroundColour);

    // Fader, drag-only and toggle controls draw nothing of their own here.
    switch (displayKind)
    {
    case listDisplay:
        paintListDisplay(g);
        break;
    case switchButton:
        paintSwitch(g);
        break;
    case knob:
        paintKnob(g);
        break;
    case threeWay:
        paintThreeWay(g);
        break;
    case lampButton:
        paintLampButton(g);
        break;
    default:
        break;
    }
    // Drawn last, the change mark sits above everything else.
    if (changed)
        changeMark::paint(g, getChangeMarkArea());
}

void StsCont::paintListDisplay(juce::Graphics& g)
{
    const auto s = scale;
    const auto w = static_cast<float>(designW);
    const auto h = static_cast<float>(designH);
    // The strip is always drawn 200 design pixels wide, the end cap at the right end of designW,
    // and the gloss stretched from 100 x 17 to the full width.
    pictures->drawPicture(g, vantle::PictureId::listStrip, {0, 0, 200, 18}, scaled(0, 0, 200, 18, s));
    pictures->drawPicture(g, vantle::PictureId::listEndCap, {0, 0, 14, 18}, scaled(w - 14, 0, 14, 18, s));
    pictures->drawPicture(g, vantle::PictureId::listGloss, {0, 0, 100, 17}, scaled(0, 0, w, 18, s));

    g.setFont(captionFont);
    g.setColour(juce::Colour(valueTextColour));
    g.drawText(valueText, scaled(0, 0, valueBoxWidth, 20, s), juce::Justification::centred, true);
    g.setColour(juce::Colours::white);
    g.drawText(label, scaled(0, 8, w, h, s), juce::Justification::centred, true);
}

void StsCont::paintSwitch(juce::Graphics& g)
{
    const auto s = scale;
    // Only exactly 1 lights the switch; the lit half of the strip starts at source x 20.
    const bool on = currentValue == 1;
    // The switch keeps its place at (4, 4) at every scale; only its size follows the scale.
    pictures->drawPicture(g, vantle::PictureId::switchStrip, {on ? 20 : 0, 0, switchWidth, switchHeight},
                          {4.0f, 4.0f, switchWidth * s, switchHeight * s});
    if (on)
    {
        g.setColour(juce::Colour(switchGlowColour));
        g.fillEllipse(scaled(0, 0, 28, 20, s));
    }
    g.setFont(captionFont);
    g.setColour(juce::Colours::white);
    g.drawText(label, scaled(32, 0, static_cast<float>(designW), static_cast<float>(designH), s),
               juce::Justification::centredLeft, true);
}

void StsCont::paintKnob(juce::Graphics& g)
{
    const auto s = scale;
    const auto w = static_cast<float>(designW);
    const auto h = static_cast<float>(designH);
    pictures->paintKnob(g, knobFrame, knobStyle, designW, s);

    g.setColour(juce::Colours::white);
    g.setFont(smallFont);
    // The value sits 2 design pixels left of centre in the small font, above the caption at design
    // y 26.
    g.drawText(valueText, scaled(-2, 16, w, h, s), juce::Justification::centred, true);
    g.setFont(captionFont);
    g.drawText(label, scaled(0, 26, w, h, s), juce::Justification::centred, true);
}

void StsCont::paintThreeWay(juce::Graphics& g)
{
    const auto s = scale;
    const bool leftOn = currentValue == 1;
    const bool rightOn = currentValue == 2;
    // Two switch pictures at design x 0 and 40, lit for values 1 and 2; 0 leaves both dark.
    pictures->drawPicture(g, vantle::PictureId::switchStrip, {leftOn ? 20 : 0, 0, switchWidth, switchHeight},
                          scaled(0, 0, switchWidth, switchHeight, s));
    pictures->drawPicture(g, vantle::PictureId::switchStrip, {rightOn ? 20 : 0, 0, switchWidth, switchHeight},
                          scaled(40, 0, switchWidth, switchHeight, s));
    g.setColour(juce::Colour(switchGlowColour));
    if (leftOn)
        g.fillEllipse(scaled(0, 0, 28, 20, s));
    else if (rightOn)
        g.fillEllipse(scaled(36, 0, 28, 20, s));
}

void StsCont::paintLampButton(juce::Graphics& g)
{
    const auto s = scale;
    // Integer halving, the same centring the mouseDown hit test uses, so the picture and the hit
    // area match.
    const auto c = static_cast<float>((designW - switchWidth) / 2);
    const bool on = currentValue == 1;
    pictures->drawPicture(g, vantle::PictureId::switchStrip, {on ? 20 : 0, 0, switchWidth, switchHeight},
                          scaled(c, 0, switchWidth, switchHeight, s));
    if (on)
    {
        g.setColour(juce::Colour(switchGlowColour));
        g.fillEllipse(scaled(c - 4, 0, 28, 16, s));
    }
    g.setFont(captionFont);
    g.setColour(juce::Colours::white);
    g.drawText(label, scaled(0, 10, static_cast<float>(designW), static_cast<float>(designH), s),
               juce::Justification::centred, true);
}
