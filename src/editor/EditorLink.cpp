#include "editor/EditorLink.h"

namespace EditorLink
{
void startTransfer(MidiCntrState& link, int operation, int bank, int sourceBank)
{
    const int lastBank = MidiCntrState::bankCount - 1;
    const auto mode = static_cast<TransferMode>(operation);
    switch (mode)
    {
    case TransferMode::oneBank:
        link.startBankReceive(mode, juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::userBanks:
        link.startBankReceive(mode, 0);
        break;
    case TransferMode::allBanks:
        link.startBankReceive(mode, 4);
        break;
    case TransferMode::transmitBank:
    case TransferMode::transmitUserBanks:
    case TransferMode::transmitFactoryBanks:
        link.startBankTransmit(mode, juce::jlimit(0, lastBank, sourceBank), juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::idle:
    default:
        break;
    }
}
} // namespace EditorLink
