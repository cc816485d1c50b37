#pragma once

#include <stdexcept>
#include <string>

namespace vantle::test
{
// A part the test goes on to use (a control, a section, an open menu or dialog). A missing one ends
// that test with a failure naming it; dereferencing null would end the whole test program instead, and
// with it the report of every test after it.
class MissingPart : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <typename T> T& required(T* part, const std::string& what)
{
    if (part == nullptr)
        throw MissingPart("missing: " + what);
    return *part;
}
} // namespace vantle::test
