// A section put together from the pictures alone, drawn the way the widgets draw them, to judge the
// artwork in place before the widgets exist.

#include "SceneRegistry.h"

#include "widgets/art/StsResor.h"

using vantle::PictureId;

namespace
{
using Rect = juce::Rectangle<float>;

// Holds the target graphics, the picture store and the scale factor by reference and by value.
// Every method takes design coordinates and multiplies them by s, so the same layout draws at any
// scale. It must live only inside the paint call that owns g. The widget methods move the origin
// inside a ScopedSaveState, so each one's offsets are relative to its own (x, y), and the origin
// is restored when the method returns.
struct Mock
{
    juce::Graphics& g;
    const StsResor& store;
    // Scale factor; a design unit becomes s pixels, e.g. at 2 a 16-unit header strip is 32 pixels
    // tall.
    float s;

    // Both the box and the font height are scaled. The final false turns off ellipsis shortening,
    // so text longer than r is cut rather than ending in dots.
    void text(const juce::String& t, Rect r, float height, juce::Colour c, juce::Justification j,
              bool bold = false) const
    {
        g.setColour(c);
        g.setFont(StsResor::arialFont(height * s, bold));
        g.drawText(t, r * s, j, false);
    }

    // Fills the whole section dark, then a 16-unit band along its top edge. The title (centred)
    // and the layer letter (left, 4 units in) are both drawn in that band.
    void header(Rect r, const juce::String& title, const juce::String& layer) const
    {
        g.setColour(juce::Colour(0xFF1A1B1E));
        g.fillRect(r * s);
        g.setColour(juce::Colour(0xFF700010));
        g.fillRect(r.withHeight(16) * s);
        text(title, r.withHeight(16), 12, juce::Colour(0xFFF0F0F0), juce::Justification::centred, true);
        text(layer, r.withHeight(16).withTrimmedLeft(4), 12, juce::Colour(0xFFF0F0F0),
             juce::Justification::left, true);
    }

    // Lays out a knob like a parameter control. The origin sits 16 units above y. The value is
    // centred in a box starting 16 down and the label in one starting 26 down, both 72 tall, so
    // their centres fall at 52 and 62 below the origin. The value box is also moved 2 units left.
    void knob(float x, float y, int w, int frame, int style, const juce::String& value,
              const juce::String& label) const
    {
        juce::Graphics::ScopedSaveState state(g);
        // The scaled origin is converted to whole pixels, so fractional scaled positions land on
        // the pixel grid.
        g.setOrigin(juce::Point<float>(x * s, (y - 16) * s).toInt());
        store.paintKnob(g, frame, style, w, s);
        text(value, {-2, 16, (float)w, 72}, 11, juce::Colours::white, juce::Justification::centred);
        text(label, {0, 26, (float)w, 72}, 12, juce::Colours::white, juce::Justification::centred);
    }

    // The strip picture is always drawn 200 units wide whatever w is. The end cap sits at the last
    // 14 units of w, and the gloss is stretched from 100x17 to w x 18. The value is centred in the
    // top 20 units, and the label in a box from 8 down with height h, e.g. a centre 26 down for h
    // = 36.
    void list(float x, float y, float w, float h, const juce::String& value, const juce::String& label) const
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(juce::Point<float>(x * s, (y - 16) * s).toInt());
        store.drawPicture(g, PictureId::listStrip, {0, 0, 200, 18}, Rect(0, 0, 200, 18) * s);
        store.drawPicture(g, PictureId::listEndCap, Rect(w - 14, 0, 14, 18) * s);
        store.drawPicture(g, PictureId::listGloss, {0, 0, 100, 17}, Rect(0, 0, w, 18) * s);
        text(value, {0, 0, w, 20}, 12, juce::Colour(0xFFB6FFFD), juce::Justification::centred);
        text(label, {0, 8, w, h}, 12, juce::Colours::white, juce::Justification::centred);
    }

