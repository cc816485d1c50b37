#include "model/MsBitPacking.h"

#include <algorithm>
#include <cstring>

namespace vantle
{
namespace
{
constexpr std::size_t groupBytes = 7;
constexpr std::size_t fullGroups = recordSize / groupBytes;             // 146
constexpr std::size_t tailBytes = recordSize - fullGroups * groupBytes; // 2

static_assert(fullGroups * (groupBytes + 1) + (tailBytes + 1) == packedSize);

inline void packGroup(const std::uint8_t* in, std::size_t count, std::uint8_t* out) noexcept
{
    std::uint8_t msBits = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        msBits |= static_cast<std::uint8_t>((in[k] >> 7) << k);
        out[k + 1] = static_cast<std::uint8_t>(in[k] & 0x7F);
    }
    out[0] = msBits;
}

// The data bytes are copied as they come and the MS byte only adds bit 7; it never clears one. Data from
// the synthesizer has bit 7 clear anyway, so this matters only for damaged files.
inline void unpackGroup(const std::uint8_t* in, std::size_t count, std::uint8_t* out) noexcept
{
    const auto msBits = in[0];
    for (std::size_t k = 0; k < count; ++k)
        out[k] = static_cast<std::uint8_t>(in[k + 1] | (((msBits >> k) & 1) << 7));
}
} // namespace

void packRecord(const std::uint8_t* record, std::uint8_t* packed) noexcept
{
    for (std::size_t g = 0; g < fullGroups; ++g)
        packGroup(record + g * groupBytes, groupBytes, packed + g * (groupBytes + 1));
    packGroup(record + fullGroups * groupBytes, tailBytes, packed + fullGroups * (groupBytes + 1));
}

PackedRecord packRecord(const std::uint8_t* record) noexcept
{
    PackedRecord packed;
    packRecord(record, packed.data());
    return packed;
}

void unpackRecord(const std::uint8_t* packed, std::size_t packedLength, std::uint8_t* record) noexcept
{
    if (packed == nullptr)
        packedLength = 0;
    packedLength = std::min(packedLength, packedSize);

    std::size_t in = 0;
    std::size_t out = 0;
    // Whole groups straight through.
    while (out + groupBytes <= recordSize && in + groupBytes + 1 <= packedLength)
    {
        unpackGroup(packed + in, groupBytes, record + out);
        in += groupBytes + 1;
        out += groupBytes;
    }
    // The final two-byte group, or a group cut short by the end of the input.
    if (in < packedLength && out < recordSize)
    {
        const auto count = std::min({packedLength - in - 1, recordSize - out, groupBytes});
        unpackGroup(packed + in, count, record + out);
        out += count;
    }
    std::memset(record + out, 0, recordSize - out);
}
} // namespace vantle
