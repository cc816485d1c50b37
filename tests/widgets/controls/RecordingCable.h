#pragma once

#include "model/Edit.h"

#include <ostream>
#include <vector>

namespace vantle::test
{
// An edit entry that remembers every edit.
class RecordingCable : public CableListener
{
public:
    using Call = Edit;

    void applyEdit(const Edit& edit) override { calls.push_back(edit); }

    std::vector<Call> calls;
};

inline const char* phaseName(Edit::Phase phase)
{
    switch (phase)
    {
    case Edit::Phase::begin:
        return "begin";
    case Edit::Phase::change:
        return "change";
    case Edit::Phase::end:
        return "end";
    case Edit::Phase::step:
        return "step";
    }
    return "?";
}

} // namespace vantle::test

// Found by the test framework's printer, which looks beside the printed type.
inline std::ostream& operator<<(std::ostream& os, const Edit& e)
{
    return os << "{" << e.parameter << ", " << e.value << ", origin " << static_cast<int>(e.origin) << ", "
              << vantle::test::phaseName(e.phase) << "}";
}
