/*
 * Paints the fixed-size panel pictures, one function per vantle::PictureId, each at fixed
 * coordinates from (0, 0). paintPanelPicture picks the painter, and an id with no case trips
 * jassertfalse and paints nothing. Each painter sets its own colour or gradient before every fill
 * or stroke, so none depends on what another left in the Graphics. The about panel and the bank
 * plate share panelTexture for their brushed body. The rest draw with the ArtKit helpers bevelBox,
 * wordmark, screw and arcPath.
 */
#include "ArtKit.h"

namespace art
{
namespace
{
using juce::Colour;
using Rect = juce::Rectangle<float>;

// A 30-pixel round close button: the 28-pixel disc sits at (1, 1) so its outlines stay inside, and
// the two strokes from (10, 10) to (20, 20) and (20, 10) to (10, 20) cross at the disc's centre
// (15, 15).
void closeBox(juce::Graphics& g)
{
    const Rect r{1, 1, 28, 28};
    g.setGradientFill(juce::ColourGradient(Colour(0xFF3A3D42), 0, 1, Colour(0xFF16171A), 0, 29, false));
    g.fillEllipse(r);
    g.setColour(Colour(0xFF000000));
    // Reducing by 0.5 puts the 1-pixel stroke's outer edge on the disc's edge rather than half
    // outside it; the lighter ring 1.5 in lies just inside that one.
    g.drawEllipse(r.reduced(0.5f), 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.2f));
    g.drawEllipse(r.reduced(1.5f), 0.8f);
    g.setColour(Colour(0xFFE8E8E8));
    g.drawLine(10, 10, 20, 20, 2.6f);
    g.drawLine(20, 10, 10, 20, 2.6f);
}

// Program display: a dark blue-black LCD behind glass, in a thin machined bezel.
void display(juce::Graphics& g)
{
    const Rect r{0, 0, 240, 62};
    bevelBox(g, r, 4.0f, Colour(0xFF3A3D42), Colour(0xFF141518), Colour(0xFF000000));
    // The LCD is inset 3 pixels into the bezel, giving {3, 3, 234, 56}.
    const Rect lcd = r.reduced(3.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xFF0E1A22), 0, lcd.getY(), Colour(0xFF03070A), 0,
                                           lcd.getBottom(), false));
    g.fillRoundedRectangle(lcd, 2.5f);
    g.setColour(juce::Colours::white.withAlpha(0.025f));
    // Scan lines every 2 pixels starting 1 below the LCD top: y runs 4, 6, ... 58, so 28
    // half-pixel strips, each kept 1 pixel in from the sides.
    for (float y = lcd.getY() + 1; y < lcd.getBottom(); y += 2.0f)
        g.fillRect(Rect{lcd.getX() + 1, y, lcd.getWidth() - 2, 0.5f});
    // Glare over the top of the glass: a flat top edge, 8 pixels down the right side, then a curve
    // bowed toward a control point 22 below the top, ending 18 down on the left edge.
    juce::Path reflection;
    reflection.startNewSubPath(lcd.getX(), lcd.getY());
    reflection.lineTo(lcd.getRight(), lcd.getY());
    reflection.lineTo(lcd.getRight(), lcd.getY() + 8);
    reflection.quadraticTo(lcd.getCentreX(), lcd.getY() + 22, lcd.getX(), lcd.getY() + 18);
    reflection.closeSubPath();
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.08f), 0, lcd.getY(),
                                           juce::Colours::white.withAlpha(0.01f), 0, lcd.getY() + 20, false));
    g.fillPath(reflection);
    // The outline goes on last so the scan lines and glare stay under it.
    g.setColour(Colour(0xFF000000));
    g.drawRoundedRectangle(lcd, 2.5f, 1.0f);
}

// One 240x62 list row: a vertical gradient with a 1-pixel light line on the top row and a dark
// line on the bottom row (y 61), so stacked rows show a seam.
void gridRow(juce::Graphics& g)
{
    const Rect r{0, 0, 240, 62};
    g.setGradientFill(juce::ColourGradient(Colour(0xFF202226), 0, 0, Colour(0xFF141518), 0, 62, false));
    g.fillRect(r);
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    g.fillRect(Rect{0, 0, 240, 1});
    g.setColour(Colour(0xFF050506));
    g.fillRect(Rect{0, 61, 240, 1});
}

