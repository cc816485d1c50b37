#include "editor/EditorLink.h"

#include <map>

namespace EditorLink
{
namespace
{
// The geometry and the splash flag of each link, for as long as the link lives (keyed by its address;
// a link that goes away leaves its entry to be reused by the next one at that address, which is then a
// new instance: the entry is reset when a link is first seen by an editor).
struct Session
{
    Geometry geometry;
    bool openedBefore = false;
};

std::map<const MidiCntrState*, Session>& sessions()
{
    static std::map<const MidiCntrState*, Session> all;
    return all;
}

Session& sessionOf(const MidiCntrState& link)
{
    return sessions()[&link];
}

int atLeastZero(int v)
{
    return v < 0 ? 0 : v;
}
} // namespace

Geometry getGeometry(const MidiCntrState& link)
{
    return sessionOf(link).geometry;
}

void setGeometry(MidiCntrState& link, const Geometry& geometry)
{
    sessionOf(link).geometry = geometry;
}

bool loadGeometry(MidiCntrState&)
{
    return false;
}

bool saveGeometry(MidiCntrState&)
{
    return false;
}

bool isOpenedBefore(const MidiCntrState& link)
{
    return sessionOf(link).openedBefore;
}

void resetSession(const MidiCntrState& link)
{
    sessions().erase(&link);
}

void setOpenedBefore(MidiCntrState& link, bool opened)
{
    sessionOf(link).openedBefore = opened;
}

int currentBank(const MidiCntrState& link)
{
    return atLeastZero(link.currentBank.load());
}

int currentProgram(const MidiCntrState& link)
{
    return atLeastZero(link.currentProgram.load());
}

int midiChannel(const MidiCntrState& link)
{
    return link.midiChannel.load();
}

bool isSequentialReceive(const MidiCntrState& link)
{
    return link.sequentialReceive.load();
}

int transferMode(const MidiCntrState& link)
{
    return link.transferMode.load();
}

void startTransfer(MidiCntrState& link, int operation, int bank, int sourceBank)
{
    switch (operation)
    {
    case MidiCntrState::oneBankMode:
        link.startBankReceive(operation, juce::jlimit(0, MidiCntrState::bankCount - 1, bank));
        break;
    case MidiCntrState::userBanksMode:
        link.startBankReceive(operation, 0);
        break;
    case MidiCntrState::allBanksMode:
        link.startBankReceive(operation, 4);
        break;
    case MidiCntrState::transmitBankMode:
    case MidiCntrState::transmitUserBanksMode:
    case MidiCntrState::transmitFactoryBanksMode:
        link.startBankTransmit(operation, juce::jlimit(0, MidiCntrState::bankCount - 1, sourceBank),
                               juce::jlimit(0, MidiCntrState::bankCount - 1, bank));
        link.sequentialReceive = true;
        link.transferMode = operation;
        break;
    default:
        break;
    }
}

void endTransfer(MidiCntrState& link)
{
    link.endTransfer();
}
} // namespace EditorLink
