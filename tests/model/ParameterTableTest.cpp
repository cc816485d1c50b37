/*
 * Tests ParameterTable, which describes every parameter index. Record bytes 0..511 form layer A,
 * 512..1023 form layer B, and 1024..1029 are performance values. For each index the table gives a
 * name, a range, a text kind and an editor group, and it maps indices to NRPN numbers and host
 * parameter indices in both directions. Layer A is checked row by row against the record layout,
 * and layer B is checked as a copy of A with shifted numbers. The maps must agree both ways and be
 * one-to-one, and out-of-range input must give -1, 2000, zero or an empty name.
 */
#include "model/ParameterTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
// Returned where an offset has no NRPN or an NRPN has no offset.
constexpr int none = -1;
// The host index given to an index that has no host parameter; 2000 lies beyond every real host
// index.
constexpr int noHost = 2000;

// Each test gets a fresh table.
class ParameterTableTest : public ::testing::Test
{
protected:
    ParameterTable table;
};

// One expected table row; nrpn is none and host is noHost where a byte has no mapping.
struct Row
{
    int offset;
    const char* name;
    int min, max, kind, group, nrpn, host;
};

// Layer-A rows taken from the record layout: every single byte, and the first and last byte of every run.
const Row layerARows[] = {
    {0, "Pitch 1", 0, 120, 13, 1, 0, 0},
    {3, "Pitch 4", 0, 120, 13, 1, 54, 3},
    {4, "Fine 1", 0, 100, 22, 1, 1, 4},
    {7, "Fine 4", 0, 100, 22, 1, 55, 7},
    {8, "Level 1", 0, 127, 0, 1, 2, 8},
    {11, "Level 4", 0, 127, 0, 1, 56, 11},
    {12, "Shape 1", 0, 19, 14, 1, 3, 12},
    {15, "Shape 4", 0, 19, 14, 1, 57, 15},
    {16, "Wave L 1", 0, 11, 15, 1, 5, 16},
    {19, "Wave L 4", 0, 11, 15, 1, 59, 19},
    {20, "Wave R 1", 0, 11, 15, 1, 6, 20},
    {23, "Wave R 4", 0, 11, 15, 1, 60, 23},
    {24, "", 0, 1, 0, 0, none, noHost},
    {27, "", 0, 1, 0, 0, none, noHost},
    {28, "Shape Mod 1", 0, 127, 23, 1, 4, 24},
    {31, "Shape Mod 4", 0, 127, 23, 1, 58, 27},
    {32, "FM 1", 0, 255, 0, 1, 7, 28},
    {35, "FM 4", 0, 255, 0, 1, 61, 31},
    {36, "AM 1", 0, 255, 0, 1, 8, 32},
    {39, "AM 4", 0, 255, 0, 1, 62, 35},
    {40, "Osc 1 Sub", 0, 127, 0, 1, 72, 36},
    {41, "", 0, 0, 0, 0, none, noHost},
    {43, "", 0, 0, 0, 0, none, noHost},
    {44, "Slop 1", 0, 127, 0, 1, 9, 37},
    {47, "Slop 4", 0, 127, 0, 1, 63, 40},
    {48, "Glide 1", 0, 127, 0, 1, 10, 41},
    {51, "Glide 4", 0, 127, 0, 1, 64, 44},
    {52, "Sync 1", 0, 1, 12, 1, 11, 45},
    {55, "Sync 4", 0, 1, 12, 1, 65, 48},
    {56, "Key On/Off 1", 0, 1, 12, 1, 12, 49},
    {59, "Key On/Off 4", 0, 1, 12, 1, 66, 52},
    {60, "Note Reset 1", 0, 1, 12, 1, 13, 53},
    {63, "Note Reset 4", 0, 1, 12, 1, 67, 56},
    {64, "", 0, 0, 0, 0, 77, noHost},
    {65, "", 0, 0, 0, 0, none, noHost},
    {71, "", 0, 0, 0, 0, none, noHost},
    {72, "Glide Mode", 0, 3, 9, 1, 73, 57},
    {73, "Glide On/Off", 0, 1, 12, 1, 74, 58},
    {74, "P. B. Range Up", 0, 12, 16, 1, 75, 59},
    {75, "P. B. Range Dn", 0, 24, 16, 1, 76, 60},
    {76, "Air", 0, 127, 0, 2, 80, 61},
    {77, "Girth", 0, 127, 0, 2, 81, 62},
    {78, "Hack", 0, 127, 0, 2, 82, 63},
    {79, "Decimate", 0, 127, 0, 2, 83, 64},
    {80, "Drive", 0, 127, 0, 2, 84, 65},
    {81, "", 0, 0, 0, 0, none, noHost},
    {84, "", 0, 0, 0, 0, none, noHost},
    {85, "LPF Freq", 0, 164, 0, 3, 90, 66},
    {86, "LPF LFP Reson", 0, 127, 0, 3, 91, 67},
    {87, "LPF Key Amt", 0, 127, 0, 3, 92, 68},
    {88, "LPF 4 Pole", 0, 1, 12, 3, 93, 69},
    {89, "HPF freq", 0, 127, 0, 4, 94, 70},
    {90, "HPF Reson", 0, 127, 0, 4, 95, 71},
    {91, "HPF Key Amt", 0, 127, 0, 4, 96, 72},
    {92, "Pan Spread", 0, 127, 0, 5, 100, 73},
    {93, "Voice Volume", 0, 127, 0, 5, 99, 74},
    {94, "FeedBk Amount", 0, 254, 21, 6, 97, 75},
    {95, "FeedBk Tune", 0, 48, 0, 6, 98, 76},
    {96, "Dly 1 Time", 0, 255, 0, 7, 187, 77},
    {99, "Dly 4 Time", 0, 255, 0, 7, 211, 80},
    {100, "Dly 1 Tm Sync", 0, 11, 8, 7, 188, 81},
    {103, "Dly 4 Tm Sync", 0, 11, 8, 7, 212, 84},
    {104, "Dly 1 Amt", 0, 127, 0, 7, 190, 85},
    {107, "Dly 4 Amt", 0, 127, 0, 7, 214, 88},
    {108, "Dly 1 Feedbk", 0, 127, 0, 7, 191, 89},
    {111, "Dly 4 Feedbk", 0, 127, 0, 7, 215, 92},
    {112, "Dly 1 Sync", 0, 1, 12, 7, 189, 93},
    {115, "Dly 4 Sync", 0, 1, 12, 7, 213, 96},
    {116, "Dly 1 LP Freq", 0, 127, 0, 7, 192, 97},
    {119, "Dly 4 LP Freq", 0, 127, 0, 7, 216, 100},
    {120, "Dly 1 HP Freq", 0, 127, 0, 7, 193, 101},
    {123, "Dly 4 HP Freq", 0, 127, 0, 7, 217, 104},
    {124, "Dly 1 Filter", 0, 1, 24, 7, 194, 105},
    {127, "Dly 4 Filter", 0, 1, 24, 7, 218, 108},
    {128, "LFO 1 Freq", 0, 255, 0, 8, 147, 109},
    {131, "LFO 4 Freq", 0, 255, 0, 8, 177, 112},
    {132, "LFO 1 Freq Sync", 0, 15, 10, 8, 148, 113},
    {135, "LFO 4 Freq Sync", 0, 15, 10, 8, 178, 116},
    {136, "LFO 1 Shape", 0, 7, 11, 8, 150, 117},
    {139, "LFO 4 Shape", 0, 7, 11, 8, 180, 120},
    {140, "LFO 1 Amount", 0, 127, 0, 8, 151, 121},
    {143, "LFO 4 Amount", 0, 127, 0, 8, 181, 124},
    {144, "LFO 1 Dest", 0, 104, 7, 8, 155, 125},
    {147, "LFO 4 Dest", 0, 104, 7, 8, 185, 128},
    {148, "LFO 1 Sync", 0, 1, 12, 8, 149, 129},
    {151, "LFO 4 Sync", 0, 1, 12, 8, 179, 132},
    {152, "LFO 1 Note Rst", 0, 1, 12, 8, 154, 133},
    {155, "LFO 4 Note Rst", 0, 1, 12, 8, 184, 136},
    {156, "LFO 1 Slew", 0, 127, 0, 8, 152, 137},
    {159, "LFO 4 Slew", 0, 127, 0, 8, 182, 140},
    {160, "LFO 1 Phase", 0, 127, 0, 8, 153, 141},
    {163, "LFO 4 Phase", 0, 127, 0, 8, 183, 144},
    {164, "Dly Pan 1", 0, 127, 0, 7, 429, 145},
    {167, "Dly Pan 4", 0, 127, 0, 7, 432, 148},
    {168, "LPF Env Amt 1", 0, 254, 21, 3, 114, 149},
    {169, "VCA Env Amt 2", 0, 127, 0, 5, 103, 150},
    {170, "ENV3 Env Amt 3", 0, 254, 21, 9, 125, 151},
    {171, "ENV4 Env Amt 4", 0, 254, 21, 10, 136, 152},
    {172, "LPF Vel Amt 1", 0, 127, 0, 3, 115, 153},
    {173, "VCA Vel Amt 2", 0, 127, 0, 5, 104, 154},
    {174, "ENV3 Vel Amt 3", 0, 127, 0, 9, 126, 155},
    {175, "ENV4 Vel Amt 4", 0, 127, 0, 10, 137, 156},
    {176, "LPF Delay", 0, 127, 0, 3, 116, 157},
    {177, "VCA Delay", 0, 127, 0, 5, 105, 158},
    {178, "ENV3 Delay", 0, 127, 0, 9, 127, 159},
    {179, "ENV4 Delay", 0, 127, 0, 10, 138, 160},
    {180, "LPF Attack", 0, 127, 0, 3, 117, 161},
    {181, "VCA Attack", 0, 127, 0, 5, 106, 162},
    {182, "ENV3 Attack", 0, 127, 0, 9, 128, 163},
    {183, "ENV4 Attack", 0, 127, 0, 10, 139, 164},
    {184, "LPF Decay", 0, 127, 0, 3, 118, 165},
    {185, "VCA Decay", 0, 127, 0, 5, 107, 166},
    {186, "ENV3 Decay", 0, 127, 0, 9, 129, 167},
    {187, "ENV4 Decay", 0, 127, 0, 10, 140, 168},
    {188, "LPF Sustain", 0, 127, 0, 3, 119, 169},
    {189, "VCA Sustain", 0, 127, 0, 5, 108, 170},
    {190, "ENV3 Sustain", 0, 127, 0, 9, 130, 171},
    {191, "ENV4 Sustain", 0, 127, 0, 10, 141, 172},
    {192, "LPF Release", 0, 127, 0, 3, 120, 173},
    {193, "VCA Release", 0, 127, 0, 5, 109, 174},
    {194, "ENV3 Release", 0, 127, 0, 9, 131, 175},
    {195, "ENV4 Release", 0, 127, 0, 10, 142, 176},
    {196, "ENV3 Destination", 0, 104, 7, 9, 133, 177},
    {197, "ENV4 Destination", 0, 104, 7, 10, 144, 178},
    {198, "LPF Repeat", 0, 1, 12, 3, 121, 179},
    {199, "VCA Repeat", 0, 1, 12, 5, 110, 180},
    {200, "ENV3 Repeat", 0, 1, 12, 9, 132, 181},
    {201, "ENV4 Repeat", 0, 1, 12, 10, 143, 182},
    {202, "rfu", 0, 0, 0, 0, none, noHost},
    {205, "rfu", 0, 0, 0, 0, none, noHost},
    {206, "Mod 1 Src", 0, 27, 17, 11, 219, 183},
    {221, "Mod 16 Src", 0, 27, 17, 11, 279, 198},
    {222, "Mod 1 Amt", 0, 254, 21, 11, 220, 199},
    {237, "Mod 16 Amt", 0, 254, 21, 11, 280, 214},
    {238, "Mod 1 Dest", 0, 104, 7, 11, 221, 215},
    {253, "Mod 16 Dest", 0, 104, 7, 11, 281, 230},
    {254, "Distor Amt", 0, 127, 0, 12, 101, 231},
    {255, "", 0, 0, 0, 0, none, noHost},
    {256, "BPM", 30, 250, 6, 14, 296, 232},
    {257, "Unison ON", 0, 1, 12, 13, 283, 233},
    {258, "Unis Detune", 0, 127, 0, 13, 284, 234},
    {259, "Unis Mode", 0, 1, 20, 13, 285, 235},
    {260, "Unis Key Ass.", 0, 5, 180, 13, 286, 236},
    {261, "", 0, 0, 0, 0, none, noHost},
    {293, "", 0, 0, 0, 0, none, noHost},
    {294, "Arp Mode", 0, 4, 2, 14, 290, 237},
    {295, "Arp Range", 0, 2, 3, 14, 291, 238},
    {296, "Arp On/Off", 0, 1, 12, 14, 289, 239},
    {297, "Arp Auto Latch", 0, 1, 12, 14, 294, 240},
    {298, "Arp Clock Devide", 0, 10, 5, 14, 292, 241},
    {299, "Arp Repeats", 0, 3, 4, 14, 293, 242},
    {300, "Arp Lock Notes", 0, 1, 12, 14, 295, 243},
    {301, "Lock Note Count", 0, 0, 0, 0, none, noHost},
    {302, "", 0, 0, 0, 0, none, noHost},
    {305, "", 0, 0, 0, 0, none, noHost},
    {306, "ArpNote 1", -1, 127, 0, 0, none, 244},
    {337, "ArpNote 32", -1, 127, 0, 0, none, 275},
    {338, "ArpVel 1", 0, 127, 0, 0, none, 276},
    {369, "ArpVel 32", 0, 127, 0, 0, none, 307},
    {370, "", 32, 120, 0, 0, none, noHost},
    {401, "", 32, 120, 0, 0, none, noHost},
    {402, "", 32, 120, 0, 0, none, noHost},
    {417, "", 32, 120, 0, 0, none, noHost},
    {418, "", 32, 120, 0, 0, none, noHost},
    {421, "", 32, 120, 0, 0, none, noHost},
    {422, "", 32, 120, 0, 0, 511, noHost},
    {423, "", 32, 120, 0, 0, 511, noHost},
    {424, "Split Point", 0, 120, 18, 15, 287, 308},
    {425, "A B Mode", 0, 2, 1, 15, 288, 309},
    {426, "", 0, 0, 0, 0, none, noHost},
    {427, "", 0, 0, 0, 0, none, noHost},
    {510, "", 0, 0, 0, 0, none, noHost},
    {511, "", 0, 0, 0, 0, none, noHost},
};

