/*
 * Keeps the four envelope values as floats and turns them, through layoutOutline(), into five
 * corner points and a closed path scaled for drawing. mouseDown picks a handle with handleAt() and
 * snapshots the values. Each mouseDrag recomputes the dragged value from the total travel since
 * the press, so rounding never accumulates; it then relays the outline out, repaints and reports
 * valuesChanged. A release starts a short timer whose callback reports editFinished. Values from
 * the panel arrive through setValue(), whose repaint can be deferred until
 * setImmediateRepaint(true).
 */
#include "widgets/controls/Envel.h"

#include "widgets/art/StsResor.h"

#include <cmath>

namespace
{
constexpr juce::uint32 backgroundColour = 0xFF232323;
constexpr juce::uint32 fillColour = 0x66CDCDCD;
constexpr juce::uint32 strokeColour = 0xFFCCCCCC;
constexpr juce::uint32 handleColour = 0xFF4FD3E0;
constexpr float handleReach = 7.0f;

float stepValue(int pixels, float start, int limit)
{
    // Turns pixel travel into whole steps of 1.5 pixels, adds them to the start value and clamps
    // to 0..limit. For example, 10 pixels from 30 gives nearbyint(6.67) = 7, so 37, and -60 pixels
    // from 30 gives -10, clamped to 0.
    const auto steps = std::nearbyint(static_cast<double>(pixels) / Envel::pixelsPerStep);
    return static_cast<float>(juce::jlimit(0.0, static_cast<double>(limit), std::nearbyint(steps + start)));
}
} // namespace

Envel::Envel()
{
    setSize(218, 80);
    layoutOutline();
}

void Envel::setValue(int which, int value)
{
    const auto v = static_cast<float>(juce::jlimit(0, 127, value));
    switch (which)
    {
    case attackValue:
        attack = v;
        break;
    case decayValue:
        decay = v;
        break;
    case sustainValue:
        sustain = v;
        break;
    case releaseValue:
        release = v;
        break;
    default:
        // An unknown selector changes nothing and neither relays out nor repaints.
        return;
    }
    layoutOutline();
    valuesShown();
}

int Envel::getValue(int which) const
{
    switch (which)
    {
    case attackValue:
        return getAttack();
    case decayValue:
        return getDecay();
    case sustainValue:
        return getSustain();
    case releaseValue:
        return getRelease();
    default:
        return 0;
    }
}

void Envel::valuesShown()
{
    // With immediate repaint off, only a flag is set; setImmediateRepaint(true) later performs the
    // one pending repaint.
    if (immediateRepaint)
        repaint();
    else
        repaintPending = true;
}

void Envel::setImmediateRepaint(bool shouldRepaint)
{
    immediateRepaint = shouldRepaint;
    if (immediateRepaint && repaintPending)
    {
        repaintPending = false;
        repaint();
    }
}

void Envel::setScale(float newScale)
{
    // Non-positive scales fall back to 1, so the path and the hit areas never collapse to zero
    // size.
    scale = newScale > 0.0f ? newScale : 1.0f;
    layoutOutline();
    repaint();
}

void Envel::resized()
{
    layoutOutline();
}

void Envel::layoutOutline()
{
    const float u = unitWidth;
    // y grows downward from a baseline at 70, and each unit is 48/127 pixels. Full sustain of 127
    // lifts the plateau 48 pixels, to y 22. The plateau's width is always 100 units, whatever the
    // values are.
    const float baseline = topY + outlineHeight;
    const float sustainY = baseline - sustain * u;
    points[0] = {originX, baseline};
    points[1] = {originX + attack * u, topY};
    points[2] = {points[1].x + decay * u, sustainY};
    points[3] = {points[2].x + plateauUnits * u, sustainY};
    points[4] = {points[3].x + release * u, baseline};

    outline.clear();
    // Points stay in design pixels and only the path is scaled, which is why handleAt() multiplies
    // by the scale again.
    outline.startNewSubPath(points[0] * scale);
    for (size_t i = 1; i < points.size(); ++i)
        outline.lineTo(points[i] * scale);
    outline.closeSubPath();
}

int Envel::handleAt(int xIn, int yIn) const
{
    const auto x = static_cast<float>(xIn);
    const auto y = static_cast<float>(yIn);
    const float s = scale;
    const float r = handleReach;
    auto near = [&](juce::Point<float> p)
    { return (p.x - r) * s < x && x < (p.x + r) * s && (p.y - r) * s < y && y < (p.y + r) * s; };
    if (near(points[1]))
        return attackHandle;
    if (near(points[4]))
        return releaseHandle;
    const float sustainY = points[2].y;
    // The plateau's hit area runs from the end of decay to the end of the plateau, widened by the
    // reach on each side, at the sustain height.
    if ((points[2].x - r) * s < x && x < (points[3].x + r) * s && (sustainY - r) * s < y &&
        y < (sustainY + r) * s)
        return plateauHandle;
    return noHandle;
}

