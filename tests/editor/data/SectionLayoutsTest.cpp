/*
 * Checks every section's control specs against the parameter table and the section drawings. Each
 * control's layer A offset must name a parameter in the section's own group, with a matching text
 * kind and with the table's range, apart from a few selectors whose range is narrowed. Offsets may
 * not repeat within a section, every grouped parameter must appear in exactly one section, and
 * every control box must fit its section's frame. Spot rows pin exact positions, and further tests
 * cover the layer B index shift, the sliders being layer-A-only, creation order, envelope stage
 * offsets and the separation of panel captions from parameter names.
 */
#include "editor/SectionLayouts.h"
#include "model/ParameterTable.h"
#include "widgets/controls/GlobalSettingsTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
using namespace SectionLayouts;

// A single table is built once and shared by every test in this file, including the caption test
// outside the anonymous namespace.
const ParameterTable table;

// Selectors whose range is narrower than the record byte's: the destinations stop at 98.
const std::map<int, std::pair<int, int>> narrowedRanges = []
{
    std::map<int, std::pair<int, int>> m;
    for (int o = 144; o <= 147; ++o)
        m[o] = {0, 98};
    // Both selectors are held to the same 0..98 range as the blocks around them.
    m[196] = {0, 98};
    m[197] = {0, 98};
    for (int o = 238; o <= 253; ++o)
        m[o] = {0, 98};
    return m;
}();

// A trace label such as: type 7 "Pan" offset 165.
std::string where(int type, const ControlSpec& c)
{
    return "type " + std::to_string(type) + " \"" + c.label + "\" offset " + std::to_string(c.offset);
}

TEST(SectionLayouts, EveryControlMatchesTheParameterTable)
{
    for (int type = 0; type < Type::numTypes; ++type)
    {
        for (int i = 0; i < controlCount(type); ++i)
        {
            const auto c = controlAt(type, i);
            // In layer A the index equals the offset, so checking layer 0 checks every spec once,
            // and layer B's shift is tested separately.
            const int index = parameterIndex(0, c.offset);
            SCOPED_TRACE(where(type, c));
            // A zero maximum is taken to mean the offset is not a parameter. ASSERT stops this
            // control's remaining checks, which would only repeat the same failure.
            ASSERT_GT(table.getParamMax(index), 0) << "the offset is a parameter";
            EXPECT_EQ(table.getParamGroup(index), type) << "its group is the section's type";
            EXPECT_EQ(table.getParamTextKind(index), c.textKind);
            // Narrowed selectors are compared with the map above, and every other control with the
            // table's own min and max.
            const auto narrowed = narrowedRanges.find(c.offset);
            if (narrowed != narrowedRanges.end())
            {
                EXPECT_EQ(c.min, narrowed->second.first);
                EXPECT_EQ(c.max, narrowed->second.second);
            }
            else
            {
                EXPECT_EQ(c.min, table.getParamMin(index));
                EXPECT_EQ(c.max, table.getParamMax(index));
            }
        }
    }
}

TEST(SectionLayouts, OffsetsAreUniqueWithinEachSectionOfBothLayers)
{
    for (int layer = 0; layer < 2; ++layer)
    {
        for (int type = 0; type < Type::numTypes; ++type)
        {
            // In layer 1 the sliders map to the empty type, whose control count is zero, so that
            // pass checks nothing.
            const int t = typeInLayer(type, layer);
            std::set<int> seen;
            for (int i = 0; i < controlCount(t); ++i)
                EXPECT_TRUE(seen.insert(parameterIndex(layer, controlAt(t, i).offset)).second)
                    << "layer " << layer << " type " << t << " control " << i;
        }
    }
}

// Every record parameter that the table gives a section has exactly one control there, so every
// parameter of the program can be edited on the panel.
TEST(SectionLayouts, EveryGroupedParameterHasExactlyOneControlInItsSection)
{
    // Only the layer A range is scanned, since layer B repeats the same offsets 512 higher.
    for (int offset = 0; offset < ParameterTable::layerBOffset; ++offset)
    {
        const int group = table.getParamGroup(offset);
        // Group 0 is skipped as ungrouped; it is also the sliders' type number, so the sliders'
        // parameters are not covered by this test.
        if (group == 0)
            continue;
        SCOPED_TRACE("offset " + std::to_string(offset) + " group " + std::to_string(group));
        // ASSERT stops before findControl is asked about a type number the layouts do not have.
        ASSERT_LT(group, Type::numTypes);
        // findControl gives a control index of 0 or more when the section has the offset, and -1
        // otherwise.
        EXPECT_GE(findControl(group, offset), 0);
        for (int type = 0; type < Type::numTypes; ++type)
        {
            if (type != group)
            {
                EXPECT_LT(findControl(type, offset), 0) << "also in type " << type;
            }
        }
    }
}

