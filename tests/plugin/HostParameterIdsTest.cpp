// Text identifiers of the host parameters: derivation from names, collisions, validity.

#include "plugin/HostParameterIds.h"

#include <gtest/gtest.h>

namespace
{
TEST(HostParameterIds, NamesBecomeIdentifiers)
{
    struct Case
    {
        const char* name;
        const char* id;
    };
    // The cases expect each run of characters outside ASCII letters, digits and underscore to
    // become one underscore, with none kept at either end; an empty result becomes P, and one
    // starting with a digit gets P_ in front, so "1st" gives "P_1st" and "./-" gives "P".
    for (const Case& c : {Case{"A Pitch 1", "A_Pitch_1"}, Case{"Program No.", "Program_No"},
                          Case{"B P. B. Range Dn", "B_P_B_Range_Dn"}, Case{"A Arp On/Off", "A_Arp_On_Off"},
                          Case{"B Unis Key Ass.", "B_Unis_Key_Ass"}, Case{"  Slider  1 ", "Slider_1"},
                          Case{"A Dly 1 HP Freq", "A_Dly_1_HP_Freq"}, Case{"Level#2", "Level_2"},
                          Case{"1st", "P_1st"}, Case{"", "P"}, Case{"./-", "P"},
                          Case{"Gr\xc3\xbc\xc3\x9f"
                               "e 3",
                               "Gr_e_3"},
                          Case{"already_an_id", "already_an_id"}})
    {
        // fromUTF8 makes the non-ASCII case reach fromName as characters rather than as raw bytes.
        const auto name = juce::String::fromUTF8(c.name);
        EXPECT_EQ(HostParameterIds::fromName(name), c.id) << c.name;
        // Each derived id, fallbacks included, must pass isValid itself.
        EXPECT_TRUE(HostParameterIds::isValid(HostParameterIds::fromName(name))) << c.name;
    }
}

TEST(HostParameterIds, CollisionsGetTheFirstFreeSuffixInOrder)
{
    struct Case
    {
        juce::StringArray names;
        juce::StringArray ids;
    };
    // Clashes are resolved in list order: the first holder keeps the plain id, and each later twin
    // gets the lowest _N from 2 upward that no earlier id holds; for {"Mix", "Mix", "Mix 2"} the
    // third finds Mix_2 taken and gets Mix_2_2.
    const Case cases[] = {
        {{"A Level 1", "B Level 1"}, {"A_Level_1", "B_Level_1"}},
        {{"Mix", "Mix", "Mix"}, {"Mix", "Mix_2", "Mix_3"}},
        {{"Arp On/Off", "Arp On Off", "Arp.On.Off"}, {"Arp_On_Off", "Arp_On_Off_2", "Arp_On_Off_3"}},
        // A name that looks like a suffixed one keeps its own id; later twins skip it.
        {{"Mix", "Mix 2", "Mix"}, {"Mix", "Mix_2", "Mix_3"}},
        {{"Mix 2", "Mix", "Mix"}, {"Mix_2", "Mix", "Mix_3"}},
        {{"Mix", "Mix", "Mix 2"}, {"Mix", "Mix_2", "Mix_2_2"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostParameterIds::fromNames(c.names), c.ids) << c.names.joinIntoString("|");
}

TEST(HostParameterIds, ValidityIsAsciiLettersDigitsAndUnderscoreNotStartingWithADigit)
{
    // Valid means non-empty, only ASCII letters, digits and underscore, and no leading digit; a
    // leading underscore is allowed.
    for (const char* good : {"A_Pitch_1", "_x", "x", "Program_No", "P_1st"})
        EXPECT_TRUE(HostParameterIds::isValid(good)) << good;
    for (const char* bad : {"", "1", "0_x", "A Pitch", "a-b", "a.b", "a/b", "a#1", "\xc3\xa4"})
        EXPECT_FALSE(HostParameterIds::isValid(juce::String::fromUTF8(bad))) << bad;
}
} // namespace
