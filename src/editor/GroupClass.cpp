/*
 * Builds one section from its layout table and then adds the extra widgets its type needs: shape
 * icons, an envelope display, touch sliders and pad, or the split strip and keyboard. Incoming
 * values go through showValue to showControlValue and then to keepDisplaysInStep, so the extra
 * widgets follow the controls they mirror. User actions on the envelope or split keyboard go back
 * out through the controls' gestures or straight to editEntry. Selecting a control or widget,
 * right-clicking, or clicking while below the zoom threshold sends a synchronous change message
 * asking the panel to lift the section. The stored design bounds are multiplied by the current
 * scale whenever the scale changes.
 */
#include "editor/GroupClass.h"

#include "editor/PanelLayout.h"
#include "editor/SectionLayouts.h"
#include "model/ParDes.h"
#include "widgets/art/StsResor.h"

namespace
{
namespace Type = SectionLayouts::Type;
namespace Widgets = SectionLayouts::Widgets;
namespace AbMode = PanelLayout::AbMode;

// The fills for the section body, the compact AB MODE box and the header band, and the colour of
// the title text used by paint.
const juce::Colour sectionFill{0xFF1A1B1E};
const juce::Colour compactAbFill{0xFF18191D};
const juce::Colour headerFill{0xFF700010};
const juce::Colour titleColour{0xFFF0F0F0};
// In design pixels; paint multiplies it by the header scale.
constexpr int headerHeight = 16;
// Layer offsets looked up by keepDisplaysInStep and the AB MODE forms: the split point, the mode
// selector, and the first of four oscillator shapes (12..15) and of their shape mods (28..31).
constexpr int splitPointOffset = 424;
constexpr int abModeOffset = 425;
constexpr int shapeOffset = 12, shapeModOffset = 28;

// Rounds each field on its own, so a box {10,20,30,40} at 0.7 becomes {7,14,21,28}; the right edge
// is x and w rounded separately, not x+w rounded.
juce::Rectangle<int> scaled(const SectionLayouts::Box& b, float s)
{
    return {juce::roundToInt(static_cast<float>(b.x) * s), juce::roundToInt(static_cast<float>(b.y) * s),
            juce::roundToInt(static_cast<float>(b.w) * s), juce::roundToInt(static_cast<float>(b.h) * s)};
}
} // namespace

GroupClass::GroupClass(ParameterAccess& linkToUse, CableListener* editEntryToUse, int sectionType,
                       int sectionLayer)
    : link(linkToUse), editEntry(editEntryToUse), type(sectionType), layer(sectionLayer)
{
    // Every branch of paint fills the whole bounds, so nothing behind the section needs painting.
    setOpaque(true);
    // Controls must exist before the loop below registers this section as their selection
    // listener; the destructor removes the same registrations.
    createControls();
    createSpecialWidgets();
    for (auto* control : controls)
        control->addSelectionListener(this);
}

GroupClass::~GroupClass()
{
    for (auto* control : controls)
        control->removeSelectionListener(this);
}

void GroupClass::createControls()
{
    const int n = SectionLayouts::controlCount(type);
    controls.ensureStorageAllocated(n);
    for (int i = 0; i < n; ++i)
    {
        const auto row = SectionLayouts::controlAt(type, i);
        auto* control = controls.add(new StsCont(editEntry, layer));
        control->setup(row.offset, row.label, row.x, row.y, row.w, row.h, row.min, row.max, row.kind,
                       row.textKind);
        control->setKnobStyle(row.knobStyle);
        // Gives each control the same 0.6 threshold that mouseDown uses to turn a click into a
        // lift request.
        control->setMinEditScale(zoomThreshold);
        // The tag is the control's index in `controls`; controlSelected turns it into lastTag by
        // adding 100.
        control->setListenerTag(i);
        addAndMakeVisible(control);
    }
}

