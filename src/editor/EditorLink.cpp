/*
 * Sends a transfer mode to the link's bank receive or bank transmit start, with each bank number
 * clamped into 0..bankCount - 1.
 */
#include "editor/EditorLink.h"

namespace EditorLink
{
void startTransfer(MidiCntrState& link, TransferMode mode, int bank, int sourceBank)
{
    const int lastBank = MidiCntrState::bankCount - 1;
    switch (mode)
    {
    case TransferMode::receiveBank:
    case TransferMode::receiveUserBanks:
    case TransferMode::receiveFactoryBanks:
    case TransferMode::receiveAllBanks:
        link.startBankReceive(mode, juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::transmitBank:
    case TransferMode::transmitUserBanks:
    case TransferMode::transmitFactoryBanks:
        // sourceBank is used only for transmits; a bank of -1 becomes 0, and idle starts nothing.
        link.startBankTransmit(mode, juce::jlimit(0, lastBank, sourceBank), juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::idle:
        break;
    }
}
} // namespace EditorLink
