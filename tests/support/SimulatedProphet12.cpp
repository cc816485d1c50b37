/*
 * Runs the simulated instrument: the virtual sink hands each arriving chunk to receive, which
 * splits it into bytes, rebuilds whole messages with a small running-status parser and acts on
 * them. It edits the stored programs, edit buffer and globals, or answers requests through reply,
 * which applies any configured dropping, truncation, splitting and delay before the virtual source
 * sends the bytes. All shared state is guarded by one mutex. Parser state is used only from
 * receive, without the lock. After each chunk and each reply, changed is notified so that waitFor
 * re-checks its condition.
 */
#include "support/SimulatedProphet12.h"

#include "model/ParameterTable.h"

#include <chrono>

namespace vantle::test
{
namespace
{
constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7;

// Program change and channel pressure are two bytes long and every other channel message is three.
// System status bytes never reach this function, because the parser sets runningStatus to 0 for
// them.
int channelMessageLength(int status)
{
    switch (status & 0xF0)
    {
    case 0xC0:
    case 0xD0:
        return 2;
    default:
        return 3;
    }
}
} // namespace

SimulatedProphet12::SimulatedProphet12(const juce::String& deviceName)
    : name(deviceName), programs(static_cast<size_t>(bankCount * programsPerBank)), out(deviceName),
      in(deviceName, [this](const juce::MidiMessage& m) { receive(m); })
{
    // Precondition for programs: the vector was sized bankCount * programsPerBank (792) in the
    // initialiser list, so every index b * 99 + p written here exists.
    for (int b = 0; b < bankCount; ++b)
        for (int p = 0; p < programsPerBank; ++p)
            programs[static_cast<size_t>(b * programsPerBank + p)] = patternRecord(b, p);
    editBuffer = patternRecord(0, 0);
    // Each global starts at i % 7, which gives tests known non-zero values; the editor's required
    // settings below then overwrite entries 5 to 7.
    for (int i = 0; i < globalCount; ++i)
        globals[static_cast<size_t>(i)] = i % 7;
    // The settings the editor asks for: parameter receive ALL, parameter send NRPN, MIDI control on.
    globals[5] = 2;
    globals[6] = 2;
    globals[7] = 1;
}

SimulatedProphet12::~SimulatedProphet12() = default;

SimulatedProphet12::Record SimulatedProphet12::patternRecord(int bank, int program)
{
    Record r{};
    for (int i = 0; i < recordSize; ++i)
        r[static_cast<size_t>(i)] =
            static_cast<juce::uint8>((bank * programsPerBank + program + i * 7) & 0xFF);
    const auto text = juce::String("Sim B") + juce::String(bank) + " P" + juce::String(program);
    // The 16 bytes from offset 402 hold the name, padded with spaces; "Sim B7 P98" fills ten bytes
    // and spaces fill the other six.
    for (int i = 0; i < 16; ++i)
        r[static_cast<size_t>(402 + i)] = static_cast<juce::uint8>(i < text.length() ? text[i] : ' ');
    return r;
}

// ------------------------------------------------------------------------------------------------
std::vector<juce::uint8> SimulatedProphet12::pack(const Record& record)
{
    // The packed size follows from the grouping. 1024 bytes make 146 full groups of 7 (1022 bytes)
    // and one group of 2. That is 146 * 8 + 1 + 2 = 1171 bytes.
    std::vector<juce::uint8> packed;
    packed.reserve(1171);
    // Each group of up to seven bytes starts with a byte that collects their top bits (bit k from
    // byte k), followed by the bytes with the top bit cleared. For example, 0x80 0x01 packs as
    // 0x01 0x00 0x01.
    for (int start = 0; start < recordSize; start += 7)
    {
        const int count = std::min(7, recordSize - start);
        juce::uint8 top = 0;
        for (int k = 0; k < count; ++k)
            if (record[static_cast<size_t>(start + k)] & 0x80)
                top = static_cast<juce::uint8>(top | (1 << k));
        packed.push_back(top);
        for (int k = 0; k < count; ++k)
            packed.push_back(record[static_cast<size_t>(start + k)] & 0x7F);
    }
    return packed;
}

SimulatedProphet12::Record SimulatedProphet12::unpack(const juce::uint8* packed, size_t length)
{
    Record r{};
    size_t in = 0;
    // Stops when the input runs out, so a short buffer leaves the remaining record bytes zero
    // instead of reading past length.
    for (int start = 0; start < recordSize && in < length; start += 7)
    {
        const juce::uint8 top = packed[in++];
        for (int k = 0; k < 7 && start + k < recordSize && in < length; ++k)
            r[static_cast<size_t>(start + k)] =
                static_cast<juce::uint8>(packed[in++] | (((top >> k) & 1) << 7));
    }
    return r;
}

juce::MemoryBlock SimulatedProphet12::programDump(int bank, int program) const
{
    // The record and id are copied under the lock and the message is built outside it, so a
    // concurrent setProgram cannot tear the dump.
    Record record;
    juce::uint8 id;
    {
        std::lock_guard<std::mutex> lock(mutex);
        record = programs[static_cast<size_t>(bank * programsPerBank + program)];
        id = deviceId;
    }
    juce::MemoryOutputStream m;
    m.writeByte(static_cast<char>(sysexStart));
    m.writeByte(0x01);
    m.writeByte(static_cast<char>(id));
    m.writeByte(0x02);
    // Bank and program are masked to seven bits so that they stay data bytes. handleSysex later
    // overwrites exactly these two positions, bytes 4 and 5, when answer numbering is set.
    m.writeByte(static_cast<char>(bank & 0x7F));
    m.writeByte(static_cast<char>(program & 0x7F));
    const auto packed = pack(record);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(sysexEnd));
    return m.getMemoryBlock();
}