// Every getter is compared, and each host index must also map back to its offset.
TEST_F(ParameterTableTest, LayerARowsMatchTheRecordLayout)
{
    for (const auto& r : layerARows)
    {
        SCOPED_TRACE(r.offset);
        EXPECT_EQ(table.getParamName(r.offset), r.name);
        EXPECT_EQ(table.getParamMin(r.offset), r.min);
        EXPECT_EQ(table.getParamMax(r.offset), r.max);
        EXPECT_EQ(table.getParamTextKind(r.offset), r.kind);
        EXPECT_EQ(table.getParamGroup(r.offset), r.group);
        EXPECT_EQ(table.nrpnForOffset(r.offset), r.nrpn);
        EXPECT_EQ(table.hostIndexForOffset(r.offset), r.host);
        // Rows without a host are not mapped back, since noHost is no valid host index.
        if (r.host != noHost)
        {
            EXPECT_EQ(table.offsetForHostIndex(r.host), r.offset);
        }
    }
}

// The performance values take host indices 618..623 and no NRPN. Program No. alone has group 20.
TEST_F(ParameterTableTest, PerformanceValues)
{
    const Row rows[] = {
        {1024, "Program No.", 0, 791, 0, 20, none, 618}, {1025, "Slider 1", 0, 127, 0, 0, none, 619},
        {1026, "Slider 2", 0, 127, 0, 0, none, 620},     {1027, "Slider Press", 0, 127, 0, 0, none, 621},
        {1028, "SlidLatch 1", 0, 1, 0, 0, none, 622},    {1029, "SlidLatch 2", 0, 1, 0, 0, none, 623},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.offset);
        EXPECT_EQ(table.getParamName(r.offset), r.name);
        EXPECT_EQ(table.getParamMin(r.offset), r.min);
        EXPECT_EQ(table.getParamMax(r.offset), r.max);
        EXPECT_EQ(table.getParamTextKind(r.offset), r.kind);
        EXPECT_EQ(table.getParamGroup(r.offset), r.group);
        EXPECT_EQ(table.hostIndexForOffset(r.offset), r.host);
        // Every performance row has a host, so the reverse map is checked without exception.
        EXPECT_EQ(table.offsetForHostIndex(r.host), r.offset);
    }
}