void GroupClass::createSpecialWidgets()
{
    switch (type)
    {
    case Type::oscillators:
        for (size_t n = 0; n < shapeDisplays.size(); ++n)
        {
            // The four icons stack vertically, shapeDisplayStep apart, starting at the layout's
            // shape display row.
            shapeDisplays[n] = std::make_unique<ShapeClass>(Widgets::shapeDisplay.y +
                                                            Widgets::shapeDisplayStep * static_cast<int>(n));
            addAndMakeVisible(*shapeDisplays[n]);
        }
        break;
    case Type::lowPassFilter:
    case Type::vca:
    case Type::envelope3:
    case Type::envelope4:
        // The four envelope-bearing types share one widget class, told which envelope it is by the
        // section type.
        envelope = std::make_unique<Envel>();
        envelope->setEnvelopeIndex(type);
        envelope->setMinEditScale(zoomThreshold);
        envelope->setBounds(Widgets::envelopeAtCreation.x, Widgets::envelopeAtCreation.y,
                            Widgets::envelopeAtCreation.w, Widgets::envelopeAtCreation.h);
        envelope->addChangeListener(this);
        addAndMakeVisible(*envelope);
        break;
    case Type::sliders:
        // Both sliders and the pad read and announce their values through the same touchStrip,
        // which wraps the link.
        sliders[0] = std::make_unique<P_Slider>(touchStrip, 1);
        sliders[1] = std::make_unique<P_Slider>(touchStrip, 2);
        pad = std::make_unique<P_Pad>(touchStrip);
        for (auto& s : sliders)
            addAndMakeVisible(*s);
        addAndMakeVisible(*pad);
        break;
    case Type::abMode:
        splitStrip = std::make_unique<ZoneKeyClass>();
        splitStrip->addChangeListener(this);
        addAndMakeVisible(*splitStrip);
        // The keyboard starts hidden; only setEnlargedForm shows it, while the compact strip is
        // visible from the start.
        splitKeyboard = std::make_unique<ZoneKeyClassB>();
        splitKeyboard->addChangeListener(this);
        addChildComponent(*splitKeyboard);
        break;
    default:
        break;
    }
}

ShapeClass* GroupClass::getShapeDisplay(int oscillator) const noexcept
{
    // Oscillators are numbered 1..4; any other number, or a section without shape icons, gives
    // null.
    return (oscillator >= 1 && oscillator <= 4) ? shapeDisplays[static_cast<size_t>(oscillator - 1)].get()
                                                : nullptr;
}

P_Slider* GroupClass::getSlider(int number) const noexcept
{
    return (number == 1 || number == 2) ? sliders[static_cast<size_t>(number - 1)].get() : nullptr;
}

StsCont* GroupClass::findControl(int layerOffset) const noexcept
{
    // A linear search by parameter id; the first match wins and a missing offset gives null.
    for (auto* control : controls)
        if (control->getParamId() == layerOffset)
            return control;
    return nullptr;
}

void GroupClass::setScale(float newScale)
{
    // Zero, negative or NaN scales fall back to 1.0. The stored design bounds are then placed
    // again so the pixel bounds follow the new scale.
    scale = newScale > 0.0f ? newScale : 1.0f;
    for (auto* control : controls)
        control->setScale(scale);
    placeSpecialWidgets();
    place(x, y, w, h);
}

void GroupClass::placeSpecialWidgets()
{
    for (auto& display : shapeDisplays)
        if (display != nullptr)
            display->setScale(scale);
    if (envelope != nullptr)
    {
        envelope->setBounds(scaled(Widgets::envelope, scale));
        envelope->setScale(scale);
    }
    if (sliders[0] != nullptr)
    {
        sliders[0]->setBounds(scaled(Widgets::slider1, scale));
        sliders[1]->setBounds(scaled(Widgets::slider2, scale));
        for (auto& s : sliders)
            s->setScale(scale);
        pad->setBounds(scaled(Widgets::pad, scale));
        pad->setScale(scale);
    }
}

void GroupClass::place(int newX, int newY, int newW, int newH)
{
    x = newX;
    y = newY;
    w = newW;
    h = newH;
    // Example: design x=100, y=50 at scale 0.5 gives a position of (50, 25 + topAreaHeight); the
    // top area is not scaled.
    setBounds(juce::roundToInt(static_cast<float>(x) * scale),
              juce::roundToInt(static_cast<float>(y) * scale) + PanelLayout::topAreaHeight,
              juce::roundToInt(static_cast<float>(w) * scale),
              juce::roundToInt(static_cast<float>(h) * scale));
}