juce::MemoryBlock SimulatedProphet12::editBufferDump() const
{
    Record record;
    juce::uint8 id;
    {
        std::lock_guard<std::mutex> lock(mutex);
        record = editBuffer;
        id = deviceId;
    }
    juce::MemoryOutputStream m;
    m.writeByte(static_cast<char>(sysexStart));
    m.writeByte(0x01);
    m.writeByte(static_cast<char>(id));
    m.writeByte(0x03);
    const auto packed = pack(record);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(sysexEnd));
    return m.getMemoryBlock();
}

// ------------------------------------------------------------------------------------------------
SimulatedProphet12::Record SimulatedProphet12::getProgram(int bank, int program) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Precondition: bank 0..7 and program 0..98. Unlike getGlobal, this index is used without a
    // range check.
    return programs[static_cast<size_t>(bank * programsPerBank + program)];
}

void SimulatedProphet12::setProgram(int bank, int program, const Record& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    programs[static_cast<size_t>(bank * programsPerBank + program)] = record;
}

SimulatedProphet12::Record SimulatedProphet12::getEditBuffer() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editBuffer;
}

void SimulatedProphet12::setEditBuffer(const Record& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    editBuffer = record;
}

int SimulatedProphet12::getGlobal(int index) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // An index outside 0..29 reads as 0, and setGlobal ignores one.
    return index >= 0 && index < globalCount ? globals[static_cast<size_t>(index)] : 0;
}

void SimulatedProphet12::setGlobal(int index, int value)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (index >= 0 && index < globalCount)
        globals[static_cast<size_t>(index)] = value;
}

void SimulatedProphet12::setModule(bool isModule)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Only the id placed in outgoing dumps changes; incoming SysEx is accepted with either id.
    deviceId = isModule ? 0x2B : 0x2A;
}

void SimulatedProphet12::setChannel(int ch)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Values outside 1..16 are clamped, so 0 becomes channel 1.
    channel = juce::jlimit(1, 16, ch);
}

void SimulatedProphet12::setReplyDelayMs(double delayMs)
{
    std::lock_guard<std::mutex> lock(mutex);
    replyDelayMs = delayMs;
}

void SimulatedProphet12::dropNextReplies(int count)
{
    std::lock_guard<std::mutex> lock(mutex);
    dropCount = count;
}

void SimulatedProphet12::dropReplyFor(int bank, int program)
{
    std::lock_guard<std::mutex> lock(mutex);
    dropFor.push_back({bank, program});
}

void SimulatedProphet12::truncateNextReplies(int count, int bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    truncateCount = count;
    truncateBytes = bytes;
}

void SimulatedProphet12::splitReplies(int size)
{
    std::lock_guard<std::mutex> lock(mutex);
    pieceSize = size;
}

void SimulatedProphet12::setAnswerNumbering(std::function<std::pair<int, int>(int, int)> f)
{
    std::lock_guard<std::mutex> lock(mutex);
    numbering = std::move(f);
}

// ------------------------------------------------------------------------------------------------
void SimulatedProphet12::send(const juce::MidiMessage& message)
{
    out.push(message);
}

