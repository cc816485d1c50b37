/*
 * Draws and drives the velocity selector. A rounded bar has its top part covered in proportion to
 * how far the velocity is below 127, and the value is drawn as a number over a small badge with a
 * caption above. A press counts only when it starts in the left strip, and dragging then sets the
 * velocity from the pointer's y. setVelocity clamps the value, stores it, pushes it to
 * KeyboardActions and repaints only the bar and number. All drawing is in design pixels under a
 * scale transform.
 */
#include "widgets/keyboard/VelIndClass.h"

#include "widgets/keyboard/KeyboardPlay.h"

namespace play = vantle::keyboardPlay;

namespace
{
// Bar geometry in design pixels; the colours below are packed ARGB.
constexpr float barX = 0.0f, barY = 16.0f, barWidth = 15.0f, barHeight = 103.0f, barRadius = 3.0f;
constexpr float barOutline = 1.6f;
constexpr int pressZoneWidth = 40;
constexpr juce::uint32 barFill = 0x66374C53;
constexpr juce::uint32 barCover = 0xFF101010;
constexpr juce::uint32 barEdge = 0xFF4D5051;
constexpr juce::uint32 numberColour = 0xFF76BDD2;
} // namespace

VelIndClass::VelIndClass(KeyboardActions& actionsToUse)
    : actions(actionsToUse), shownVelocity(juce::jlimit(0, 127, play::velocity(actionsToUse)))
{
    setScale(1.0f);
}

void VelIndClass::setScale(float newScale)
{
    // A zero or negative scale falls back to 1.
    scale = newScale > 0.0f ? newScale : 1.0f;
    setSize(static_cast<int>(designWidth * scale), static_cast<int>(designHeight * scale));
    repaint();
}

void VelIndClass::setVelocity(int v)
{
    v = juce::jlimit(0, 127, v);
    // An unchanged value returns early, so nothing is sent or repainted.
    if (v == shownVelocity)
        return;
    shownVelocity = v;
    play::setVelocity(actions, v);
    // The repaint area is given in design pixels and scaled into component pixels; it covers the
    // bar and the number.
    repaint(juce::Rectangle<float>(0.0f, 16.0f, 60.0f, 102.0f)
                .transformedBy(juce::AffineTransform::scale(scale))
                .getSmallestIntegerContainer());
}

void VelIndClass::mouseDown(const juce::MouseEvent& e)
{
    // The press zone is compared in component pixels, so it widens with the scale.
    pressInBar = static_cast<float>(e.x) < pressZoneWidth * scale;
}

void VelIndClass::mouseDrag(const juce::MouseEvent& e)
{
    if (pressInBar)
        setVelocity(127 - e.y);
}

void VelIndClass::paint(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(scale));

    // The small picture under the number.
    pictures->drawPicture(g, vantle::PictureId::velocityBadge,
                          juce::Rectangle<float>(26.0f, 16.0f, 27.0f, 13.0f));

    const juce::Rectangle<float> bar(barX, barY, barWidth, barHeight);
    g.setColour(juce::Colour(barFill));
    g.fillRoundedRectangle(bar, barRadius);
    // Covered height is (127 - v) * 103 / 127: v 127 covers nothing, v 0 covers the whole bar, and
    // v 64 covers about 51.1.
    const float covered = static_cast<float>(127 - shownVelocity) * barHeight / 127.0f;
    if (covered > 0.0f)
    {
        g.saveState();
        // Clipping to the top slice keeps the cover's rounded top corners while its lower edge
        // stays straight.
        g.reduceClipRegion(bar.withHeight(covered).getSmallestIntegerContainer());
        g.setColour(juce::Colour(barCover));
        g.fillRoundedRectangle(bar, barRadius);
        g.restoreState();
    }
    g.setColour(juce::Colour(barEdge));
    // The outline is drawn last, over both fills.
    g.drawRoundedRectangle(bar, barRadius, barOutline);

    g.setFont(StsResor::arialFont(11.0f));
    g.setColour(juce::Colour(numberColour));
    g.drawText(juce::String(shownVelocity), juce::Rectangle<float>(26.0f, 16.0f, 25.0f, 13.0f),
               juce::Justification::centred, false);

    g.setFont(StsResor::arialFont(10.0f));
    g.setColour(juce::Colours::white);
    g.drawText("Note Velocity", juce::Rectangle<float>(0.0f, 0.0f, 80.0f, 13.0f),
               juce::Justification::centredLeft, false);
}
