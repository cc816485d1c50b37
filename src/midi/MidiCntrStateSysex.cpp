// MidiCntrState: what the synthesizer's SysEx messages do once whole: program dumps (a bank receive's
// steps, a checked write's answer, the current program), the global parameters and the identity reply.
#include "midi/MidiCntrState.h"

#include "model/MsBitPacking.h"

namespace sysex = vantle::sysex;

// ================================================================================================
// SysEx dispatch
void MidiCntrState::dispatchSysex(const juce::uint8* m, int size)
{
    const auto message = sysex::recognise(m, size);
    switch (message.kind)
    {
    case sysex::Kind::programDump:
    case sysex::Kind::editBufferDump:
        storeDump(message);
        break;
    case sysex::Kind::globalDump:
        storeGlobals(message.payload, message.payloadSize);
        break;
    case sysex::Kind::deviceIdentity:
    {
        const auto text = sysex::deviceIdentityText(m, size);
        const juce::ScopedLock il(identityLock);
        deviceIdentityText = text;
        break;
    }
    case sysex::Kind::none:
        break;
    }
}

void MidiCntrState::storeDump(const sysex::Message& dump)
{
    juce::uint8 record[recordSize];
    vantle::unpackRecord(dump.payload, static_cast<size_t>(dump.payloadSize), record);
    if (dump.kind == sysex::Kind::editBufferDump)
    {
        programs.setEditProgram(record);
        postEvent(LinkEvent::programLoaded());
        return;
    }

    const int b = dump.bank;
    const int p = dump.program;
    if (transfer.isBankReceiveActive())
    {
        programs.writeBankSlot(b, p, record); // nowhere for a bank or program outside the mirror
        const auto step = transfer.onProgramDump(b, p);
        if (step.reportProgress)
            postEvent(LinkEvent::bankReceiveProgress(b, p));
        if (step.requestNext)
        {
            replyWatch.expectDump(step.nextBank, step.nextProgram, ReplyWatch::nowMs());
            requestProgram(step.nextBank, step.nextProgram);
        }
        if (step.finished)
        {
            replyWatch.endReceive();
            postEvent(LinkEvent::bankChanged());
            postEvent(LinkEvent::bankReceiveDone());
        }
        return;
    }

    // The answer to a checked write is compared, not stored: the mirror keeps what was sent.
    bool consumed = false;
    const auto outcome = replyWatch.onProgramDump(b, p, record, consumed);
    if (consumed)
    {
        postEvent(outcome == ReplyWatch::WriteOutcome::verified ? LinkEvent::writeVerified(b, p)
                                                                : LinkEvent::writeNotConfirmed(b, p));
        return;
    }

    // The synthesizer's current program. A dump that names no slot of the mirror (a program byte above
    // 98 or a bank beyond the eight) is stored nowhere: neither in a bank nor as the edit program.
    if (!ProgramStore::isValidSlot(b, p))
        return;
    currentBank = b;
    currentProgram = p;
    slotChosen = true;
    programs.writeBankSlot(b, p, record);
    postEvent(LinkEvent::bankChanged());
    programs.setEditProgram(record);
    postEvent(LinkEvent::programLoaded());
}

void MidiCntrState::storeGlobals(const juce::uint8* values, int count)
{
    for (int i = 0; i < count && i < globalBlockSize; ++i)
        globalBlock[static_cast<size_t>(i)] = values[i];
    globalsReceived = true;
    postEvent(LinkEvent::globalsArrived());
}

juce::String MidiCntrState::getDeviceIdentityText() const
{
    const juce::ScopedLock il(identityLock);
    return deviceIdentityText;
}