void GroupClass::setShown(bool shouldBeShown)
{
    shown = shouldBeShown;
    // Hidden sections turn off immediate repaints so incoming values only mark the controls for
    // later.
    for (auto* control : controls)
        control->setImmediateRepaint(shown);
    if (envelope != nullptr)
        envelope->setImmediateRepaint(shown);
}

// ---- values

bool GroupClass::showValue(int layerOffset, int value, bool force)
{
    auto* control = findControl(layerOffset);
    if (control == nullptr)
        return false;
    if (force)
    {
        // A control drops a value equal to the one it shows; a forced value is shown and its text
        // written even then (a new control shows 0 without a text), so it first leaves that value.
        // A control that already shows the value with its text has nothing to change (a refresh of the
        // whole panel meets mostly these).
        const int clamped = juce::jlimit(control->getMinValue(), control->getMaxValue(), value);
        // Nudging is skipped for a single-value range (min == max), where no other value exists to
        // leave to.
        if (clamped == control->getCurrentValue() && control->getMinValue() < control->getMaxValue())
        {
            if (!control->isAwaitingFirstValue() &&
                control->getValueText() == ParDes::valueText(control->getTextKind(), clamped))
            {
                keepDisplaysInStep(control->getParamId(), clamped);
                return true;
            }
            // Example: range 0..127 showing 0 with no text yet; forcing 0 first sets 127 with an
            // empty text, then showControlValue sets 0 with its text.
            const int other =
                clamped == control->getMinValue() ? control->getMaxValue() : control->getMinValue();
            control->setValue(other, {});
        }
    }
    showControlValue(control, value);
    return true;
}

int GroupClass::markChanges(const juce::uint8* editRecord, const juce::uint8* storedRecord)
{
    // The count is reset on every call, so it always reflects the last comparison.
    numChanged = 0;
    for (auto* control : controls)
    {
        // The latches' performance values lie past the record and are never stored.
        const int offset = control->getParameterIndex();
        // A null record, a control with a negative parameter id, or an offset past the record
        // leaves the control unmarked.
        const bool differs = storedRecord != nullptr && editRecord != nullptr && control->getParamId() >= 0 &&
                             offset < ParameterTable::numRecordParams &&
                             editRecord[offset] != storedRecord[offset];
        control->setChanged(differs);
        numChanged += differs ? 1 : 0;
    }
    return numChanged;
}

void GroupClass::showControlValue(StsCont* control, int value)
{
    if (control == nullptr)
        return;
    // Out-of-range values are clamped first, e.g. 120 on a 0..99 control shows 99 with the text
    // for 99.
    const int clamped = juce::jlimit(control->getMinValue(), control->getMaxValue(), value);
    control->setValue(clamped, ParDes::valueText(control->getTextKind(), clamped));
    keepDisplaysInStep(control->getParamId(), clamped);
}

void GroupClass::keepDisplaysInStep(int layerOffset, int value)
{
    // A shape change also reapplies the matching shape mod from its own control, floored at 0.
    // Offset 14 updates icon 2 with the mod from offset 30.
    if (layerOffset >= shapeOffset && layerOffset < shapeOffset + 4 && shapeDisplays[0] != nullptr)
    {
        const int n = layerOffset - shapeOffset;
        auto& display = *shapeDisplays[static_cast<size_t>(n)];
        display.setShape(value);
        if (auto* shapeMod = findControl(shapeModOffset + n))
            display.setShapeMod(juce::jmax(0, shapeMod->getCurrentValue()));
    }
    else if (layerOffset >= shapeModOffset && layerOffset < shapeModOffset + 4 && shapeDisplays[0] != nullptr)
    {
        // A shape mod change touches only the mod of its icon and leaves the shape as it is.
        shapeDisplays[static_cast<size_t>(layerOffset - shapeModOffset)]->setShapeMod(value);
    }
    else if (envelope != nullptr && layerOffset >= 180 && layerOffset <= 195)
    {
        // Attack, decay, sustain and release of the four envelopes lie 4 apart, one envelope per column.
        const int stage = (layerOffset - 180) / SectionLayouts::envelopeStageStep;
        envelope->setValue(stage, value);
    }
    else if (layerOffset == splitPointOffset && splitStrip != nullptr)
    {
        // The compact strip always follows; the keyboard is only updated while visible and when
        // its note differs.
        splitStrip->setSplitNote(value);
        if (splitKeyboard->isVisible() && splitKeyboard->getSplitNote() != value)
            splitKeyboard->setSplitNote(value);
    }
}

