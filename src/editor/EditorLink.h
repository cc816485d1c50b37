#pragma once

#include "midi/MidiCntrState.h"

// The few things the editor reads from and hands to the MIDI link beyond its plain operations: the
// window geometry kept between two openings of the editor, the splash-once flag, the transfer state, the
// current program's place and the MIDI channel. Kept in one place so the editor's classes never touch
// the link's fields.
namespace EditorLink
{
struct Bounds
{
    int x = 0, y = 0, width = 0, height = 0;
};

struct Geometry
{
    Bounds monitorArea, mainBounds, panelBounds, keyboardBounds;
    double panelScale = 1.0, initialPanelScale = 1.0;
    int keyboardHeight = 0;
    double keyboardZoom = 1.0, savedKeyboardZoom = 1.0;
};

Geometry getGeometry(const MidiCntrState& link);
void setGeometry(MidiCntrState& link, const Geometry& geometry);
// Reads the saved geometry into the link's holder; false (holder unchanged) when there is none.
bool loadGeometry(MidiCntrState& link);
bool saveGeometry(MidiCntrState& link);

bool isOpenedBefore(const MidiCntrState& link);
// Forgets what the editor kept for a link (a new link at the address of one that has gone).
void resetSession(const MidiCntrState& link);
void setOpenedBefore(MidiCntrState& link, bool opened);

// -1 (nothing selected yet) counts as 0.
int currentBank(const MidiCntrState& link);
int currentProgram(const MidiCntrState& link);
int midiChannel(const MidiCntrState& link);

bool isSequentialReceive(const MidiCntrState& link);
int transferMode(const MidiCntrState& link);
// Starts a bank transfer: operation 0 (one bank), 777 (user banks), 778 (factory banks) receive through
// the link's requests; 100, 888 and 887 transmit through its bank transmit routine.
void startTransfer(MidiCntrState& link, int operation, int bank, int sourceBank);
// Stops a running transfer and returns the link to idle.
void endTransfer(MidiCntrState& link);
} // namespace EditorLink
