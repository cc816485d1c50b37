/*
 * Builds the keyboard panel. The constructor gives each child the shared keyboard actions, listens
 * to the octave keys and to the key play strip, and lays the children out at design size.
 * setScale() and layoutChildren() place every child at design coordinates times the scale. Drags
 * start from the panel's title strip or from the key play strip's callbacks. Both routes go
 * through startDrag(), dragTo() and endDrag(), which share dragging and downY.
 */
#include "widgets/keyboard/KeyBrd.h"

namespace
{
constexpr float octaveKeysScale = 0.7f;
constexpr float keyPlayFontHeight = 10.0f;
constexpr juce::uint32 background = 0xFF111214;
constexpr juce::uint32 statusColour = 0xFFF0E5E5;

// Each value is multiplied and then truncated; with scale 0.75, x 35 becomes 26.
juce::Rectangle<int> scaled(float scale, int x, int y, int w, int h)
{
    return {static_cast<int>(static_cast<float>(x) * scale), static_cast<int>(static_cast<float>(y) * scale),
            static_cast<int>(static_cast<float>(w) * scale), static_cast<int>(static_cast<float>(h) * scale)};
}
} // namespace

KeyBrd::KeyBrd(KeyboardActions& actionsToUse)
    : actions(actionsToUse), velocitySelector(actionsToUse), pitchWheel(actionsToUse, true),
      modulationWheel(actionsToUse, false), octaveKeys(actionsToUse), pad(actionsToUse),
      keyPlay(actionsToUse, KeyPlayClass::keyboardPanelMode)
{
    addAndMakeVisible(velocitySelector);
    addAndMakeVisible(pitchWheel);
    addAndMakeVisible(modulationWheel);
    addAndMakeVisible(octaveKeys);
    addAndMakeVisible(pad);
    addAndMakeVisible(keyPlay);
    // The strip lies inside the title strip (design 400, 4, 200, 12) and pressing it drags the
    // panel, hence its cursor and play listener.
    keyPlay.setBackgroundColour(juce::Colour(static_cast<juce::uint32>(KeyPlayClass::transparentBackground)));
    keyPlay.setTextColour(juce::Colours::white);
    keyPlay.setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    keyPlay.addPlayListener(this);
    octaveKeys.addChangeListener(this);
    setSize(designWidth, designHeight);
    layoutChildren();
}

KeyBrd::~KeyBrd()
{
    octaveKeys.removeChangeListener(this);
    keyPlay.removePlayListener(this);
    // Both registrations are undone before the member children are destroyed, and then every held
    // note is released.
    releaseAllNotes();
}

void KeyBrd::setScale(float requestedScale, int y, int width, int height)
{
    // The negated test also rejects NaN, which fails every comparison.
    if (!(requestedScale > 0.0f))
        return;
    // For example, a requested 1.25 with width 1000 gives a width of 1250, while the height still
    // uses the previous scale.
    if (requestedScale <= 1.0f)
        scale = requestedScale;
    setBounds(0, y, static_cast<int>(static_cast<float>(width) * requestedScale),
              static_cast<int>(static_cast<float>(height) * scale));
    layoutChildren();
    toFront(false);
}

void KeyBrd::layoutChildren()
{
    velocitySelector.setScale(scale);
    velocitySelector.setTopLeftPosition(scaled(scale, 35, 38, 0, 0).getPosition());
    pitchWheel.setScale(scale);
    pitchWheel.setTopLeftPosition(scaled(scale, 110, 45, 0, 0).getPosition());
    modulationWheel.setScale(scale);
    modulationWheel.setTopLeftPosition(scaled(scale, 170, 45, 0, 0).getPosition());
    // The miniature keyboard is drawn at 0.7 of the panel's scale, its position in its own units.
    const float octaveScale = octaveKeysScale * scale;
    octaveKeys.setScale(octaveScale);
    octaveKeys.setTopLeftPosition(scaled(octaveScale, 55, 37, 0, 0).getPosition());
    pad.layout(scale);
    keyPlay.setBounds(scaled(scale, 400, 4, 200, 12));
    keyPlay.setFontHeight(keyPlayFontHeight * scale);
    repaint();
}