    // Picks the 20x12 frame at x 20 of the switch strip when on and at x 0 when off, and adds a
    // faint halo ellipse only when on. The label starts 32 units right of the origin.
    void switchControl(float x, float y, float w, bool on, const juce::String& label) const
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(juce::Point<float>(x * s, (y - 16) * s).toInt());
        store.drawPicture(g, PictureId::switchStrip, {on ? 20 : 0, 0, 20, 12}, {4, 4, 20 * s, 12 * s});
        if (on)
        {
            g.setColour(juce::Colour(0x33814141));
            g.fillEllipse(Rect(0, 0, 28, 20) * s);
        }
        text(label, {32, 0, w, 20}, 12, juce::Colours::white, juce::Justification::left);
    }

    void lampButton(float x, float y, float w, bool on, const juce::String& label) const
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(juce::Point<float>(x * s, (y - 16) * s).toInt());
        // Centres the 20-unit lamp in w by integer division, e.g. w = 60 gives c = 20; w = 61 also
        // gives 20.
        const float c = (float)(((int)w - 20) / 2);
        // Same on/off frame choice as switchControl, but drawn at the centred offset c.
        store.drawPicture(g, PictureId::switchStrip, {on ? 20 : 0, 0, 20, 12}, Rect(c, 0, 20, 12) * s);
        if (on)
        {
            g.setColour(juce::Colour(0x33814141));
            g.fillEllipse(Rect(c - 4, 0, 28, 16) * s);
        }
        // The label is centred below the lamp, in a 30-unit box starting 10 down.
        text(label, {0, 10, w, 30}, 12, juce::Colours::white, juce::Justification::centred);
    }

    // Unlike the other widgets, the origin is (x, y) itself with no 16-unit lift. a, d and r are
    // segment widths in design units, and su is the sustain level as a fraction 0..1 of the graph
    // height.
    void envelope(float x, float y, float a, float d, float su, float r) const
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(juce::Point<float>(x * s, y * s).toInt());
        store.drawPicture(g, PictureId::envelopeGrid, Rect(4, 5, 218, 73) * s);
        juce::Path p;
        // The curve runs between base = 72 (zero) and top = 12 (full). The sustain plateau is
        // always 50 units wide.
        const float base = 72, top = 12;
        // Example with the call at 300 (a 8, d 26, r 24): xa = 18, xd = 44, xs = 94, xr = 118.
        const float xa = 10 + a, xd = xa + d, xs = xd + 50, xr = xs + r;
        // Example: su 0.55 gives ys = 72 - 60 * 0.55 = 39.
        const float ys = base - (base - top) * su;
        p.startNewSubPath(10 * s, base * s);
        p.lineTo(xa * s, top * s);
        p.lineTo(xd * s, ys * s);
        p.lineTo(xs * s, ys * s);
        p.lineTo(xr * s, base * s);
        // Closing the path returns along the base line to x = 10, so fillPath shades the area
        // under the curve.
        p.closeSubPath();
        g.setColour(juce::Colour(0xFF6E7176));
        g.fillPath(p);
        g.setColour(juce::Colour(0xFFE6E6E6));
        g.strokePath(p, juce::PathStrokeType(1.2f * s));
        g.setColour(juce::Colours::black.withAlpha(0.2f));
        store.drawPicture(g, PictureId::envelopeGlass, Rect(4, 5, 210, 66) * s);
        g.setColour(juce::Colour(0xFF3CCFE0));
        // Marks only the attack peak and the release end, each with a 6-unit dot centred on the
        // point.
        for (auto pt : {juce::Point<float>(xa, top), juce::Point<float>(xr, base)})
            g.fillEllipse(Rect(pt.x - 3, pt.y - 3, 6, 6) * s);
    }
};
} // namespace

