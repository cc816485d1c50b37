#pragma once

#include "midi/EditorSession.h"
#include "midi/LinkOptions.h"
#include "midi/ProgramAccess.h"

// The few things the editor reads from the MIDI link beyond its plain operations, in one place: the
// current program's place and the MIDI channel; and the names of the window geometry kept between two
// openings of the editor.
namespace EditorLink
{
using Bounds = EditorSession::Bounds;
using Geometry = EditorSession::Geometry;

// -1 (nothing selected yet) counts as 0.
inline int currentBank(const ProgramAccess& link)
{
    return juce::jmax(0, link.getCurrentBank());
}
inline int currentProgram(const ProgramAccess& link)
{
    return juce::jmax(0, link.getCurrentProgram());
}
inline int midiChannel(const LinkOptions& link)
{
    return link.getMidiChannel();
}
} // namespace EditorLink
