// The parameters an LV2 host finds in the generated bundle: one distinct, valid address per host
// parameter, named after it, in host order, all of them writable and readable.

#include "model/ParameterTable.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <set>

#ifndef VANTLE_LV2_BUNDLE_DIR
#error "VANTLE_LV2_BUNDLE_DIR must name the built LV2 bundle folder"
#endif

namespace
{
// One subject of dsp.ttl: its name after "plug:" and the statement lines that follow it.
struct TtlBlock
{
    // The subject line as it stands, trimmed, for example "plug:A_Pitch_1".
    juce::String subject;
    juce::StringArray lines;
};

// dsp.ttl as the bundle generator writes it: blocks separated by blank lines, each starting with its
// subject on a line of its own.
std::vector<TtlBlock> readBlocks(const juce::File& ttl)
{
    // A whitespace-only line closes the current block; runs of blank lines add nothing because the
    // subject is then empty. The first line after a blank becomes the subject, and later lines are
    // its statements.
    std::vector<TtlBlock> blocks;
    juce::StringArray lines;
    lines.addLines(ttl.loadFileAsString());
    TtlBlock current;
    for (const auto& line : lines)
    {
        if (line.trim().isEmpty())
        {
            if (current.subject.isNotEmpty())
                blocks.push_back(current);
            current = {};
        }
        else if (current.subject.isEmpty())
            current.subject = line.trim();
        else
            current.lines.add(line.trim());
    }
    // The last block counts even without a trailing blank line.
    if (current.subject.isNotEmpty())
        blocks.push_back(current);
    return blocks;
}

// The host parameter names in host order, from the parameter table.
juce::StringArray expectedNames()
{
    const ParameterTable table;
    juce::StringArray names;
    for (int i = 0; i < ParameterTable::numHostParams; ++i)
    {
        // Offsets at or past programNumberIndex keep their bare name; all others get a layer
        // prefix, "B " from layerBOffset on and "A " below it.
        const int offset = table.offsetForHostIndex(i);
        const auto name = table.getParamName(offset);
        if (offset >= ParameterTable::programNumberIndex)
            names.add(name);
        else
            names.add((offset >= ParameterTable::layerBOffset ? "B " : "A ") + name);
    }
    return names;
}

// The plug-in's address list that follows a predicate such as "patch:writable".
std::vector<juce::String> addressList(const TtlBlock& plugin, const juce::String& predicate)
{
    std::vector<juce::String> addresses;
    // The predicate must match a whole trimmed line. Each following "plug:X ," line adds X, and
    // the first line that does not end in "," is the last one. A missing predicate gives an empty
    // list, which then fails the comparison.
    const int start = plugin.lines.indexOf(predicate);
    if (start < 0)
        return addresses;
    for (int i = start + 1; i < plugin.lines.size(); ++i)
    {
        const auto& line = plugin.lines[i];
        if (!line.startsWith("plug:"))
            break;
        addresses.push_back(
            line.upToFirstOccurrenceOf(" ", false, false).fromFirstOccurrenceOf(":", false, false));
        if (!line.endsWith(","))
            break;
    }
    return addresses;
}

bool isTurtleSafeName(const juce::String& s)
{
    // The name must be non-empty, use only ASCII letters, digits and '_', and must not start with
    // a digit.
    return s.isNotEmpty() && !juce::CharacterFunctions::isDigit(s[0]) &&
           s.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

class Lv2Bundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const juce::File bundle(VANTLE_LV2_BUNDLE_DIR);
        const auto ttl = bundle.getChildFile("dsp.ttl");
        ASSERT_TRUE(ttl.existsAsFile()) << ttl.getFullPathName();
        for (const auto& block : readBlocks(ttl))
        {
            // Blocks are kept in file order, which is the order the second test compares with host
            // order; if no block has the plug-in's URI, plugin stays empty.
            if (block.lines.contains("a lv2:Parameter ;"))
                parameters.push_back(block);
            else if (block.subject == "<https://brackwater.example/plugins/prophet12vantle>")
                plugin = block;
        }
    }

    std::vector<TtlBlock> parameters;
    TtlBlock plugin;
};

TEST_F(Lv2Bundle, DeclaresOneDistinctAddressPerHostParameter)
{
    ASSERT_EQ(parameters.size(), 624u);
    std::set<juce::String> addresses;
    for (const auto& p : parameters)
    {
        ASSERT_TRUE(p.subject.startsWith("plug:")) << p.subject;
        const auto address = p.subject.fromFirstOccurrenceOf("plug:", false, false);
        EXPECT_TRUE(isTurtleSafeName(address)) << address;
        // insert reports false for an address already in the set.
        EXPECT_TRUE(addresses.insert(address).second) << "address declared twice: " << address;
    }
    EXPECT_EQ(addresses.size(), 624u);
}

TEST_F(Lv2Bundle, ParametersKeepTheirNamesAndOrderAndAreAddressedByName)
{
    const auto names = expectedNames();
    ASSERT_EQ(parameters.size(), static_cast<size_t>(names.size()));
    for (int i = 0; i < names.size(); ++i)
    {
        const auto& p = parameters[static_cast<size_t>(i)];
        EXPECT_TRUE(p.lines.contains("rdfs:label \"" + names[i] + "\" ;")) << i << " " << p.subject;
        // "A Pitch 1" is plug:A_Pitch_1: letters and digits kept, everything else one '_'.
        juce::String stem;
        bool separate = false;
        for (const auto c : names[i])
        {
            // Separators only count between kept characters: leading and trailing ones add
            // nothing, and a run of them gives a single '_'.
            if (!juce::CharacterFunctions::isLetterOrDigit(c) || c > 0x7f)
                separate = true;
            else
            {
                stem << (separate && stem.isNotEmpty() ? "_" : "") << juce::String::charToString(c);
                separate = false;
            }
        }
        // A suffix after '_' is also accepted; the first test is what checks that addresses are
        // distinct.
        EXPECT_TRUE(p.subject == "plug:" + stem || p.subject.startsWith("plug:" + stem + "_"))
            << i << " " << names[i] << " " << p.subject;
    }
    // Fixed points: the first parameter, the first of layer B, the program number, and the last.
    std::map<int, const char*> known{
        {0, "plug:A_Pitch_1"}, {310, "plug:B_Pitch_1"}, {618, "plug:Program_No"}, {623, "plug:SlidLatch_2"}};
    for (const auto& [index, subject] : known)
        EXPECT_EQ(parameters[static_cast<size_t>(index)].subject, subject);
}

TEST_F(Lv2Bundle, EveryParameterIsWritableAndReadable)
{
    ASSERT_FALSE(plugin.subject.isEmpty()) << "no plug-in description in dsp.ttl";
    std::vector<juce::String> declared;
    for (const auto& p : parameters)
        declared.push_back(p.subject.fromFirstOccurrenceOf("plug:", false, false));
    // Both lists must match the declared addresses exactly, in content and in order.
    EXPECT_EQ(addressList(plugin, "patch:writable"), declared);
    EXPECT_EQ(addressList(plugin, "patch:readable"), declared);
}
} // namespace