// Type 15 has no entry here, so its controls are not checked by this test.
TEST(SectionLayouts, ControlsFitInsideTheirSection)
{
    // Section sizes at scale 1 (the compact AB MODE form moves its controls; the enlarged one is 600 x 100).
    const std::map<int, std::pair<int, int>> sizes = {
        {0, {130, 319}},  {1, {950, 319}},  {2, {246, 319}},  {3, {700, 160}},  {4, {160, 160}},
        {5, {700, 160}},  {6, {120, 319}},  {7, {830, 319}},  {8, {700, 322}},  {9, {700, 160}},
        {10, {700, 160}}, {11, {950, 319}}, {12, {160, 160}}, {13, {120, 319}}, {14, {120, 319}}};
    for (const auto& [type, size] : sizes)
    {
        for (int i = 0; i < controlCount(type); ++i)
        {
            const auto c = controlAt(type, i);
            SCOPED_TRACE(where(type, c));
            EXPECT_GE(c.x, 0);
            // A control's y is offset by labelTop, so c.y - labelTop is the top of its box.
            EXPECT_GE(c.y - labelTop, 0);
            // For example, delay's Time knob at x 623, 65 wide, ends at 688, well inside the
            // section's 830.
            EXPECT_LE(c.x + c.w, size.first);
            // The boxes of a bottom knob row reach up to 2 pixels past the frame, into the knob's own
            // blank margin; anything more would cut off a control.
            EXPECT_LE(c.y - labelTop + c.h, size.second + 2);
        }
    }
}

// One row read off a section drawing: where the control is, which offset it edits, and every spec
// field it must carry.
struct Expected
{
    int type, layer, offset;
    const char* label;
    int kind, min, max, textKind, x, y, w, h, knobStyle;
};

// Rows read off the section drawings, including every kind of repetition.
const Expected expectedControls[] = {
    {1, 0, 14, "Shape", Kind::listDisplay, 0, 19, 14, 200, 72 + 144, 70, 36, 0},
    {1, 1, 14, "Shape", Kind::listDisplay, 0, 19, 14, 200, 72 + 144, 70, 36, 0},
    {1, 0, 3, "Pitch", Kind::knob, 0, 120, 13, 0, 36 + 216, 65, 72, 3},
    {1, 0, 62, "Note Reset", Kind::switchButton, 0, 1, 12, 752, 88 + 144, 95, 20, 0},
    {1, 0, 75, "P. B. Range Dn", Kind::listDisplay, 0, 24, 16, 852, 264, 90, 36, 0},
    {3, 1, 88, "4 Pole", Kind::lampButton, 0, 1, 12, 72, 50, 65, 32, 0},
    {3, 0, 168, "Env. Amount", Kind::knob, 0, 254, 21, 72, 106, 65, 72, 1},
    {5, 0, 169, "Env. Amount", Kind::knob, 0, 127, 0, 176, 34, 65, 72, 1},
    {7, 0, 99, "Time", Kind::knob, 0, 255, 0, 8 + 615, 34, 65, 72, 3},
    {7, 0, 165, "Pan", Kind::knob, 0, 127, 0, 112 + 205, 106, 65, 72, 0},
    {8, 0, 145, "Destination", Kind::listDisplay, 0, 98, 7, 22 + 176, 296, 118, 34, 0},
    {9, 0, 196, "Destination", Kind::listDisplay, 0, 98, 7, 140, 48, 120, 36, 0},
    {10, 0, 201, "Repeat", Kind::switchButton, 0, 1, 12, 570, 146, 100, 20, 0},
    {11, 0, 206, "Source", Kind::listDisplay, 0, 27, 17, 4, 40, 108, 34, 0},
    {11, 0, 213, "Source", Kind::listDisplay, 0, 27, 17, 4 + 119 * 7, 40, 108, 34, 0},
    {11, 0, 214, "Source", Kind::listDisplay, 0, 27, 17, 4, 40 + 148, 108, 34, 0},
    {11, 0, 237, "Amount", Kind::knob, 0, 254, 21, 28 + 119 * 7, 116 + 148, 65, 72, 1},
    {13, 0, 260, "Key Assign", Kind::listDisplay, 0, 5, 180, 18, 204, 80, 36, 0},
    {14, 1, 256, "BPM", Kind::knob, 30, 250, 6, 26, 36, 70, 72, 3},
    {0, 0, 1029, "Latch", Kind::lampButton, 0, 1, 0, 14 + 56, 38, 40, 32, 0},
    {15, 0, 424, "", Kind::listDisplay, 0, 120, 18, 270, 16, 36, 20, 0},
    {15, 0, 425, "A B Mode", Kind::threeWay, 0, 2, 1, 0, 40, 90, 34, 0},
};

TEST(SectionLayouts, ControlsSitWhereTheSectionDrawingsPutThem)
{
    for (const auto& e : expectedControls)
    {
        SCOPED_TRACE("type " + std::to_string(e.type) + " offset " + std::to_string(e.offset));
        // Controls are found by offset, so these rows can be in any order.
        const int i = findControl(e.type, e.offset);
        ASSERT_GE(i, 0);
        const auto c = controlAt(e.type, i);
        EXPECT_STREQ(c.label, e.label);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.min, e.min);
        EXPECT_EQ(c.max, e.max);
        EXPECT_EQ(c.textKind, e.textKind);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.w, e.w);
        EXPECT_EQ(c.h, e.h);
        EXPECT_EQ(c.knobStyle, e.knobStyle);
    }
}

