#pragma once

#include "midi/MidiCntrState.h"

// The few things the editor reads from and hands to the MIDI link beyond its plain operations, in one
// place: the window geometry kept between two openings of the editor, the splash-once flag, the
// transfer state, the current program's place and the MIDI channel.
namespace EditorLink
{
using Bounds = EditorSession::Bounds;
using Geometry = EditorSession::Geometry;

inline Geometry getGeometry(const MidiCntrState& link)
{
    return link.getEditorGeometry();
}
inline void setGeometry(MidiCntrState& link, const Geometry& geometry)
{
    link.setEditorGeometry(geometry);
}
// Reads the saved geometry file into the link's holder; false (holder unchanged) when there is none.
inline bool loadGeometry(MidiCntrState& link)
{
    return link.loadEditorGeometry();
}
inline bool saveGeometry(MidiCntrState& link)
{
    return link.saveEditorGeometry();
}

inline bool isOpenedBefore(const MidiCntrState& link)
{
    return link.isOpenedBefore();
}
inline void setOpenedBefore(MidiCntrState& link, bool opened)
{
    link.setOpenedBefore(opened);
}

// -1 (nothing selected yet) counts as 0.
inline int currentBank(const MidiCntrState& link)
{
    return juce::jmax(0, link.getCurrentBank());
}
inline int currentProgram(const MidiCntrState& link)
{
    return juce::jmax(0, link.getCurrentProgram());
}
inline int midiChannel(const MidiCntrState& link)
{
    return link.getMidiChannel();
}

inline bool isSequentialReceive(const MidiCntrState& link)
{
    return link.isSequentialReceive();
}
inline TransferMode transferMode(const MidiCntrState& link)
{
    return link.getTransferMode();
}

// Starts a bank transfer: the receives (receiveBank of `bank`, or a group of banks) through the link's
// requests; the transmits (transmitBank of sourceBank into `bank`, or a group of banks) through its bank
// transmit routine. idle does nothing.
void startTransfer(MidiCntrState& link, TransferMode mode, int bank, int sourceBank);
// Stops a running transfer and returns the link to idle.
inline void endTransfer(MidiCntrState& link)
{
    link.endTransfer();
}
} // namespace EditorLink