TEST_F(ParameterTableTest, LayerBMirrorsLayerA)
{
    // A layer-B index is its layer-A twin plus 512, and names, ranges, kinds and groups must be
    // identical.
    for (int o = 0; o < 512; ++o)
    {
        SCOPED_TRACE(o);
        const int b = o + 512;
        EXPECT_EQ(table.getParamName(b), table.getParamName(o));
        EXPECT_EQ(table.getParamMin(b), table.getParamMin(o));
        EXPECT_EQ(table.getParamMax(b), table.getParamMax(o));
        EXPECT_EQ(table.getParamTextKind(b), table.getParamTextKind(o));
        EXPECT_EQ(table.getParamGroup(b), table.getParamGroup(o));

        const auto nrpnA = table.nrpnForOffset(o);
        // NRPNs shift by 512: A's Dly Pan 4 (offset 167, NRPN 432) becomes 679 with NRPN 944.
        EXPECT_EQ(table.nrpnForOffset(b), nrpnA == none ? none : nrpnA + 512);
        // Here o is passed as an NRPN number, so NRPN o + 512 must give A's offset plus 512.
        const auto offsetA = table.offsetForNrpn(o);
        EXPECT_EQ(table.offsetForNrpn(b), offsetA == none ? none : offsetA + 512);

        // Split point and A/B mode (host 308, 309) belong to the whole program and have no twin.
        const auto hostA = table.hostIndexForOffset(o);
        // Layer A uses hosts 0..309, so B's twins start at 310, and A's host 307 becomes 617.
        // noHost (2000) is at least 308, so it also stays noHost.
        EXPECT_EQ(table.hostIndexForOffset(b), hostA < 308 ? hostA + 310 : noHost);
    }
}

