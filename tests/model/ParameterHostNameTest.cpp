// The name a host shows for a parameter: the layer's letter before a record byte's name, a performance
// value's name alone, nothing for an index outside the table.
#include "model/ParameterHostName.h"

#include <gtest/gtest.h>

TEST(ParameterHostName, LayerLetterBeforeRecordBytesOnly)
{
    const std::pair<int, const char*> cases[] = {
        {0, "A Pitch 1"},
        {3, "A Pitch 4"},
        {424, "A Split Point"},
        {512, "B Pitch 1"},
        {1024, "Program No."},
        {1029, "SlidLatch 2"},
        {-1, ""},
        {1030, ""},
    };
    for (const auto& [parameter, name] : cases)
    {
        EXPECT_EQ(ParameterHostName::of(parameter), juce::String(name)) << parameter;
    }
}