void Envel::report(int newAction)
{
    action = newAction;
    sendSynchronousChangeMessage();
}

void Envel::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(handleAt(e.x, e.y) != noHandle ? juce::MouseCursor::CrosshairCursor
                                                  : juce::MouseCursor::NormalCursor);
}

void Envel::mouseDown(const juce::MouseEvent& e)
{
    dragging = false;
    // Only selection is reported and dragging stays false, so the following drag and release
    // events do nothing.
    if (e.mods.isRightButtonDown() || scale < minEditScale)
    {
        report(selected);
        return;
    }
    handle = handleAt(e.x, e.y);
    if (handle == noHandle)
        return;
    downX = lastX = e.x;
    downY = lastY = e.y;
    dragging = true;
    // The snapshot is the base that every later drag step is measured from.
    startAttack = attack;
    startDecay = decay;
    startSustain = sustain;
    startRelease = release;
    report(handleGrabbed);
}

void Envel::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || !e.mods.isLeftButtonDown())
        return;
    // Flags and readout are reset on each event, so they describe only this step's changes.
    attackChanged = decayChanged = sustainChanged = releaseChanged = false;
    readout = " ";

    if (e.x != lastX)
    {
        lastX = e.x;
        // Sideways travel edits attack, decay (plateau handle) or release, depending on the handle
        // grabbed.
        float* target = handle == attackHandle ? &attack : (handle == plateauHandle ? &decay : &release);
        bool* changed = handle == attackHandle ? &attackChanged
                                               : (handle == plateauHandle ? &decayChanged : &releaseChanged);
        const float start =
            handle == attackHandle ? startAttack : (handle == plateauHandle ? startDecay : startRelease);
        const float v = stepValue(e.x - downX, start, maxTime);
        if (v != *target)
        {
            *target = v;
            *changed = true;
            readout = juce::String(static_cast<int>(v));
        }
    }

    if (e.y != lastY)
    {
        lastY = e.y;
        if (handle == plateauHandle)
        {
            // Upward travel raises sustain, hence downY minus the current y.
            const float v = stepValue(downY - e.y, startSustain, maxLevel);
            if (v != sustain)
            {
                sustain = v;
                sustainChanged = true;
                // When both axes change in one step the readout reads like "40 , 55"; when only
                // sustain changes, the leading value is missing.
                readout = readout + " , " + juce::String(static_cast<int>(v));
            }
        }
    }

    if (attackChanged || decayChanged || sustainChanged || releaseChanged)
    {
        attack = std::trunc(attack);
        decay = std::trunc(decay);
        sustain = std::trunc(sustain);
        release = std::trunc(release);
        layoutOutline();
        repaint();
        report(valuesChanged);
    }
}

void Envel::mouseUp(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    const bool wasEditing = dragging;
    dragging = false;
    // editFinished is reported from a timer finishDelayMs after the release, not inside the
    // release event itself.
    if (wasEditing)
        startTimer(finishDelayMs);
}

void Envel::timerCallback()
{
    // Stopping first makes the timer fire once, so each release reports editFinished once.
    stopTimer();
    report(editFinished);
}

void Envel::paint(juce::Graphics& g)
{
    const float s = scale;
    g.fillAll(juce::Colour(backgroundColour));
    // The grid is drawn offset by (4, 5) and scaled here, whereas the outline path was already
    // scaled by layoutOutline().
    pictures->drawPicture(g, vantle::PictureId::envelopeGrid, {0, 0, 218, 73},
                          {4 * s, 5 * s, 218 * s, 73 * s});

    g.setColour(juce::Colour(fillColour));
    g.fillPath(outline);
    g.setColour(juce::Colour(strokeColour));
    g.strokePath(outline, juce::PathStrokeType(1.1f * s));

    // The two corner handles, so the user sees where to grab.
    g.setColour(juce::Colour(handleColour));
    for (auto p : {points[1], points[4]})
        g.fillEllipse(juce::Rectangle<float>(5.0f * s, 5.0f * s).withCentre(p * s));

    g.setColour(juce::Colours::black.withAlpha(0.2f)); // the glass is laid on at 20 % opacity
    pictures->drawPicture(g, vantle::PictureId::envelopeGlass, {0, 0, 210, 66},
                          {4 * s, 5 * s, 210 * s, 66 * s});
}