TEST(SectionLayouts, LayerBControlsEditTheirOffsetPlus512AndPerformanceValuesStayPut)
{
    // Layer B adds 512 to the offset: 14 becomes 526, 88 becomes 600 and 256 becomes 768. Layer A,
    // including offset 1028, keeps the offset unchanged.
    EXPECT_EQ(parameterIndex(0, 14), 14);
    EXPECT_EQ(parameterIndex(1, 14), 526);
    EXPECT_EQ(parameterIndex(1, 88), 600);
    EXPECT_EQ(parameterIndex(1, 256), 768);
    EXPECT_EQ(parameterIndex(0, 1028), 1028);
}

TEST(SectionLayouts, SlidersExistInLayerAOnly)
{
    EXPECT_EQ(typeInLayer(Type::sliders, 0), Type::sliders);
    // Layer B has no sliders section, so asking for it yields the empty type, which has no
    // controls.
    EXPECT_EQ(typeInLayer(Type::sliders, 1), Type::empty);
    EXPECT_EQ(controlCount(Type::empty), 0);
    for (int type = 1; type < Type::numTypes; ++type)
        EXPECT_EQ(typeInLayer(type, 1), type);
}

TEST(SectionLayouts, CreationOrderFollowsTheRowsAndTheirInstances)
{
    // Oscillators: four pitches, then four fines, ...
    EXPECT_EQ(controlAt(Type::oscillators, 0).offset, 0);
    // Creation indices follow rows, not offsets. Index 4 is offset 4, but index 16 is offset 28
    // and index 56 is offset 40, before index 60 at 75.
    EXPECT_EQ(controlAt(Type::oscillators, 4).offset, 4);
    EXPECT_EQ(controlAt(Type::oscillators, 16).offset, 28);
    EXPECT_EQ(controlAt(Type::oscillators, 56).offset, 40);
    EXPECT_EQ(controlAt(Type::oscillators, 60).offset, 75);
    // An index past the last control, or a negative one, yields a spec with an empty label rather
    // than failing.
    EXPECT_STREQ(controlAt(Type::oscillators, 61).label, "");
    EXPECT_STREQ(controlAt(Type::oscillators, -1).label, "");
    // controlsOf lists the same specs in the same order as controlAt.
    EXPECT_EQ(controlsOf(Type::delay)[35].offset, 167);
}

TEST(SectionLayouts, EnvelopeSectionsKnowTheirStages)
{
    for (int type : {Type::lowPassFilter, Type::vca, Type::envelope3, Type::envelope4})
    {
        // A section with an envelope reports its attack offset. Decay, sustain and release follow
        // at envelopeStageStep intervals, so stage s sits at attack + s * envelopeStageStep.
        const int attack = envelopeAttackOffset(type);
        ASSERT_GE(attack, 0);
        const char* stages[] = {"Attack", "Decay", "Sustain", "Release"};
        for (int s = 0; s < 4; ++s)
        {
            const int i = findControl(type, attack + s * envelopeStageStep);
            ASSERT_GE(i, 0) << type;
            EXPECT_STREQ(controlAt(type, i).label, stages[s]);
        }
    }
    EXPECT_FALSE(hasEnvelope(Type::oscillators));
}

TEST(SectionLayouts, UnknownTypesHaveNoControls)
{
    // Negative types, 16 and larger values all give no controls and a findControl of -1.
    for (int type : {-2, -1, 16, 19, 20, 1000})
    {
        EXPECT_EQ(controlCount(type), 0);
        EXPECT_EQ(findControl(type, 0), -1);
    }
}
} // namespace

// Captions are what the panel shows and may be spelt better than the parameter table's names, which
// hosts and saved sessions rely on and which therefore keep their old spellings.
TEST(SectionLayouts, CaptionsAreSpeltRightWhileTheParameterNamesStay)
{
    // Offset 298 in the arpeggiator section shows a corrected caption, while the table keeps its
    // name for both layer indices.
    const int control = findControl(Type::arpeggiator, 298);
    ASSERT_GE(control, 0);
    EXPECT_STREQ(controlAt(Type::arpeggiator, control).label, "Clock Divide");
    EXPECT_EQ(table.getParamName(parameterIndex(0, 298)), "Arp Clock Devide");
    EXPECT_EQ(table.getParamName(parameterIndex(1, 298)), "Arp Clock Devide");

    // Global settings captions are held to the same spelling.
    EXPECT_EQ(GlobalSettings::table[22].caption, "Screen Saver");

    // No caption on the panel keeps the table's misspelling.
    for (int type = 0; type < Type::numTypes; ++type)
        for (int i = 0; i < controlCount(type); ++i)
            EXPECT_EQ(std::string(controlAt(type, i).label).find("Devide"), std::string::npos);
}