void SimulatedProphet12::turnKnob(int nrpn, int value)
{
    int ch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ch = channel;
        // Only global NRPNs (1024 and up) change local state here, mirroring what handleMessage
        // does when it receives the same sequence.
        if (nrpn >= 1024 && nrpn - 1024 < globalCount)
            globals[static_cast<size_t>(nrpn - 1024)] = value;
    }
    // The four-controller NRPN sequence: parameter MSB, parameter LSB, value MSB, value LSB. For
    // example, nrpn 1030 with value 200 sends CC99 8, CC98 6, CC6 1, CC38 72, because 200 = 1 *
    // 128 + 72.
    send(juce::MidiMessage::controllerEvent(ch, 99, (nrpn >> 7) & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 98, nrpn & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 6, (value >> 7) & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 38, value & 0x7F));
}

void SimulatedProphet12::selectProgram(int bank, int program)
{
    int ch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ch = channel;
        // The bank is remembered even when it is out of range, but the edit buffer is loaded only
        // when both numbers name a stored program.
        selectedBank = bank;
        if (bank >= 0 && bank < bankCount && program >= 0 && program < programsPerBank)
            editBuffer = programs[static_cast<size_t>(bank * programsPerBank + program)];
    }
    send(juce::MidiMessage::controllerEvent(ch, 32, bank & 0x7F));
    send(juce::MidiMessage::programChange(ch, program & 0x7F));
}

int SimulatedProphet12::currentChannel() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return channel;
}

void SimulatedProphet12::noteOn(int note, int velocity)
{
    send(juce::MidiMessage::noteOn(currentChannel(), note, static_cast<juce::uint8>(velocity)));
}

void SimulatedProphet12::noteOff(int note)
{
    send(juce::MidiMessage::noteOff(currentChannel(), note));
}

void SimulatedProphet12::pitchBend(int value)
{
    send(juce::MidiMessage::pitchWheel(currentChannel(), value));
}

void SimulatedProphet12::controller(int number, int value)
{
    send(juce::MidiMessage::controllerEvent(currentChannel(), number, value));
}

void SimulatedProphet12::clock()
{
    send(juce::MidiMessage::midiClock());
}

void SimulatedProphet12::sendDeviceIdentity(int family, int mainVersion, int voiceVersion)
{
    const juce::uint8 bytes[] = {0xF0,
                                 0x7E,
                                 0x00,
                                 0x06,
                                 0x02,
                                 0x01,
                                 static_cast<juce::uint8>(family),
                                 0x00,
                                 0x00,
                                 0x00,
                                 static_cast<juce::uint8>(mainVersion),
                                 static_cast<juce::uint8>(voiceVersion),
                                 0xF7};
    // Goes out through sendRaw, not reply, so identity replies are never dropped, truncated, split
    // or delayed. The family byte sits at offset 6 and the two versions at offsets 10 and 11.
    sendRaw(juce::MemoryBlock(bytes, sizeof(bytes)));
}

void SimulatedProphet12::sendProgramDump(int bank, int program)
{
    reply(programDump(bank, program));
}

void SimulatedProphet12::sendEditBufferDump()
{
    reply(editBufferDump());
}

void SimulatedProphet12::sendGlobals()
{
    juce::MemoryOutputStream m;
    {
        // The message is built under the lock so that the 30 globals form one consistent snapshot.
        // Each value is masked to seven bits, and the whole message is 4 + 30 + 1 = 35 bytes.
        std::lock_guard<std::mutex> lock(mutex);
        m.writeByte(static_cast<char>(sysexStart));
        m.writeByte(0x01);
        m.writeByte(static_cast<char>(deviceId));
        m.writeByte(0x0F);
        for (int g : globals)
            m.writeByte(static_cast<char>(g & 0x7F));
        m.writeByte(static_cast<char>(sysexEnd));
    }
    reply(m.getMemoryBlock());
}

void SimulatedProphet12::sendRaw(const juce::MemoryBlock& bytes, double delayMs)
{
    // An empty block is ignored, which is what lets a reply truncated to 0 bytes send nothing.
    if (bytes.getSize() == 0)
        return;
    out.push(juce::MidiMessage(bytes.getData(), static_cast<int>(bytes.getSize())), delayMs);
}

void SimulatedProphet12::sendPartialSysex(const juce::MemoryBlock& bytes)
{
    out.pushPartialSysex(bytes);
}