void gridThumb(juce::Graphics& g)
{
    bevelBox(g, Rect{1, 0.5f, 12, 30}, 3.0f, Colour(0xFF7E8288), Colour(0xFF3C3F44), Colour(0xFF000000));
    for (float y : {12.5f, 15.5f, 18.5f})
    {
        g.setColour(Colour(0xFF1A1B1E));
        g.drawLine(4, y, 10, y, 0.9f);
        g.setColour(juce::Colours::white.withAlpha(0.3f));
        g.drawLine(4, y + 1, 10, y + 1, 0.5f);
    }
}

void panelTexture(juce::Graphics& g, Rect r, float corner)
{
    g.setGradientFill(
        juce::ColourGradient(Colour(0xFF222428), 0, r.getY(), Colour(0xFF121316), 0, r.getBottom(), false));
    g.fillRoundedRectangle(r, corner);
    // Fine horizontal brushing.
    for (float y = r.getY() + 1; y < r.getBottom() - 1; y += 1.5f)
    {
        // Alpha is 0.012, 0.024 or 0.036 by (int)(y * 13) % 3: from y 1 in 1.5 steps, the first
        // line gives 13 % 3 = 1, so 0.024, and the next gives 32 % 3 = 2, so 0.036. Lines stop 1
        // pixel short of the bottom and 2 in from each side.
        const float a = 0.012f + 0.012f * (float)(((int)(y * 13.0f)) % 3);
        g.setColour(juce::Colours::white.withAlpha(a));
        g.fillRect(Rect{r.getX() + 2, y, r.getWidth() - 4, 0.5f});
    }
}

void aboutPanel(juce::Graphics& g)
{
    const Rect r{0, 0, 467, 300};
    panelTexture(g, r, 10.0f);
    g.setColour(Colour(0xFF700010));
    juce::Path header;
    // Only the top corners are rounded, matching the panel's 10-pixel corner, so the 46-pixel
    // header sits flush on the body below.
    header.addRoundedRectangle(0.0f, 0.0f, 467.0f, 46.0f, 10.0f, 10.0f, true, true, false, false);
    g.fillPath(header);
    g.setColour(juce::Colours::white.withAlpha(0.15f));
    g.fillRect(Rect{10, 0.5f, 447, 1});
    wordmark(g, Rect{0, 0, 467, 46}, 22.0f, Colour(0xFFF0F0F0));
    // A row of twelve voice lamps under the header, the left ones lit.
    for (int i = 0; i < 12; ++i)
    {
        // Lamps step 33 from x 36, so the twelfth spans 399 to 419, inside the divider that runs
        // 36 to 431; the first five (i < 5) are lit.
        const Rect lamp{36.0f + (float)i * 33.0f, 66.0f, 20.0f, 6.0f};
        g.setColour(Colour(0xFF050505));
        g.fillRoundedRectangle(lamp.expanded(1.5f), 1.5f);
        g.setColour(i < 5 ? Colour(0xFFE0222C) : Colour(0xFF3A1C20));
        g.fillRect(lamp);
    }
    g.setColour(Colour(0xFF3C3F45));
    g.drawLine(36, 140, 431, 140, 1.0f);
    // Engraved in the lower half: a row of six knob seats and the twelve-bar emblem, faint.
    for (int i = 0; i < 6; ++i)
    {
        // Seat centres step 44 from x 62, giving 62 to 282 at y 200; the dark ring sits 0.8 lower
        // than the light one.
        const juce::Point<float> c{62.0f + (float)i * 44.0f, 200.0f};
        g.setColour(juce::Colours::black.withAlpha(0.55f));
        g.drawEllipse(juce::Rectangle<float>(30, 30).withCentre(c.translated(0, 0.8f)), 1.2f);
        g.setColour(juce::Colours::white.withAlpha(0.07f));
        g.drawEllipse(juce::Rectangle<float>(30, 30).withCentre(c), 1.0f);
        g.setColour(Colour(0xFF3CCFE0).withAlpha(0.35f));
        // Each seat's arc starts at -150 degrees and grows 50 per seat: seat 0 covers -150 to
        // -100, seat 5 covers -150 to 150.
        g.strokePath(arcPath(c.x, c.y, 18.5f, -150.0f, -150.0f + 50.0f * (float)(i + 1)),
                     juce::PathStrokeType(1.6f));
    }
    for (int i = 0; i < 12; ++i)
    {
        // Heights rise 3.5 per bar from 10 to 48.5, all standing on y 250; bars step 9 from x 330,
        // the last ending at 434.
        const float h = 10.0f + 3.5f * (float)i;
        const Rect bar{330.0f + (float)i * 9.0f, 250.0f - h, 5.0f, h};
        g.setColour(Colour(0xFF700010).withAlpha(0.55f));
        g.fillRoundedRectangle(bar, 1.0f);
    }
    g.setColour(Colour(0xFF000000));
    // Two outlines over everything: a dark one on the outer edge and a faint light one 1 pixel in.
    g.drawRoundedRectangle(r.reduced(0.5f), 10.0f, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.1f));
    g.drawRoundedRectangle(r.reduced(1.5f), 9.0f, 1.0f);
    for (auto p : {juce::Point<float>{16, 284}, juce::Point<float>{451, 284}})
        screw(g, p, 5.0f, 35.0f);
}