SNAPSHOT_SCENE(panel_mock, "a filter section and a row of small widgets put together from the pictures, to "
                           "judge the artwork in place")
{
    // The scale comes from the scene macro and is copied into the lambda, because the painter runs
    // later.
    const float s = scale;
    return snapshot::paintedScene(
        (int)(760 * s), (int)(420 * s),
        [s](juce::Graphics& g)
        {
            // SharedResourcePointer gives every holder one shared StsResor, created when the first
            // holder appears.
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colours::black);
            const Mock m{g, *store, s};
            m.header({10, 10, 740, 170}, "LOW PASS FILTER", "A");
            m.lampButton(95, 50, 60, true, "4 Pole");
            // The top-row knobs step 68 units apart (160, 228, 296, 364), each 65 wide.
            m.knob(160, 46, 65, 57, 0, "120", "Frequency");
            m.knob(228, 46, 65, 19, 0, "40", "Resonance");
            m.knob(296, 46, 65, 30, 0, "64", "Key Amount");
            m.knob(364, 46, 65, 42, 0, "90", "Velocity Amt");
            m.knob(24, 118, 65, 0, 0, "0", "Delay");
            // Style 1 is paired with a signed value here, as knob_painter uses bipolar labels for
            // style 1.
            m.knob(92, 118, 65, 47, 1, "+73", "Env. Amount");
            m.knob(160, 118, 65, 5, 0, "10", "Attack");
            m.knob(228, 118, 65, 24, 0, "50", "Decay");
            m.knob(296, 118, 65, 38, 0, "80", "Sustain");
            m.knob(364, 118, 65, 14, 0, "30", "Release");
            // Example: ys = 39, so the plateau draws 33 units above the base line.
            m.envelope(440, 30, 8, 26, 0.55f, 24);
            m.switchControl(600, 130, 90, true, "Repeat");

            m.header({10, 196, 740, 214}, "OSCILLATORS", "");
            m.knob(20, 240, 65, 24, 3, "C2", "Pitch");
            m.knob(88, 240, 65, 30, 3, "0", "Fine");
            m.knob(156, 240, 61, 50, 0, "100", "Level");
            m.list(224, 260, 70, 36, "Saw", "Shape");
            m.knob(300, 240, 65, 30, 0, "64", "Shape Mod");
            m.knob(370, 240, 100, 40, 2, "120 bpm", "BPM");
            // These switches sit below the Destination list, so the list's label box ends above
            // them.
            m.list(480, 232, 110, 36, "LFO 1 Amount", "Destination");
            m.switchControl(480, 292, 90, false, "Sync");
            m.switchControl(480, 322, 90, true, "Key On/Off");
            store->drawPicture(g, PictureId::shapeFrame, Rect(620, 230, 36, 21) * s);
            store->drawPicture(g, PictureId::zoomGrip, Rect(620, 270, 50, 14) * s);
            m.text("100%", {620, 270, 38, 14}, 12, juce::Colours::black, juce::Justification::centred);
            // Draws only the 14x9 part of the lamp strip starting 15 units in.
            store->drawPicture(g, PictureId::lampStrip, {15, 0, 14, 9}, Rect(620, 300, 14, 9) * s);
            m.text("Use Loaded Data", {640, 295, 140, 18}, 10, juce::Colour(0xFFFEFEFE),
                   juce::Justification::left);
            store->drawPicture(g, PictureId::checkOn, Rect(620, 325, 20, 11) * s);
            m.text("Send Clock", {650, 323, 100, 15}, 12, juce::Colours::white, juce::Justification::left);
            {
                juce::Graphics::ScopedSaveState state(g);
                g.setOrigin(juce::Point<float>(24 * s, 330 * s).toInt());
                g.setColour(juce::Colours::white);
                g.fillRect(Rect(0, 0, 200, 18) * s);
                store->drawPicture(g, PictureId::rateBar, Rect(0, 0, 200, 18) * s);
                store->drawPicture(g, PictureId::rateBarLit, {182, 0, 18, 18}, Rect(182, 0, 18, 18) * s);
                g.setColour(juce::Colours::black);
                // 0.164 is 164/1000, the 164 units between 18 and 182. Here 350 gives a =
                // int(57.4) = 57.
                const int a = (int)(0.164f * 350);
                // Blacks out the rest of the track after the lit length, e.g. from 75 to 182 (107
                // units), leaving the white part from 18 to 75.
                g.fillRect(Rect((float)a + 18, 1, 164 - (float)a, 16) * s);
                m.text("350 ms", {28, 0, 140, 18}, 13, juce::Colour(0xFFFFF2FF),
                       juce::Justification::centred);
            }
            {
                juce::Graphics::ScopedSaveState state(g);
                g.setOrigin(juce::Point<float>(250 * s, 290 * s).toInt());
                // The 240x62 display picture is drawn shrunk into 217x46, and the texts below use
                // the shrunken coordinates.
                store->drawPicture(g, PictureId::display, {0, 0, 240, 62}, Rect(0, 0, 217, 46) * s);
                const juce::Colour ink(0xFFDDDDDD);
                m.text("U1 P 1", {9, 4, 104, 14}, 14, ink, juce::Justification::left);
                m.text("Basic Program", {9, 26, 170, 12}, 16, ink, juce::Justification::left);
                m.text("Bass", {76, 5, 131, 13}, 12, ink, juce::Justification::right);
                m.text("NOR", {156, 26, 30, 12}, 12, juce::Colour(0xFFFFC2A6), juce::Justification::centred);
                m.text("(A)", {190, 26, 20, 12}, 12, juce::Colour(0xFFFF5E5E), juce::Justification::centred);
            }
        });
}