// A reply, with whatever misbehaviour is set up.
void SimulatedProphet12::reply(juce::MemoryBlock message)
{
    double delay;
    int pieces;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Dropping is checked before truncation, and a dropped reply consumes no truncation count.
        // It still notifies, so a waitFor on request counters wakes.
        if (dropCount > 0)
        {
            --dropCount;
            changed.notify_all();
            return;
        }
        if (truncateCount > 0)
        {
            --truncateCount;
            // The length is clamped to 0..size. For example, truncateBytes 10 on a 1178-byte dump
            // keeps the first 10 bytes, and a negative value keeps none.
            message.setSize(
                static_cast<size_t>(juce::jlimit(0, static_cast<int>(message.getSize()), truncateBytes)));
        }
        delay = replyDelayMs;
        pieces = pieceSize;
    }
    if (message.getSize() > 0)
    {
        if (pieces <= 0)
        {
            sendRaw(message, delay);
        }
        else
        {
            const auto* bytes = static_cast<const char*>(message.getData());
            // Each piece becomes its own port message with the same delay. A 1178-byte dump with
            // pieceSize 500 goes out as 500, 500 and 178 bytes, and only the first starts with F0.
            for (size_t start = 0; start < message.getSize(); start += static_cast<size_t>(pieces))
            {
                const auto size = std::min(static_cast<size_t>(pieces), message.getSize() - start);
                sendRaw(juce::MemoryBlock(bytes + start, size), delay);
            }
        }
    }
    // Notifies after the bytes are queued, so a waiter sees the reply counted as sent.
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
}

// ------------------------------------------------------------------------------------------------
// Receiving: the port hands over whole messages or SysEx pieces; the instrument sees a byte stream.
void SimulatedProphet12::receive(const juce::MidiMessage& chunk)
{
    const auto* d = chunk.getRawData();
    const int n = chunk.getRawDataSize();
    {
        // The raw chunk is recorded before parsing, so getReceivedChunks keeps SysEx pieces
        // exactly as delivered even when they never complete a message.
        std::lock_guard<std::mutex> lock(mutex);
        chunks.emplace_back(d, static_cast<size_t>(n));
    }
    for (int i = 0; i < n; ++i)
        parseByte(d[i]);
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
}

void SimulatedProphet12::parseByte(juce::uint8 b)
{
    // Realtime bytes (F8 to FF) are handled at once, even in the middle of SysEx, and leave
    // current and the running status untouched.
    if (b >= 0xF8)
    {
        handleMessage({b});
        return;
    }
    if (b == sysexStart)
    {
        current.assign(1, b);
        inSysex = true;
        runningStatus = 0;
        return;
    }
    if (b == sysexEnd)
    {
        if (inSysex)
        {
            current.push_back(b);
            handleMessage(current);
        }
        current.clear();
        inSysex = false;
        return;
    }
    // Any other status byte ends a SysEx in progress, discarding its bytes, and starts a new
    // message. Only channel statuses (below F0) become the running status.
    if (b >= 0x80)
    {
        inSysex = false;
        runningStatus = b < 0xF0 ? b : 0;
        current.assign(1, b);
        return;
    }
    if (inSysex)
    {
        current.push_back(b);
        return;
    }
    // Data bytes with no running status, such as after a system message or at start-up, are
    // dropped.
    if (runningStatus == 0)
        return;
    // Running status: after a complete message current is empty, so the next data byte restarts
    // from the kept status. For example, B0 63 05 06 00 yields B0 63 05 and then B0 06 00.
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
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(message.data(), message.size());
    }
    // Every parsed message is logged first, including ones that are ignored below.
    if (message[0] == sysexStart)
    {
        handleSysex(message);
        return;
    }
    const int kind = message[0] & 0xF0;
    if (kind == 0xB0 && message.size() == 3)
    {
        std::lock_guard<std::mutex> lock(mutex);
        switch (message[1])
        {
        case 99:
            nrpnMsb = message[2];
            break;
        case 98:
            nrpnLsb = message[2];
            break;
        case 6:
            valueMsb = message[2];
            break;
        case 38:
        {
            // An NRPN takes effect only on CC38. For example, MSB 8 and LSB 5 give nrpn 1029,
            // which writes globals[5]. A lower nrpn is mapped through ParameterTable, which
            // ignores it when no offset exists and otherwise stores the low 8 bits of the value in
            // the edit buffer.
            const int nrpn = nrpnMsb * 128 + nrpnLsb;
            const int value = valueMsb * 128 + message[2];
            if (nrpn >= 1024)
            {
                if (nrpn - 1024 < globalCount)
                    globals[static_cast<size_t>(nrpn - 1024)] = value;
            }
            else
            {
                const int offset = ParameterTable().offsetForNrpn(nrpn);
                if (offset >= 0)
                    editBuffer[static_cast<size_t>(offset)] = static_cast<juce::uint8>(value);
            }
            break;
        }
        case 32:
            selectedBank = message[2];
            break;
        default:
            break;
        }
    }
    else if (kind == 0xC0 && message.size() == 2)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Program change uses the bank from the last CC 32 (or selectProgram), and an out-of-range
        // bank or program leaves the edit buffer unchanged.
        if (selectedBank < bankCount && message[1] < programsPerBank)
            editBuffer = programs[static_cast<size_t>(selectedBank * programsPerBank + message[1])];
    }
}

