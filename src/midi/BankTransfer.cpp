#include "midi/BankTransfer.h"

BankTransfer::ReceiveStep BankTransfer::onProgramDump(int bank, int program) noexcept
{
    ReceiveStep step;
    const auto seen = word.load();
    const auto state = unpack(seen);
    if (!state.bankReceiveActive || !state.sequentialReceive)
        return step;
    step.reportProgress = true;
    if (program < lastProgram)
    {
        step.requestNext = true;
        step.nextBank = bank;
        step.nextProgram = program + 1;
        return step;
    }
    // The bank is complete. A dump from beyond the last bank of the mode (a synthesizer answering with
    // the wrong bank) finishes the receive too, so requests never leave banks 0..7.
    const bool finished = !isReceiveMode(state.mode) || bank >= lastBankOf(state.mode, bank);
    if (!finished)
    {
        step.requestNext = true;
        step.nextBank = bank + 1;
        step.nextProgram = 0;
        return step;
    }
    auto expected = seen;
    if (word.compare_exchange_strong(expected, pack({})))
        step.finished = true;
    return step;
}
