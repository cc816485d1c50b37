#pragma once

#include "midi/BankTransfer.h"
#include "midi/ReplyWatch.h"

#include <juce_core/juce_core.h>

// Program and bank transfers with the synthesizer: requests, bank receives and transmits, checked
// writes, and the state of the transfer that runs.
class TransferControl
{
public:
    // How long the link waits for an answer before it gives a request up.
    static constexpr int answerTimeoutMs = ReplyWatch::defaultReplyTimeoutMs;

    virtual ~TransferControl() = default;

    virtual void requestProgram(int bank, int program) = 0;
    virtual void requestEditBuffer() = 0;

    // receiveBank receives `bank`; the receives of a group of banks cover the banks of their mode.
    virtual void startBankReceive(TransferMode mode, int bank) = 0;
    // transmitBank sends mirrored bank sourceBank into destinationBank; the groups send their banks
    // each into its own place.
    virtual void startBankTransmit(TransferMode mode, int sourceBank, int destinationBank) = 0;
    // Back to idle; a running transmit stops.
    virtual void endTransfer() = 0;
    virtual TransferMode getTransferMode() const = 0;
    virtual bool isBankReceiveActive() const = 0;
    virtual bool isSequentialReceive() const = 0;
    virtual bool isTransmitting() const = 0;
    // Sets the transfer state as it is, without sending anything (the editor's own bookkeeping).
    virtual void setTransferState(TransferMode mode, bool bankReceiveActive, bool sequentialReceive) = 0;

    virtual void transmitEditProgram() = 0;
    virtual void transmitProgram(const juce::MemoryBlock& record, int bank, int slot) = 0;
    // Sends the record into bank/slot, then asks for it back and compares; posts writeVerified or
    // writeNotConfirmed.
    virtual void writeProgramChecked(const juce::MemoryBlock& record, int bank, int slot) = 0;
    virtual bool isCheckingWrite() const = 0;
    // Asks again for the program a stalled bank receive waits for.
    virtual void retryBankReceive() = 0;
    virtual bool isReceiveStalled() const = 0;
};