TEST_F(ParameterTableTest, HostMapsAreOneToOne)
{
    // These count host parameters per section to pin each section's size.
    int layerA = 0, layerB = 0, performance = 0;
    for (int index = 0; index < ParameterTable::numParams; ++index)
    {
        const auto host = table.hostIndexForOffset(index);
        if (host == noHost)
            continue;
        ASSERT_GE(host, 0);
        ASSERT_LT(host, 624);
        EXPECT_EQ(table.offsetForHostIndex(host), index);
        // A host parameter whose max is 0 could never move, so none is allowed.
        EXPECT_GT(table.getParamMax(index), 0) << "host parameter " << host << " cannot move";
        (index < 512 ? layerA : index < 1024 ? layerB : performance)++;
    }
    // The counts 310 + 308 + 6 add up to the 624 host indices checked above.
    EXPECT_EQ(layerA, 310);
    EXPECT_EQ(layerB, 308);
    EXPECT_EQ(performance, 6);

    std::set<int> seen;
    // The reverse direction: every host index maps to an index of its own, and that index maps
    // back.
    for (int host = 0; host < ParameterTable::numHostParams; ++host)
    {
        const auto index = table.offsetForHostIndex(host);
        ASSERT_TRUE(index >= 0 && index < ParameterTable::numParams) << host;
        EXPECT_TRUE(seen.insert(index).second) << "host " << host << " repeats index " << index;
        EXPECT_EQ(table.hostIndexForOffset(index), host);
    }
    // Host indices follow the record offsets within each layer.
    for (int host = 1; host < 618; ++host)
    {
        // The check skips only the pair that spans layer A's last host and layer B's first.
        if (host != 310)
        {
            EXPECT_LT(table.offsetForHostIndex(host - 1), table.offsetForHostIndex(host)) << host;
        }
    }
}