void aboutLogo(juce::Graphics& g)
{
    // Twelve bars of rising height (the twelve voices), the name beneath.
    const Rect r{0, 0, 389, 162};
    for (int i = 0; i < 12; ++i)
    {
        // Heights rise 5 per bar from 16 to 71 with bottoms on y 96; bars step 20 from x 78, so
        // the row spans 78 to 310, leaving 78 and 79 pixels of margin in the 389-wide picture.
        const float h = 16.0f + 5.0f * (float)i;
        const Rect bar{78.0f + (float)i * 20.0f, 96.0f - h, 12.0f, h};
        g.setGradientFill(juce::ColourGradient(Colour(0xFFE0222C), 0, bar.getY(), Colour(0xFF700010), 0,
                                               bar.getBottom(), false));
        g.fillRoundedRectangle(bar, 2.0f);
    }
    wordmark(g, Rect{0, 108, 389, 40}, 26.0f, Colour(0xFFE6E6E6));
    g.setColour(Colour(0xFF3CCFE0));
    // The accent line is 149 wide from x 120, leaving 120 on each side of the 389-pixel width.
    g.fillRect(Rect{120, 150, 149, 2});
    juce::ignoreUnused(r);
}

// Minimise, full screen and close, in zones 0..19, 20..36 and 37..53.
void windowTools(juce::Graphics& g, bool lit)
{
    const Colour ink = lit ? Colour(0xFFFFFFFF) : Colour(0xFFA8ABB0);
    const Rect zones[] = {{0, 0, 20, 30}, {20, 0, 17, 30}, {37, 0, 17, 30}};
    for (int i = 0; i < 3; ++i)
    {
        // Each button is its zone less 1.5 at the sides and 6 at top and bottom: zone 0 becomes
        // {1.5, 6, 17, 18}, with its glyph centred on (10, 15).
        const auto z = zones[i].reduced(1.5f, 6.0f);
        // Lit, the close button (i == 2) gets its own gradient and the other two share one; unlit,
        // all three share the dark gradient.
        const Colour top = lit ? (i == 2 ? Colour(0xFFB0202A) : Colour(0xFF4A4E55)) : Colour(0xFF2A2C30);
        const Colour bottom = lit ? (i == 2 ? Colour(0xFF700010) : Colour(0xFF2A2C30)) : Colour(0xFF16171A);
        bevelBox(g, z, 2.5f, top, bottom, Colour(0xFF000000));
        g.setColour(ink);
        const auto c = z.getCentre();
        if (i == 0)
            g.fillRect(Rect{c.x - 4.5f, c.y + 2.5f, 9, 1.6f});
        else if (i == 1)
            g.drawRect(Rect{c.x - 4.0f, c.y - 4.0f, 8, 8}, 1.3f);
        else
        {
            g.drawLine(c.x - 3.5f, c.y - 3.5f, c.x + 3.5f, c.y + 3.5f, 1.6f);
            g.drawLine(c.x + 3.5f, c.y - 3.5f, c.x - 3.5f, c.y + 3.5f, 1.6f);
        }
    }
}