void KeyBrd::setStatusText(const juce::String& text)
{
    if (text == statusText)
        return;
    statusText = text;
    // Only the left 400 design pixels of the title strip are repainted, which covers the status
    // text box at x 20 to 220.
    repaint(scaled(scale, 0, 0, 400, titleHeight));
}

void KeyBrd::releaseAllNotes()
{
    pad.releaseAllKeys();
    keyPlay.releaseHeldNotes();
}

void KeyBrd::visibilityChanged()
{
    if (!isVisible())
        releaseAllNotes();
}

void KeyBrd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A key held while the octave changes keeps its note only until here.
    if (source == &octaveKeys)
        pad.releaseAllKeys();
}

// ---- dragging by the title strip
void KeyBrd::mouseMove(const juce::MouseEvent& e)
{
    // The pointer is in the strip when it is above the scaled title height and left of the right
    // 60-pixel margin.
    const bool inStrip =
        static_cast<float>(e.y) < titleHeight * scale && e.x < getWidth() - noDragRightMargin;
    setMouseCursor(inStrip ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown(const juce::MouseEvent& e)
{
    toFront(false);
    // A press below the title strip only raises the panel.
    if (static_cast<float>(e.y) < titleHeight * scale)
        startDrag(e.y);
}

void KeyBrd::mouseDrag(const juce::MouseEvent& e)
{
    dragTo(e.x, e.y);
}

void KeyBrd::mouseUp(const juce::MouseEvent&)
{
    endDrag();
}

void KeyBrd::playPressed(int, int y)
{
    toFront(false);
    // Only differences between later y values and this one move the panel.
    startDrag(y);
}

void KeyBrd::playDragged(int x, int y)
{
    dragTo(x, y);
}

void KeyBrd::playReleased(int, int)
{
    endDrag();
}

void KeyBrd::startDrag(int y)
{
    dragging = true;
    downY = y;
}

void KeyBrd::dragTo(int x, int y)
{
    // Entering the right margin ends the drag until the next press.
    if (x > getWidth() - noDragRightMargin)
        dragging = false;
    if (!dragging)
        return;
    // For example, top 300, downY 10 and y 4 give 294; no result goes above 54.
    int newY = juce::jmax(static_cast<int>(topLimit), getY() + y - downY);
    // Keep the title strip inside the parent, so the panel can always be dragged back.
    if (auto* parent = getParentComponent())
    {
        const int lowest = parent->getHeight() - static_cast<int>(titleHeight * scale);
        // With a parent height of 800 at scale 1, lowest is 780. A parent too short for that skips
        // this clamp.
        if (lowest >= topLimit)
            newY = juce::jmin(newY, lowest);
    }
    if (newY != getY())
        setTopLeftPosition(0, newY);
}

void KeyBrd::endDrag()
{
    if (!dragging)
        return;
    // Only a real drag sends the message, so the editor stores the position only after the panel
    // could have moved.
    dragging = false;
    sendChangeMessage();
}

void KeyBrd::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    using vantle::PictureId;
    pictures->drawPicture(
        g, PictureId::titleStrip,
        juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(getWidth()), titleHeight * scale));
    // The wells lie one design pixel left of and two above the wheels placed in layoutChildren().
    pictures->drawPicture(g, PictureId::wheelWell, scaled(scale, 109, 43, 43, 116).toFloat());
    pictures->drawPicture(g, PictureId::wheelWell, scaled(scale, 169, 43, 43, 116).toFloat());

    g.setColour(juce::Colour(statusColour));
    g.setFont(StsResor::arialFont(12.0f * scale));
    g.drawText(statusText, scaled(scale, 20, 0, 200, titleHeight), juce::Justification::centredLeft, true);
}
