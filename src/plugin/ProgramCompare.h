#pragma once

#include "midi/CompareControl.h"
#include "midi/MidiCntrState.h"
#include "plugin/EditHistory.h"

#include <juce_events/juce_events.h>

#include <cstdint>

// Compare: the stored version of the current program (its mirror slot) against the edited one. On, the
// stored record becomes the edit program and the edited one waits here; off, the edited one comes back.
// Each turn goes to the synthesizer as one edit-buffer dump.
//
// Anything else that replaces the edit program (a program change, a receive, a load) ends Compare; the
// edited version then becomes an undo step named "Compare" (edited to what replaced it), so nothing the
// user made is lost. An edit on the panel while comparing goes on from the stored version and leaves the
// same step (edited to stored) before its own. Message thread only; the link's count of program loads
// tells what happened meanwhile, checked at every call and by a timer while comparing.
class ProgramCompare final : public CompareControl, private juce::Timer
{
public:
    static constexpr int checkIntervalMs = 100;

    ProgramCompare(MidiCntrState& link, EditHistory& history);
    ~ProgramCompare() override;

    bool canCompare() const override;
    bool isComparing() const override;
    void setComparing(bool on) override;

    // An editor edit of a record byte is on its way while comparing: it goes on from the stored version.
    void editArriving();
    // Before an undo or redo the edited version comes back, so the step taken is the one the user sees;
    // before a pushed step, a load that ended Compare leaves its step first.
    void beforeHistoryChange(bool takingBack);

private:
    void timerCallback() override;
    // Ends Compare when something else replaced the edit program since.
    void settle();
    void leaveWithStep(const juce::MemoryBlock& replacement);
    void load(const juce::MemoryBlock& record);

    MidiCntrState& link;
    EditHistory& history;
    bool comparing = false;
    juce::MemoryBlock edited;
    std::uint32_t ownLoads = 0; // the link's load count after this class's own last load

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramCompare)
};