void GroupClass::editThroughControl(int layerOffset, int value)
{
    // Goes through the control's gesture so the edit follows the control's own route instead of
    // setting the value directly.
    if (auto* control = findControl(layerOffset))
        control->requestGestureValue(value);
}

void GroupClass::showSliderValues()
{
    if (sliders[0] == nullptr)
        return;
    // Both sliders are shown with the one pressure value from the link.
    const int pressure = link.getEditorSliderPress();
    sliders[0]->showValues(link.getEditorSlider1(), pressure);
    sliders[1]->showValues(link.getEditorSlider2(), pressure);
}

void GroupClass::showLatch(int latchNumber)
{
    // Latch 2 is chosen only for 2; any other number shows latch 1, and the value is not forced.
    const int offset =
        latchNumber == 2 ? ParameterTable::sliderLatch2Index : ParameterTable::sliderLatch1Index;
    showValue(offset, latchNumber == 2 ? link.getSliderLatch2() : link.getSliderLatch1(), false);
}

// ---- AB MODE forms

void GroupClass::setCompactForm()
{
    if (type != Type::abMode)
        return;
    // Sets bounds directly instead of through place, so the stored design bounds stay unchanged
    // and the compact box is always drawn at scale 1.
    enlarged = false;
    scale = 1.0f;
    setBounds(AbMode::compactBounds.x, AbMode::compactBounds.y, AbMode::compactBounds.w,
              AbMode::compactBounds.h);
    splitStrip->setScale(AbMode::compactSplitStripScale);
    splitStrip->setBounds(AbMode::compactSplitStrip.x, AbMode::compactSplitStrip.y,
                          AbMode::compactSplitStrip.w, AbMode::compactSplitStrip.h);
    splitStrip->setVisible(true);
    splitKeyboard->setVisible(false);
    if (auto* split = findControl(splitPointOffset))
        split->setDesignPosition(AbMode::compactSplitPointX, AbMode::compactSplitPointY);
    // The mode selector lies outside the compact box.
    if (auto* mode = findControl(abModeOffset))
        mode->setDesignPosition(0, AbMode::compactBounds.h + 100);
    repaint();
}

void GroupClass::setEnlargedForm()
{
    if (type != Type::abMode)
        return;
    enlarged = true;
    // Only the size is set; positioning the lifted section is left to the caller.
    setSize(AbMode::enlargedWidth, AbMode::enlargedHeight);
    splitStrip->setVisible(false);
    if (auto* split = findControl(splitPointOffset))
    {
        // Seeds the keyboard with the split control's current value, floored at 0, before the
        // keyboard becomes visible.
        splitKeyboard->setSplitNote(juce::jmax(0, split->getCurrentValue()));
        split->setDesignPosition(AbMode::enlargedSplitPointX, AbMode::enlargedSplitPointY);
    }
    splitKeyboard->setBounds(AbMode::splitKeyboard.x, AbMode::splitKeyboard.y, AbMode::splitKeyboard.w,
                             AbMode::splitKeyboard.h);
    splitKeyboard->setVisible(true);
    if (auto* mode = findControl(abModeOffset))
        mode->setDesignPosition(AbMode::enlargedModeX, AbMode::enlargedModeY);
    repaint();
}

// ---- notifications

void GroupClass::requestZoom()
{
    // Synchronous, so the panel's listener has run, and has been able to read lastTag, before this
    // returns.
    sendSynchronousChangeMessage();
}

void GroupClass::controlSelected(int tag)
{
    // lastTag is set before the request so the listener sees which control caused it.
    lastTag = tag + 100;
    requestZoom();
}

void GroupClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (envelope != nullptr && source == envelope.get())
    {
        // Selecting lifts the section; value changes send all four stages through their controls;
        // finishing ends the gestures on those same controls.
        if (envelope->getAction() == Envel::selected)
        {
            requestZoom();
        }
        else if (envelope->getAction() == Envel::valuesChanged)
        {
            const int attack = SectionLayouts::envelopeAttackOffset(type);
            // The four stages of this envelope sit at attack + stage * envelopeStageStep.
            for (int stage = 0; stage < 4; ++stage)
                editThroughControl(attack + stage * SectionLayouts::envelopeStageStep,
                                   envelope->getValue(stage));
        }
        else if (envelope->getAction() == Envel::editFinished)
        {
            const int attack = SectionLayouts::envelopeAttackOffset(type);
            for (int stage = 0; stage < 4; ++stage)
                if (auto* control = findControl(attack + stage * SectionLayouts::envelopeStageStep))
                    control->endGesture();
        }
    }
    else if (splitStrip != nullptr && source == splitStrip.get())
    {
        requestZoom();
    }
    else if (splitKeyboard != nullptr && source == splitKeyboard.get())
    {
        const int note = splitKeyboard->getSplitNote();
        if (splitKeyboard->getAction() == ZoneKeyClassB::pressedAction)
        {
            // Sent even when the drag has already shown this note on the control (which would make the
            // control drop an edit equal to what it shows): a release always reaches the synthesizer.
            if (auto* split = findControl(splitPointOffset); split != nullptr && editEntry != nullptr)
                editEntry->applyEdit({split->getParameterIndex(),
                                      juce::jlimit(split->getMinValue(), split->getMaxValue(), note),
                                      Edit::Origin::editor, Edit::Phase::step});
        }
        else if (splitKeyboard->getAction() == ZoneKeyClassB::draggedAction)
        {
            // A drag only moves the control's shown value and sends no edit; the edit is sent on
            // the pressed action.
            if (auto* split = findControl(splitPointOffset))
            {
                const int clamped = juce::jlimit(split->getMinValue(), split->getMaxValue(), note);
                split->setValue(clamped, ParDes::valueText(split->getTextKind(), clamped));
            }
        }
    }
}

void GroupClass::mouseDown(const juce::MouseEvent& e)
{
    // Below the threshold a left click lifts the section as well, since the controls at that size
    // take no edits.
    if (e.mods.isRightButtonDown() || scale < zoomThreshold)
        requestZoom();
}

// ---- painting

void GroupClass::paint(juce::Graphics& g)
{
    // The compact AB MODE box gets a plain fill with no header or title.
    if (type == Type::abMode && !enlarged)
    {
        g.fillAll(compactAbFill);
        return;
    }
    g.fillAll(sectionFill);
    // AB MODE draws its header at scale 1 because its enlarged form is sized in unscaled pixels.
    const float s = type == Type::abMode ? 1.0f : scale;
    const auto header = juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(getWidth()), headerHeight * s);
    g.setColour(headerFill);
    g.fillRect(header);
    g.setColour(titleColour);
    g.setFont(StsResor::arialFont(12.0f * s, true));
    g.drawText(PanelLayout::titleOf(type), header, juce::Justification::centred, false);
    // The layer letter is drawn only for strip entries that ask for it, after checking that type
    // indexes the strip.
    if (type >= 0 && type < PanelLayout::numSectionsPerLayer &&
        PanelLayout::strip[static_cast<size_t>(type)].layerLetter)
    {
        g.drawText(layer == 0 ? "A" : "B", header.withTrimmedLeft(4.0f * s), juce::Justification::centredLeft,
                   false);
    }
    if (type == Type::abMode)
    {
        // These captions use fixed unscaled coordinates that match the enlarged AB MODE layout.
        g.setColour(juce::Colours::white);
        g.setFont(StsResor::arialFont(12.0f));
        // The layer-mode words sit under the selector's two lamps, the split point's caption under
        // the header.
        g.drawText("A + B", 20, 84, 40, 14, juce::Justification::left, false);
        g.drawText("A | B", 60, 84, 40, 14, juce::Justification::left, false);
        g.drawText("Split Point", 510, 18, 90, 14, juce::Justification::left, false);
    }
}