TEST_F(ParameterTableTest, NrpnMapsAgreeBothWays)
{
    for (int offset = 0; offset < 1024; ++offset)
    {
        const auto nrpn = table.nrpnForOffset(offset);
        if (nrpn == none)
            continue;
        // Layer-B NRPNs reach at most 1023.
        ASSERT_TRUE(nrpn >= 0 && nrpn < 1024) << offset;
        // Offsets 422 and 423 share NRPN 511 (and 934, 935 share 1023); the received NRPN selects the
        // higher offset.
        const auto expected = (offset == 422 || offset == 934) ? offset + 1 : offset;
        EXPECT_EQ(table.offsetForNrpn(nrpn), expected) << "offset " << offset;
    }
    // Every NRPN that has an offset must map back to that NRPN.
    for (int nrpn = 0; nrpn < 1024; ++nrpn)
    {
        const auto offset = table.offsetForNrpn(nrpn);
        if (offset != none)
        {
            EXPECT_EQ(table.nrpnForOffset(offset), nrpn) << "NRPN " << nrpn;
        }
    }
}

TEST_F(ParameterTableTest, NamedEdgeCases)
{
    EXPECT_EQ(table.nrpnForOffset(512), 512); // layer-B Pitch 1
    EXPECT_EQ(table.nrpnForOffset(679), 944); // layer-B Dly Pan 4
    // NRPN 77 reaches offset 64 although the byte has no name; the next NRPN, 78, reaches nothing.
    EXPECT_EQ(table.offsetForNrpn(77), 64);   // a byte without a name
    EXPECT_EQ(table.getParamName(64), "");
    EXPECT_EQ(table.offsetForNrpn(78), none);
    EXPECT_EQ(table.offsetForNrpn(511), 423);
    EXPECT_EQ(table.offsetForNrpn(1023), 935);
    // Offsets 24..27 have a range of 0..1 yet neither a host parameter nor an NRPN.
    for (int o = 24; o <= 27; ++o)
    {
        EXPECT_EQ(table.getParamMax(o), 1);
        EXPECT_EQ(table.hostIndexForOffset(o), noHost);
        EXPECT_EQ(table.nrpnForOffset(o), none);
    }
    // The arp notes and velocities, offsets 306..369, take hosts 244..307 in order but have no
    // NRPN.
    for (int o = 306; o <= 369; ++o)
    {
        EXPECT_EQ(table.hostIndexForOffset(o), o - 306 + 244);
        EXPECT_EQ(table.nrpnForOffset(o), none);
    }
    EXPECT_EQ(table.offsetForHostIndex(310), 512);
    // Host 617, the last of layer B, is 512 + 369, the twin of ArpVel 32.
    EXPECT_EQ(table.offsetForHostIndex(617), 881);
    EXPECT_EQ(table.getParamName(table.offsetForHostIndex(618)), "Program No.");
    // 936 and 937 are the twins of the split point and A/B mode, which have no layer-B host.
    EXPECT_EQ(table.hostIndexForOffset(936), noHost);
    EXPECT_EQ(table.hostIndexForOffset(937), noHost);
    EXPECT_EQ(table.getParamName(600), "LPF 4 Pole");
    EXPECT_EQ(table.getParamTextKind(260), 180);
}

