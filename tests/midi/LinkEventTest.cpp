// The link's editor events: each kind carries its values in its own named fields and nothing else, so a
// reader never mistakes one kind's field for another's; the event copies as plain bytes, so the MIDI
// input and audio threads queue it without allocating.
#include "midi/LinkEvent.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
using Kind = LinkEvent::Kind;

// The build fails here if LinkEvent ever gains a member that cannot be copied as plain bytes, such
// as one with its own copy constructor, so the event can go through a queue by plain copying.
static_assert(std::is_trivially_copyable_v<LinkEvent>);

// Each row pairs one factory call with the kind and all seven int fields it must produce; every
// field that the kind does not use is expected to be zero.
struct FieldsCase
{
    const char* name;
    LinkEvent event;
    Kind kind;
    int channel, number, parameter, value, bank, program, code;
};

TEST(LinkEvent, EachKindCarriesItsValuesInItsOwnFields)
{
    // The rows show where each factory puts its arguments: parameterChanged(1029, 255) puts 1029
    // in parameter and 255 in value, latchChanged puts its argument in number, the four transfer
    // factories put their first argument in bank and their second in program, and keyCommand uses
    // only code.
    const FieldsCase cases[] = {
        {"note on", LinkEvent::noteOn(16, 60, 100), Kind::noteOn, 16, 60, 0, 100, 0, 0, 0},
        {"note off", LinkEvent::noteOff(3, 62), Kind::noteOff, 3, 62, 0, 0, 0, 0, 0},
        {"mod wheel", LinkEvent::controller(5, 1, 99), Kind::controller, 5, 1, 0, 99, 0, 0, 0},
        {"pitch bend", LinkEvent::pitchBend(1, 0x3FFF), Kind::pitchBend, 1, 0, 0, 0x3FFF, 0, 0, 0},
        {"parameter", LinkEvent::parameterChanged(600, 1), Kind::parameterChanged, 0, 0, 600, 1, 0, 0, 0},
        {"wide parameter", LinkEvent::parameterChanged(1029, 255), Kind::parameterChanged, 0, 0, 1029, 255, 0,
         0, 0},
        {"latch 2", LinkEvent::latchChanged(2), Kind::latchChanged, 0, 2, 0, 0, 0, 0, 0},
        {"progress", LinkEvent::bankReceiveProgress(5, 36), Kind::bankReceiveProgress, 0, 0, 0, 0, 5, 36, 0},
        {"verified", LinkEvent::writeVerified(1, 9), Kind::writeVerified, 0, 0, 0, 0, 1, 9, 0},
        {"not confirmed", LinkEvent::writeNotConfirmed(7, 98), Kind::writeNotConfirmed, 0, 0, 0, 0, 7, 98, 0},
        {"stalled", LinkEvent::receiveStalled(2, 40), Kind::receiveStalled, 0, 0, 0, 0, 2, 40, 0},
        {"key command", LinkEvent::keyCommand(727), Kind::keyCommand, 0, 0, 0, 0, 0, 0, 727},
        {"program loaded", LinkEvent::programLoaded(), Kind::programLoaded, 0, 0, 0, 0, 0, 0, 0},
        {"bank changed", LinkEvent::bankChanged(), Kind::bankChanged, 0, 0, 0, 0, 0, 0, 0},
    };
    // Every field is compared for every row, so a factory that also writes a value into a second
    // field fails, and the row name in the message shows which factory did it.
    for (const auto& c : cases)
    {
        const auto& e = c.event;
        EXPECT_EQ(e.kind, c.kind) << c.name;
        EXPECT_EQ(e.channel, c.channel) << c.name;
        EXPECT_EQ(e.number, c.number) << c.name;
        EXPECT_EQ(e.parameter, c.parameter) << c.name;
        EXPECT_EQ(e.value, c.value) << c.name;
        EXPECT_EQ(e.bank, c.bank) << c.name;
        EXPECT_EQ(e.program, c.program) << c.name;
        EXPECT_EQ(e.code, c.code) << c.name;
    }
}

// The kind takes part in the comparison: noteOff(2, 60) differs from a note on with velocity 0,
// and swapping the bank and program arguments also gives an unequal event.
TEST(LinkEvent, EventsAreEqualOnlyWhenKindAndEveryFieldAgree)
{
    EXPECT_EQ(LinkEvent::noteOn(2, 60, 100), LinkEvent::noteOn(2, 60, 100));
    EXPECT_NE(LinkEvent::noteOn(2, 60, 100), LinkEvent::noteOn(3, 60, 100));
    EXPECT_NE(LinkEvent::noteOff(2, 60), LinkEvent::noteOn(2, 60, 0));
    EXPECT_NE(LinkEvent::writeVerified(1, 9), LinkEvent::writeNotConfirmed(1, 9));
    EXPECT_NE(LinkEvent::bankReceiveProgress(1, 9), LinkEvent::bankReceiveProgress(9, 1));
    EXPECT_NE(LinkEvent::latchChanged(1), LinkEvent::latchChanged(2));
    EXPECT_NE(LinkEvent::globalsArrived(), LinkEvent::globalsRequested());
}
} // namespace
