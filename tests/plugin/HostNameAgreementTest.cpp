// The undo history names a parameter step as the host names the parameter: the two names come from
// one rule, checked here over every host parameter.
#include "ProcessorHarness.h"

#include "model/ParameterHostName.h"
#include "model/ParameterTable.h"

namespace
{
class HostNameAgreement : public vantle::test::ProcessorTestBase
{
};

TEST_F(HostNameAgreement, EveryHostParameterIsNamedAsTheUndoHistoryNamesIt)
{
    const auto processor = makeProcessor();
    const ParameterTable table;
    for (int hostIndex = 0; hostIndex < ParameterTable::numHostParams; ++hostIndex)
        EXPECT_EQ(processor->getParameterName(hostIndex),
                  ParameterHostName::of(table.offsetForHostIndex(hostIndex)))
            << hostIndex;
}
} // namespace
