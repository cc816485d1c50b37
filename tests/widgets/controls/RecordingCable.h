#pragma once

#include "midi/MidiCntrState.h"

#include <ostream>
#include <vector>

namespace vantle::test
{
// An edit entry that remembers every call.
class RecordingCable : public CableListener
{
public:
    struct Call
    {
        int parameter, value;
        bool endGesture, sendToSynth, notifyEditor;
        bool operator==(const Call&) const = default;
    };

    void cableValueChanged(int parameter, int value, bool endGesture, bool sendToSynth,
                           bool notifyEditor) override
    {
        calls.push_back({parameter, value, endGesture, sendToSynth, notifyEditor});
    }

    std::vector<Call> calls;
};

inline std::ostream& operator<<(std::ostream& os, const RecordingCable::Call& c)
{
    return os << "{" << c.parameter << ", " << c.value << ", " << c.endGesture << ", " << c.sendToSynth
              << ", " << c.notifyEditor << "}";
}
} // namespace vantle::test