void topWordmark(juce::Graphics& g)
{
    wordmark(g, Rect{0, 0, 200, 30}, 15.0f, Colour(0xFFE2E2E2));
    g.setColour(Colour(0xFF700010));
    g.fillRect(Rect{22, 32, 156, 2});
    g.setColour(Colour(0xFF3CCFE0).withAlpha(0.8f));
    g.fillRect(Rect{22, 36, 40, 1});
}

void topBadge(juce::Graphics& g)
{
    // An engraved plate with twelve voice lamps in two rows.
    bevelBox(g, Rect{1, 3, 62, 40}, 4.0f, Colour(0xFF2C2E33), Colour(0xFF151619), Colour(0xFF000000));
    for (int i = 0; i < 12; ++i)
    {
        // Six lamps per row stepping 8.5 from x 8 (the last at 50.5), top row at y 15, bottom row
        // at y 27; only i 0 and 1 in the top row are lit.
        const float x = 8.0f + (float)(i % 6) * 8.5f, y = i < 6 ? 15.0f : 27.0f;
        g.setColour(Colour(0xFF050505));
        g.fillRoundedRectangle(Rect{x - 1, y - 1, 7, 5}, 1.0f);
        g.setColour(i % 6 < 2 && i < 6 ? Colour(0xFFE0222C) : Colour(0xFF3A1C20));
        g.fillRect(Rect{x, y, 5, 3});
    }
}

void bankWordmark(juce::Graphics& g)
{
    wordmark(g, Rect{0, 4, 300, 40}, 22.0f, Colour(0xFFE2E2E2));
    g.setColour(Colour(0xFF700010));
    g.fillRect(Rect{30, 48, 240, 3});
    g.setColour(Colour(0xFF3CCFE0).withAlpha(0.8f));
    g.fillRect(Rect{30, 54, 60, 1.5f});
}

void bankPlate(juce::Graphics& g)
{
    const Rect r{1, 1, 88, 398};
    panelTexture(g, r, 6.0f);
    g.setColour(Colour(0xFF000000));
    g.drawRoundedRectangle(r, 6.0f, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.1f));
    g.drawRoundedRectangle(r.reduced(1.0f), 5.0f, 0.8f);
    g.setColour(Colour(0xFF700010));
    g.fillRect(Rect{12, 40, 4, 320});
    for (int i = 0; i < 8; ++i)
    {
        // Lamps step 36 from y 58, so the eighth sits at 310, within the vertical bar from y 40 to
        // 360; only lamp 0 is lit.
        const Rect lamp{28.0f, 58.0f + (float)i * 36.0f, 14.0f, 5.0f};
        g.setColour(Colour(0xFF050505));
        g.fillRoundedRectangle(lamp.expanded(1.5f), 1.5f);
        g.setColour(i == 0 ? Colour(0xFFE0222C) : Colour(0xFF3A1C20));
        g.fillRect(lamp);
    }
    // Screws near top and bottom at x 45; the last argument is 20 + y, so the two screws get 34
    // and 406.
    for (float y : {14.0f, 386.0f})
        screw(g, {45, y}, 5.0f, 20.0f + y);
}
} // namespace

// Every painter draws from (0, 0) in fixed coordinates; an id without a case here trips
// jassertfalse and paints nothing.
void paintPanelPicture(juce::Graphics& g, vantle::PictureId id)
{
    using vantle::PictureId;
    switch (id)
    {
    case PictureId::closeBox:
        closeBox(g);
        break;
    case PictureId::display:
        display(g);
        break;
    case PictureId::gridRow:
        gridRow(g);
        break;
    case PictureId::gridThumb:
        gridThumb(g);
        break;
    case PictureId::aboutPanel:
        aboutPanel(g);
        break;
    case PictureId::aboutLogo:
        aboutLogo(g);
        break;
    case PictureId::windowTools:
        windowTools(g, false);
        break;
    case PictureId::windowToolsLit:
        windowTools(g, true);
        break;
    case PictureId::topAreaWordmark:
        topWordmark(g);
        break;
    case PictureId::topAreaBadge:
        topBadge(g);
        break;
    case PictureId::bankViewWordmark:
        bankWordmark(g);
        break;
    case PictureId::bankViewPlate:
        bankPlate(g);
        break;
    default:
        jassertfalse;
        break;
    }
}
} // namespace art