TEST_F(ParameterTableTest, IndicesOutsideTheTablesGiveNothing)
{
    // Out-of-range indices, from just past the last performance value to the int extremes, must
    // give empty or zero results rather than reading outside the table.
    for (int index : {INT_MIN, -1, 1030, 5000, INT_MAX})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(table.getParamName(index), "");
        EXPECT_EQ(table.getParamMin(index), 0);
        EXPECT_EQ(table.getParamMax(index), 0);
        EXPECT_EQ(table.getParamTextKind(index), 0);
        EXPECT_EQ(table.getParamGroup(index), 0);
        EXPECT_EQ(table.hostIndexForOffset(index), noHost);
    }
    for (int n : {INT_MIN, -1, 1024, INT_MAX})
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(table.nrpnForOffset(n), none);
        EXPECT_EQ(table.offsetForNrpn(n), none);
    }
    // 624 is one past the last host index, and 2000 (noHost itself) must not count as one.
    for (int host : {INT_MIN, -1, 624, 2000, INT_MAX})
    {
        EXPECT_EQ(table.offsetForHostIndex(host), none) << host;
        EXPECT_FALSE(ParameterTable::isHostIndex(host)) << host;
    }
    // The performance values are not record bytes and have no NRPN.
    EXPECT_EQ(table.nrpnForOffset(1024), none);
}

TEST_F(ParameterTableTest, EveryGroupIsAnEditorSection)
{
    // The editor sections are groups 0..15 plus group 20, which Program No. uses.
    const std::set<int> groups{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20};
    for (int index = 0; index < ParameterTable::numParams; ++index)
    {
        EXPECT_EQ(groups.count(table.getParamGroup(index)), 1u) << index;
        // A byte that is no parameter has no control.
        if (table.getParamMax(index) == 0)
        {
            // Group 0 is where the bytes without a control must sit.
            EXPECT_EQ(table.getParamGroup(index), 0) << index;
        }
    }
}
} // namespace