void SimulatedProphet12::handleSysex(const std::vector<juce::uint8>& m)
{
    const auto size = m.size();
    // A universal identity request is answered with this device's id as the family byte.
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
    // Manufacturer byte 01 is required, and both ids 2A and 2B are accepted whatever setModule
    // chose.
    if (size < 5 || m[1] != 0x01 || (m[2] != 0x2A && m[2] != 0x2B))
        return;
    switch (m[3])
    {
    case 0x05: // request program dump
    {
        if (size < 7)
            return;
        const int bank = m[4], program = m[5];
        std::pair<int, int> numbered{bank, program};
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The request is recorded before any drop or range check, so dropped and unanswerable
            // requests still count.
            programRequests.push_back({bank, program});
            // Each matching dropFor entry silences one request and is then removed, and this check
            // comes before dropNextReplies is consulted in reply.
            for (auto it = dropFor.begin(); it != dropFor.end(); ++it)
            {
                if (it->bank == bank && it->program == program)
                {
                    dropFor.erase(it);
                    changed.notify_all();
                    return;
                }
            }
            if (numbering)
                numbered = numbering(bank, program);
        }
        if (bank >= bankCount || program >= programsPerBank)
            return; // the instrument ignores requests for programs it does not have
        // The dump is built from the program actually asked for, and only its bank and program
        // bytes are replaced with the numbering's answer.
        auto dump = programDump(bank, program);
        static_cast<juce::uint8*>(dump.getData())[4] = static_cast<juce::uint8>(numbered.first & 0x7F);
        static_cast<juce::uint8*>(dump.getData())[5] = static_cast<juce::uint8>(numbered.second & 0x7F);
        reply(std::move(dump));
        break;
    }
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
    case 0x02: // program data dump: store
    {
        // A store needs exactly 6 header bytes + 1171 packed + F7 = 1178 bytes, and any other
        // length is ignored without counting.
        if (size != 1178)
            return;
        const int bank = m[4], program = m[5];
        const auto record = unpack(m.data() + 6, 1171);
        std::lock_guard<std::mutex> lock(mutex);
        ++programDumpsIn;
        if (bank < bankCount && program < programsPerBank)
            programs[static_cast<size_t>(bank * programsPerBank + program)] = record;
        break;
    }
    case 0x03: // edit buffer dump: store
    {
        // An edit-buffer store has a 4-byte header, so its exact length is 4 + 1171 + 1 = 1176
        // bytes.
        if (size != 1176)
            return;
        const auto record = unpack(m.data() + 4, 1171);
        std::lock_guard<std::mutex> lock(mutex);
        ++editBufferDumpsIn;
        editBuffer = record;
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------------------------------------------
std::vector<SimulatedProphet12::ProgramRequest> SimulatedProphet12::getProgramRequests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return programRequests;
}

int SimulatedProphet12::getProgramRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(programRequests.size());
}

int SimulatedProphet12::getEditBufferRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editBufferRequests;
}

int SimulatedProphet12::getGlobalRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return globalRequests;
}

int SimulatedProphet12::getProgramDumpsReceived() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return programDumpsIn;
}

int SimulatedProphet12::getEditBufferDumpsReceived() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editBufferDumpsIn;
}

std::vector<juce::MemoryBlock> SimulatedProphet12::getReceivedMessages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

std::vector<juce::MemoryBlock> SimulatedProphet12::getReceivedChunks() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunks;
}

void SimulatedProphet12::clearReceived()
{
    std::lock_guard<std::mutex> lock(mutex);
    received.clear();
    chunks.clear();
    programRequests.clear();
    // Only records and counters are reset. Behaviour settings such as dropFor, numbering and
    // delays, and the parser state, stay as they are.
    editBufferRequests = globalRequests = programDumpsIn = editBufferDumpsIn = 0;
}

bool SimulatedProphet12::waitFor(const std::function<bool()>& condition, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        // The condition runs unlocked because it may call this simulator's getters, which take the
        // same non-recursive mutex.
        lock.unlock();
        const bool done = condition();
        lock.lock();
        if (done)
            return true;
        // Re-checked at least every 20 ms, so conditions on state outside the simulator work too.
        if (changed.wait_until(
                lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
        {
            lock.unlock();
            // At the deadline the condition is evaluated once more, so a change that landed during
            // the last wait still counts as success.
            return condition();
        }
    }
}
} // namespace vantle::test
