/*
 * Checks the factory program set that buildFactoryPrograms returns: 396 programs, each read as
 * 1024 bytes, with layer A in bytes 0–511 and layer B in 512–1023. The tests read raw bytes
 * through at() and the fixed offsets below. They check each value against the ParameterTable
 * ranges, and they check the names, the A/B mode each name calls for, how categories spread over
 * four banks of 99, arpeggiator use and traits specific to each category. factory() builds the set
 * once and every test reads that copy; the last test builds again to show the build gives
 * identical bytes.
 */
#include "generators/BuiltinData.h"
#include "model/ParDes.h"
#include "model/ParameterTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace
{
using Program = vantle::ProgramRecord;

// Builds the set on first use only. The function-local static lives for the rest of the run, so
// each test reads the same 396 programs without rebuilding.
const std::array<Program, 396>& factory()
{
    static const auto programs = vantle::buildFactoryPrograms();
    return programs;
}

// A name is the 16 bytes from offset 402 of a layer; a layerStart of 512 would read layer B's
// copy. Trailing spaces are kept, so trimmed() is used wherever they must not count.
std::string nameOf(const Program& p, int layerStart = 0)
{
    return std::string(reinterpret_cast<const char*>(p.data()) + layerStart + 402, 16);
}

// Drops trailing spaces only, so "Pad   " becomes "Pad". A name made only of spaces gives an empty
// string.
std::string trimmed(const std::string& s)
{
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Returns one byte of the program as an int, so the comparisons below compare numbers.
int at(const Program& p, int offset)
{
    return p[static_cast<size_t>(offset)];
}

bool contains(const std::string& s, const char* word)
{
    return s.find(word) != std::string::npos;
}

// These are offsets within layer A. Layer B holds the same field 512 bytes later, which is why
// arpOnB is 808 = 296 + 512.
enum
{
    categoryByte = 426,
    abModeByte = 425,
    splitPointByte = 424,
    arpOnA = 296,
    arpOnB = 808
};
} // namespace

TEST(FactoryPrograms, EveryByteIsWithinItsParameterRange)
{
    const ParameterTable table;
    for (size_t p = 0; p < factory().size(); ++p)
        for (int offset = 0; offset < 1024; ++offset)
        {
            const auto value = at(factory()[p], offset);
            // offset % 512 finds the category byte in both layers, at 426 and 938. That byte is
            // checked against categoryCount instead of the table.
            if (offset % 512 == categoryByte)
            {
                EXPECT_LT(value, vantle::categoryCount) << "program " << p << " category byte " << offset;
                continue;
            }
            EXPECT_GE(value, table.getParamMin(offset)) << "program " << p << " byte " << offset;
            EXPECT_LE(value, table.getParamMax(offset)) << "program " << p << " byte " << offset;
        }
}

TEST(FactoryPrograms, NamesAreSixteenPrintableCharactersAndUnique)
{
    std::set<std::string> seen;
    for (size_t p = 0; p < factory().size(); ++p)
    {
        const auto name = nameOf(factory()[p]);
        for (char c : name)
            ASSERT_TRUE(c >= 32 && c <= 120) << "program " << p << " name '" << name << "'";
        EXPECT_NE(name.front(), ' ') << "program " << p;
        EXPECT_GE(trimmed(name).size(), 3u) << "program " << p;
        // Uniqueness is judged on the trimmed name, so "Pad" and "Pad " count as the same name.
        EXPECT_TRUE(seen.insert(trimmed(name)).second) << "duplicate name '" << name << "'";
        // Layer B carries the same name, split point, A/B mode and category as layer A.
        for (int offset = 402; offset <= categoryByte; ++offset)
            EXPECT_EQ(at(factory()[p], offset + 512), at(factory()[p], offset))
                << "program " << p << " " << offset;
    }
}

// A/B mode follows the name: "Split" means split (2), "Stack" means stack (1), anything else normal (0).
TEST(FactoryPrograms, NameTellsTheLayerMode)
{
    std::map<int, int> modes;
    for (size_t p = 0; p < factory().size(); ++p)
    {
        const auto& program = factory()[p];
        const auto name = nameOf(program);
        const bool split = contains(name, "Split");
        const bool stack = contains(name, "Stack");
        ASSERT_FALSE(split && stack) << name;
        // For example, a name containing "Split" expects 2. A name with both words was already
        // rejected above, so the order of the two tests here does not matter.
        const int expected = split ? 2 : stack ? 1 : 0;
        EXPECT_EQ(at(program, abModeByte), expected) << name;
        ++modes[at(program, abModeByte)];
    }
    // These are lower bounds, so each mode is really used in the set. Their sum, 335, is below
    // 396, which leaves room for the counts to shift.
    EXPECT_GE(modes[1], 20);
    EXPECT_GE(modes[2], 15);
    EXPECT_GE(modes[0], 300);
}

TEST(FactoryPrograms, LayerBFitsTheLayerMode)
{
    for (const auto& program : factory())
    {
        const auto name = nameOf(program);
        // Compares bytes 0–511 with 512–1023. True means layer B is an exact copy of layer A,
        // including the name.
        const bool sameLayers = std::equal(program.begin(), program.begin() + 512, program.begin() + 512);
        switch (at(program, abModeByte))
        {
        case 0:
            EXPECT_TRUE(sameLayers) << name << ": a normal program's layer B is a copy of layer A";
            EXPECT_EQ(at(program, splitPointByte), 60) << name;
            break;
        case 1:
            EXPECT_FALSE(sameLayers) << name << ": a stacked layer B has its own variation";
            break;
        case 2:
            // The bass plays below the split point, the other sound above it.
            EXPECT_LT(at(program, 0), 24) << name << ": layer A osc 1 pitch";
            EXPECT_GE(at(program, 512), at(program, 0)) << name << ": layer B sits above layer A";
            EXPECT_GE(at(program, splitPointByte), 36) << name;
            EXPECT_LE(at(program, splitPointByte), 72) << name;
            break;
        // A mode byte other than 0, 1 or 2 fails the test.
        default:
            ADD_FAILURE() << name;
        }
    }
}

TEST(FactoryPrograms, EveryCategoryIsUsedAndSpreadOverTheBanks)
{
    std::map<int, int> perCategory;
    std::array<std::set<int>, 4> perBank;
    for (size_t p = 0; p < factory().size(); ++p)
    {
        const auto category = at(factory()[p], categoryByte);
        ++perCategory[category];
        // p / 99 maps programs 0–98 to bank 0 and programs 297–395 to bank 3. Each of these banks
        // must then show at least 20 of the 26 categories.
        perBank[p / 99].insert(category);
    }
    ASSERT_EQ(perCategory.size(), 26u);
    for (auto [category, count] : perCategory)
        EXPECT_GE(count, 12) << ParDes::categoryName(category);
    for (size_t bank = 0; bank < 4; ++bank)
        EXPECT_GE(perBank[bank].size(), 20u) << "bank " << bank;
}

TEST(FactoryPrograms, ArpeggiatorIsOnExactlyForArpAndSequenceSounds)
{
    for (const auto& program : factory())
    {
        const auto category = at(program, categoryByte);
        const bool arpSound = category == 20 || category == 25; // "Sequence", "Arpeggiator"
        // Only categories 20 and 25 may turn the arpeggiator on, and layer B's switch must match
        // layer A's.
        EXPECT_EQ(at(program, arpOnA) != 0, arpSound) << nameOf(program);
        EXPECT_EQ(at(program, arpOnB), at(program, arpOnA)) << nameOf(program);
    }
}

// A few traits that each category's sounds must have; they catch a recipe applied to the wrong category.
TEST(FactoryPrograms, SoundsFitTheirCategory)
{
    enum
    {
        pitch1 = 0,
        shape1 = 12,
        sync2 = 53,
        lpfReso = 86,
        feedback = 94,
        lpfEnvAmount = 168,
        lpfAttack = 180,
        vcaAttack = 181,
        vcaDecay = 185,
        vcaSustain = 189,
        vcaRelease = 193,
        env3Repeat = 200
    };
    struct Trait
    {
        int category;
        const char* what;
        std::function<bool(const Program&)> holds;
    };
    // Each entry pairs a category number with a check on layer A bytes. The holds function
    // receives the whole program.
    const Trait traits[] = {
        {2, "organs sound at once and hold",
         [](auto& p) { return at(p, vcaAttack) == 0 && at(p, vcaSustain) == 127; }},
        {3, "strings swell and sustain",
         [](auto& p) { return at(p, vcaAttack) >= 20 && at(p, vcaSustain) >= 100; }},
        {6, "resonant leads are resonant", [](auto& p) { return at(p, lpfReso) >= 80; }},
        {7, "sync sounds sync osc 2", [](auto& p) { return at(p, sync2) == 1; }},
        {8, "soft basses sit low", [](auto& p) { return at(p, pitch1) < 24; }},
        {9, "bright basses sit low", [](auto& p) { return at(p, pitch1) < 24; }},
        {10, "resonant basses sit low and resonate",
         [](auto& p) { return at(p, pitch1) < 24 && at(p, lpfReso) >= 80; }},
        {11, "sub basses sit low", [](auto& p) { return at(p, pitch1) < 24; }},
        {12, "brass opens with the filter envelope",
         [](auto& p) { return at(p, lpfEnvAmount) > 127 && at(p, lpfAttack) >= 8; }},
        {14, "evolving sounds fade in", [](auto& p) { return at(p, vcaAttack) >= 60; }},
        {17, "vox uses the Ahhh wave", [](auto& p) { return at(p, shape1) == 12; }},
        {18, "bells ring out", [](auto& p) { return at(p, vcaSustain) <= 10 && at(p, vcaDecay) >= 80; }},
        {21, "percussion does not sustain", [](auto& p) { return at(p, vcaSustain) == 0; }},
        {22, "noise uses a noise shape", [](auto& p) { return at(p, shape1) >= 17 && at(p, shape1) <= 19; }},
        {23, "sound effects use feedback and a looping envelope",
         [](auto& p) { return at(p, feedback) != 127 && at(p, env3Repeat) == 1; }},
        {24, "pads fade in, hold and fade out",
         [](auto& p)
         { return at(p, vcaAttack) >= 40 && at(p, vcaSustain) >= 100 && at(p, vcaRelease) >= 60; }},
    };
    for (const auto& trait : traits)
    {
        int checked = 0;
        for (const auto& program : factory())
        {
            // Split programs may carry their category's sound in layer B; the traits are about layer A.
            if (at(program, categoryByte) != trait.category || at(program, abModeByte) == 2)
                continue;
            ++checked;
            EXPECT_TRUE(trait.holds(program)) << trait.what << ": " << nameOf(program);
        }
        // More than five programs must be checked for each trait. Without this, a trait whose
        // category has few or no programs would pass without testing anything.
        EXPECT_GT(checked, 5) << trait.what;
    }
}

TEST(FactoryPrograms, BuildingTwiceGivesTheSameBytes)
{
    // Compares a fresh build with the cached one, so the build must give the same bytes on every
    // call.
    EXPECT_TRUE(vantle::buildFactoryPrograms() == factory());
}
