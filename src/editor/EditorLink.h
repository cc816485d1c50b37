#pragma once

#include "midi/MidiCntrState.h"

// The few things the editor reads from and hands to the MIDI link beyond its plain operations, in one
// place: the window geometry kept between two openings of the editor, the splash-once flag, the
// current program's place and the MIDI channel.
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
} // namespace EditorLink
