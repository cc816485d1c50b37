// The one rule that turns typed text into the 16 name bytes of a record.

#include "model/ProgramRecord.h"
#include "support/TypedNames.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using namespace vantle::record;
using vantle::test::typedCharacters;

TEST(ProgramRecordName, EachTypedCharacterIsKeptOrBecomesASpace)
{
    for (const auto& c : typedCharacters)
    {
        // Tracing the code point makes a failure name the character that broke the rule.
        SCOPED_TRACE(static_cast<int>(c.typed));
        // The brackets fix the character at index 1 and leave the rest of the name as padding to
        // check.
        const auto text = "<" + juce::String::charToString(c.typed) + ">";
        const auto name = storedName(text);
        ASSERT_EQ(name.length(), nameLength);
        EXPECT_EQ(name[0], '<');
        EXPECT_EQ(static_cast<int>(name[1]), static_cast<int>(c.stored));
        EXPECT_EQ(name[2], '>');
        // canStoreInName must be true exactly when storedName keeps the character unchanged.
        EXPECT_EQ(canStoreInName(c.typed), c.stored == c.typed);

        std::array<std::uint8_t, nameLength + 2> bytes{};
        // The 0xEE bytes on both sides show that writeName writes only nameLength bytes from the
        // given pointer.
        bytes.fill(0xEE);
        writeName(text, bytes.data() + 1);
        EXPECT_EQ(bytes[0], 0xEE) << "nothing before the name";
        EXPECT_EQ(bytes[1], '<');
        EXPECT_EQ(bytes[2], c.stored);
        EXPECT_EQ(bytes[3], '>');
        for (size_t i = 4; i <= nameLength; ++i)
            EXPECT_EQ(bytes[i], ' ') << i;
        EXPECT_EQ(bytes[nameLength + 1], 0xEE) << "nothing after the name";
    }
}

TEST(ProgramRecordName, TextIsCutToSixteenAndPaddedAndAStoredNameStaysAsItIs)
{
    EXPECT_EQ(storedName(""), "                ");
    EXPECT_EQ(storedName("Pad"), "Pad             ");
    EXPECT_EQ(storedName("Twenty characters..."), "Twenty character");
    // Characters past 16 never count, whatever they are; those inside are replaced one for one.
    const auto typed = juce::String::fromUTF8("Caf\xc3\xa9 Stra\xc3\x9f"
                                              "e \xe2\x82\xac\xf0\x9f\x98\x80!x\xc3\xa9\xc3\xa9");
    // Each of é, ß, € and the emoji becomes one space, which fills the 16 characters at "x"; the
    // trailing "éé" never count.
    EXPECT_EQ(storedName(typed), "Caf  Stra e   !x");
    // A stored name maps to itself.
    EXPECT_EQ(storedName(storedName(typed)), storedName(typed));
    for (const auto& name : vantle::test::typedNames())
        EXPECT_EQ(storedName(name.typed), name.stored);
}
} // namespace
