// SimulatedProphet12: what it does with the bytes that reach it, on its own thread.
#include "midi/sim/SimulatedProphet12.h"

#include <algorithm>

namespace vantle::sim
{
namespace
{
constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7;
} // namespace

// Receiving: the instrument sees a byte stream, whatever pieces the port delivered it in.
void SimulatedProphet12::parseByte(juce::uint8 b)
{
    if (b >= 0xF8)
    {
        handleMessage({b});
        return;
    }
    if (b == sysexStart)
    {
        // A SysEx start drops any half-built channel message and clears running status, so data
        // bytes after the closing F7 are ignored until a new status byte arrives.
        current.assign(1, b);
        inSysex = true;
        runningStatus = 0;
        return;
    }
    if (b == sysexEnd)
    {
        // A stray F7 with no SysEx open is dropped and only empties the buffer.
        if (inSysex)
        {
            current.push_back(b);
            handleMessage(current);
        }
        current.clear();
        inSysex = false;
        return;
    }
    if (b >= 0x80)
    {
        inSysex = false;
        // Channel status bytes (0x80 to 0xEF) become the running status; system common bytes (0xF1
        // to 0xF6) set it to 0, so their data bytes are dropped. Either one abandons an unfinished
        // SysEx.
        runningStatus = b < 0xF0 ? b : 0;
        current.assign(1, b);
        return;
    }
    if (inSysex)
    {
        // SysEx data accumulates with no length limit until F7 or another status byte.
        current.push_back(b);
        return;
    }
    if (runningStatus == 0)
        return;
    // After a complete message the buffer is empty, so the running status is put back in front:
    // 0x90 0x3C 0x64 0x3E 0x64 yields 90 3C 64, then 90 3E 64.
    if (current.empty())
        current.assign(1, static_cast<juce::uint8>(runningStatus));
    current.push_back(b);
    if (static_cast<int>(current.size()) == channelMessageLength(runningStatus))
    {
        handleMessage(current);
        current.clear();
    }
}

void SimulatedProphet12::handleMessage(const std::vector<juce::uint8>& message)
{
    if (keepLog)
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(message.data(), message.size());
    }
    // The message is never empty here, because each caller passes at least its first byte.
    if (message[0] == sysexStart)
    {
        handleSysex(message);
        return;
    }
    // The channel nibble is masked off, so every channel acts alike; only a 3-byte control change
    // or a 2-byte program change does more than get logged.
    const int kind = message[0] & 0xF0;
    if (kind == 0xB0 && message.size() == 3)
    {
        handleController(message[1], message[2]);
    }
    else if (kind == 0xC0 && message.size() == 2)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The bank is the last CC 32 value; an out-of-range bank or program leaves the edit buffer
        // as it was.
        if (selectedBank < bankCount && message[1] < programsPerBank)
            memory.editBuffer = memory.program(selectedBank, message[1]);
    }
}

void SimulatedProphet12::handleController(int number, int value)
{
    std::lock_guard<std::mutex> lock(mutex);
    // CC 99 and 98 set the parameter number, CC 6 the value's high 7 bits, and CC 38 commits. All
    // four persist, so a later lone CC 38 reuses the last number and MSB. Example: 99=8, 98=3,
    // 6=0, 38=5 gives NRPN 1027 and sets globals[3] to 5.
    switch (number)
    {
    case 99:
        nrpnMsb = value;
        break;
    case 98:
        nrpnLsb = value;
        break;
    case 6:
        valueMsb = value;
        break;
    case 38:
    {
        const int nrpn = nrpnMsb * 128 + nrpnLsb;
        const int full = valueMsb * 128 + value;
        if (nrpn >= 1024)
        {
            if (nrpn - 1024 < globalCount)
            {
                memory.globals[static_cast<size_t>(nrpn - 1024)] = full;
                dirty = true;
            }
        }
        else if (const int offset = recordOffsetForNrpn(nrpn); offset >= 0)
        {
            memory.editBuffer[static_cast<size_t>(offset)] = static_cast<juce::uint8>(full);
        }
        break;
    }
    case 32:
        selectedBank = value;
        break;
    default:
        break;
    }
}

void SimulatedProphet12::handleSysex(const std::vector<juce::uint8>& m)
{
    const auto size = m.size();
    // The universal identity request F0 7E dev 06 01 F7 is answered whatever its device byte; the
    // ID is read under the lock and the reply is sent after the lock is released.
    if (size >= 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01)
    {
        juce::uint8 id;
        {
            std::lock_guard<std::mutex> lock(mutex);
            id = deviceId;
        }
        sendDeviceIdentity(id, 0x10, 0x10);
        return;
    }
    // Any other SysEx must carry 0x01 and either the keyboard or the module ID.
    if (size < 5 || m[1] != 0x01 || (m[2] != keyboardId && m[2] != moduleId))
        return;
    switch (m[3])
    {
    case 0x05: // request program dump
        if (size >= 7)
            answerProgramRequest(m[4], m[5]);
        break;
    case 0x06:
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++editBufferRequests;
        }
        reply(editBufferDump());
        break;
    }
    case 0x0E:
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++globalRequests;
        }
        sendGlobals();
        break;
    }
    case 0x02:
    case 0x03:
        storeDump(m);
        break;
    default:
        break;
    }
}

void SimulatedProphet12::answerProgramRequest(int bank, int program)
{
    std::pair<int, int> numbered{bank, program};
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++programRequestCount;
        if (keepLog)
            programRequests.push_back({bank, program});
        // A matching dropFor entry is used up and that request goes unanswered, with waiters on
        // changed woken. Counting and logging come first, so a dropped request is still counted.
        for (auto it = dropFor.begin(); it != dropFor.end(); ++it)
        {
            if (it->bank == bank && it->program == program)
            {
                dropFor.erase(it);
                changed.notify_all();
                return;
            }
        }
        // numbering may change the bank and program written into the reply; the data still comes
        // from the requested slot.
        if (numbering)
            numbered = numbering(bank, program);
    }
    if (bank >= bankCount || program >= programsPerBank)
        return; // the instrument ignores requests for programs it does not have
    auto dump = programDump(bank, program);
    static_cast<juce::uint8*>(dump.getData())[4] = static_cast<juce::uint8>(numbered.first & 0x7F);
    static_cast<juce::uint8*>(dump.getData())[5] = static_cast<juce::uint8>(numbered.second & 0x7F);
    reply(std::move(dump));
}

// A program dump is stored in its slot, an edit-buffer dump in the edit buffer; anything of another
// length is not a dump.
void SimulatedProphet12::storeDump(const std::vector<juce::uint8>& m)
{
    const bool isProgram = m[3] == 0x02;
    if (m.size() != static_cast<size_t>(isProgram ? programDumpSize : editBufferDumpSize))
        return;
    // The packed data follows F0 01 id 02 bank program (offset 6) or F0 01 id 03 (offset 4).
    const auto record = unpack(m.data() + (isProgram ? 6 : 4), packedSize);
    std::lock_guard<std::mutex> lock(mutex);
    if (!isProgram)
    {
        ++editBufferDumpsIn;
        memory.editBuffer = record;
        return;
    }
    // Every correctly sized program dump is counted, even one for a slot that does not exist; only
    // a stored one sets dirty.
    ++programDumpsIn;
    const int bank = m[4], program = m[5];
    if (bank < bankCount && program < programsPerBank)
    {
        memory.program(bank, program) = record;
        dirty = true;
    }
}
} // namespace vantle::sim
