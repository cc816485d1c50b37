#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vantle::fuzz
{
// Reads a fuzzer's bytes front to back. Reads past the end give zeros and empty ranges, so a harness
// can take what it needs without checking the length first.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* bytes, std::size_t length) : data(bytes), size(length) {}

    bool empty() const noexcept { return position >= size; }
    std::size_t remaining() const noexcept { return size - std::min(position, size); }

    std::uint8_t byte() noexcept { return empty() ? std::uint8_t{0} : data[position++]; }

    // Two bytes, low byte first.
    unsigned word() noexcept
    {
        const unsigned low = byte();
        return low | (static_cast<unsigned>(byte()) << 8);
    }

    // Up to `wanted` bytes; `taken` receives how many there were.
    const std::uint8_t* bytes(std::size_t wanted, std::size_t& taken) noexcept
    {
        taken = std::min(wanted, remaining());
        const auto* start = data + std::min(position, size);
        position += taken;
        return start;
    }

    // Everything that is left.
    const std::uint8_t* rest(std::size_t& taken) noexcept { return bytes(remaining(), taken); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
} // namespace vantle::fuzz