SNAPSHOT_SCENE(list_mock,
               "program list rows, thumb, side plate and wordmark, and the global settings box, put "
               "together from the pictures")
{
    // Same scale capture and shared store as panel_mock.
    const float s = scale;
    return snapshot::paintedScene(
        (int)(760 * s), (int)(430 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF141414));
            const Mock m{g, *store, s};
            store->drawPicture(g, PictureId::bankViewPlate, Rect(6, 20, 90, 400) * s);
            // names and categories each need exactly 8 entries, as the row loop indexes them by
            // row 0..7.
            const char* const names[] = {"Basic Program",   "Spectral Pad", "Dark Matter Bass", "Glass Bells",
                                         "Stepping Stones", "Night Drive",  "Choir Of Ghosts",  "Saw Stack"};
            const char* const categories[] = {"Pad",      "Pad",  "Bass", "Keys",
                                              "Sequence", "Lead", "Pad",  "Lead"};
            for (int row = 0; row < 8; ++row)
            {
                // Rows are 46 units tall from y 20. Row 7 ends at 388, which is where the scroll
                // track below ends (20 + 8 * 46 = 388).
                const float y = 20.0f + 46.0f * (float)row;
                // The 240x62 row picture is stretched into 332x46.
                store->drawPicture(g, PictureId::gridRow, {0, 0, 240, 62}, Rect(110, y, 332, 46) * s);
                // Row 2 gets the tint and, through the same test below, white bold text and the
                // lighter category colour.
                if (row == 2)
                {
                    g.setColour(juce::Colour(0x22038FBE));
                    g.fillRect(Rect(110, y, 332, 46) * s);
                }
                const bool selected = row == 2;
                const auto ink = selected ? juce::Colours::white : juce::Colour(0xFFD6D6D6);
                m.text("U1 P " + juce::String(row + 1), {117, y + 4, 150, 16}, 14, ink,
                       juce::Justification::left, selected);
                // row % 3 == 1 marks rows 1, 4 and 7 with "A + B".
                m.text(row % 3 == 1 ? "A + B" : "NOR", {280, y + 4, 50, 16}, 14, juce::Colour(0xFFFFC2A6),
                       juce::Justification::left);
                // row % 4 == 0 puts "(A)" only on rows 0 and 4.
                if (row % 4 == 0)
                    m.text("(A)", {326, y + 4, 30, 16}, 14, juce::Colour(0xFFFF5E5E),
                           juce::Justification::left);
                m.text(names[row], {117, y + 22, 160, 16}, 14, ink, juce::Justification::left, selected);
                m.text(categories[row], {280, y + 22, 100, 16}, 12,
                       selected ? juce::Colour(0xFF76D8F8) : juce::Colour(0xFF35C5F4),
                       juce::Justification::left);
            }
            g.setColour(juce::Colour(0xFF0A0A0B));
            // The track starts at 442, the right edge of the rows (110 + 332), and is 368 tall to
            // match the 8 rows.
            g.fillRect(Rect(442, 20, 18, 368) * s);
            store->drawPicture(g, PictureId::gridThumb, Rect(444, 60, 14, 31) * s);
            store->drawPicture(g, PictureId::bankViewWordmark, Rect(455, 340, 300, 64) * s);

            // Global settings box.
            const Rect box(480, 20, 270, 150);
            g.setColour(juce::Colour(0xDD000000));
            g.fillRoundedRectangle(box * s, 10 * s);
            g.setColour(juce::Colour(0xDD457089));
            // Outlines the same rounded box that was filled, with a 10-unit radius and a 3-unit
            // line, both scaled.
            g.drawRoundedRectangle(box * s, 10 * s, 3 * s);
            m.text("Global Settings:", {box.getX() + 14, box.getY() + 4, 200, 30}, 12, juce::Colours::white,
                   juce::Justification::left, true);
            store->drawPicture(g, PictureId::closeBox,
                               Rect(box.getRight() - 25, box.getY() + 10, 15, 15) * s);
            // Frames 0, 27 and 54 are the first, middle and last frames that the value formula
            // below maps onto 0..127.
            const int frames[] = {0, 27, 54};
            for (int i = 0; i < 3; ++i)
            {
                // Knob columns fall at x 500, 580 and 660, each 70 wide.
                const float x = box.getX() + 20 + 80.0f * (float)i, y = box.getY() + 50, w = 70;
                // Cuts one 56x56 frame, found by globalKnobStripX, and draws it 50x50 starting 20
                // units into its column.
                store->drawPicture(g, PictureId::globalKnobStrip,
                                   {StsResor::globalKnobStripX(frames[i]), 0, 56, 56},
                                   Rect(x + w / 2 - 15, y, 50, 50) * s);
                // Integer value shown under the knob: 0, 27 * 127 / 54 = 63 (63.5 truncated), and
                // 127.
                m.text(juce::String(frames[i] * 127 / 54), {x, y + 9, w, 60}, 11, juce::Colours::white,
                       juce::Justification::centred);
                m.text(i == 0 ? "Master Transpose" : (i == 1 ? "Master Fine" : "Pot Mode"),
                       {x, y + 26, w, 60}, 12, juce::Colours::white, juce::Justification::centred);
            }
            store->drawPicture(g, PictureId::windowTools, Rect(690, 190, 54, 30) * s);
            // Draws only the 17-unit-wide part of the lit tools picture starting at x 37.
            store->drawPicture(g, PictureId::windowToolsLit, {37, 0, 17, 30}, Rect(727, 230, 17, 30) * s);
            store->drawPicture(g, PictureId::topAreaBadge, Rect(480, 190, 64, 46) * s);
        });
}
