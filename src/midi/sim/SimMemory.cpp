#include "midi/sim/SimMemory.h"

#include <VantleBinaryData.h>
#include <cstring>
#include <utility>

namespace vantle::sim
{
namespace
{
constexpr char fileTag[] = "P12 Simulator v1"; // 16 characters, written without the terminator
constexpr size_t tagSize = sizeof(fileTag) - 1;
constexpr size_t fileSize = tagSize + static_cast<size_t>(programCount + 1) * recordSize + globalCount;

// The built-in factory data: a 13-byte tag, then the four factory banks as unpacked records.
constexpr int factoryDataTagSize = 13;
constexpr int factoryBankCount = 4;
} // namespace

SimMemory SimMemory::factoryState()
{
    SimMemory m;
    int size = 0;
    const char* data = VantleData::getNamedResource("factory_data_dat", size);
    for (int k = 0; k < factoryBankCount; ++k)
    {
        for (int p = 0; p < programsPerBank; ++p)
        {
            const int start = factoryDataTagSize + (k * programsPerBank + p) * recordSize;
            if (data == nullptr || start + recordSize > size)
                continue;
            Record r;
            std::memcpy(r.data(), data + start, r.size());
            m.program(k, p) = r;                    // user bank k starts as a copy
            m.program(k + factoryBankCount, p) = r; // factory bank k
        }
    }
    m.editBuffer = m.program(0, 0);
    m.globals.fill(0);
    m.globals[0] = 12; // coarse tune in the middle
    m.globals[1] = 50; // fine tune in the middle
    m.globals[5] = 0;  // parameters sent as NRPN
    m.globals[6] = 0;  // all parameter messages received
    m.globals[7] = 1;  // MIDI control on
    m.globals[8] = 1;  // SysEx on
    m.globals[9] = 2;  // SysEx over USB
    m.globals[10] = 3; // MIDI out on both
    m.globals[11] = 1; // local control on
    m.globals[18] = 1; // pressure on
    return m;
}

Record SimMemory::patternRecord(int bank, int program)
{
    Record r{};
    for (int i = 0; i < recordSize; ++i)
        r[static_cast<size_t>(i)] =
            static_cast<juce::uint8>((bank * programsPerBank + program + i * 7) & 0xFF);
    const auto text = juce::String("Sim B") + juce::String(bank) + " P" + juce::String(program);
    for (int i = 0; i < 16; ++i)
        r[static_cast<size_t>(402 + i)] = static_cast<juce::uint8>(i < text.length() ? text[i] : ' ');
    return r;
}

SimMemory SimMemory::patternState()
{
    SimMemory m;
    for (int b = 0; b < bankCount; ++b)
        for (int p = 0; p < programsPerBank; ++p)
            m.program(b, p) = patternRecord(b, p);
    m.editBuffer = patternRecord(0, 0);
    for (int i = 0; i < globalCount; ++i)
        m.globals[static_cast<size_t>(i)] = i % 7;
    // Globals 5..7 (parameter send, parameter receive, MIDI control) as the checks were written for.
    m.globals[5] = 2;
    m.globals[6] = 2;
    m.globals[7] = 1;
    return m;
}

bool SimMemory::load(const juce::File& file, SimMemory& into)
{
    if (file == juce::File() || file.getSize() != static_cast<juce::int64>(fileSize))
        return false;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes) || bytes.getSize() != fileSize ||
        std::memcmp(bytes.getData(), fileTag, tagSize) != 0)
        return false;
    const auto* d = static_cast<const juce::uint8*>(bytes.getData()) + tagSize;
    SimMemory m;
    for (auto& r : m.programs)
    {
        std::memcpy(r.data(), d, r.size());
        d += recordSize;
    }
    std::memcpy(m.editBuffer.data(), d, m.editBuffer.size());
    d += recordSize;
    for (auto& g : m.globals)
        g = *d++ & 0x7F;
    into = std::move(m);
    return true;
}

bool SimMemory::save(const juce::File& file, const SimMemory& memory)
{
    if (file == juce::File())
        return false;
    juce::MemoryOutputStream m(fileSize);
    m.write(fileTag, tagSize);
    for (const auto& r : memory.programs)
        m.write(r.data(), r.size());
    m.write(memory.editBuffer.data(), memory.editBuffer.size());
    for (int g : memory.globals)
        m.writeByte(static_cast<char>(g & 0x7F));
    if (!file.getParentDirectory().createDirectory())
        return false;
    juce::TemporaryFile temp(file);
    if (!temp.getFile().replaceWithData(m.getData(), m.getDataSize()))
        return false;
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace vantle::sim
