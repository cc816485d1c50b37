#pragma once

#include <juce_core/juce_core.h>

namespace vantle
{
// A MIDI message's bytes with the time it is due, on JUCE's high-resolution millisecond counter.
// The bytes belong to whoever hands the message over and stay valid only during that call.
struct TimedMessage
{
    const juce::uint8* bytes;
    int size;
    double dueMs;
};
} // namespace vantle
