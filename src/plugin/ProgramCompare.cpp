/*
 * Carries out Compare by swapping the edit program with the current bank slot through
 * EditHistory's load, and records the link's load count after each of its own loads. settle
 * compares that count at every entry point and on the timer. When it finds a load it did not make,
 * it turns the held edited version into an undo step.
 */
#include "plugin/ProgramCompare.h"

ProgramCompare::ProgramCompare(MidiCntrState& linkToUse, EditHistory& historyToUse)
    : link(linkToUse), history(historyToUse)
{
}

ProgramCompare::~ProgramCompare()
{
    stopTimer();
}

bool ProgramCompare::canCompare() const
{
    return link.hasCurrentSlot();
}

bool ProgramCompare::isComparing() const
{
    // Something else may have replaced the edit program before the timer noticed.
    return comparing && link.getProgramLoadCount() == ownLoads;
}

void ProgramCompare::setComparing(bool on)
{
    // Settling first lets a Compare that another load already ended leave its step before this
    // call changes anything.
    settle();
    if (on == comparing)
        return;
    if (on)
    {
        if (!canCompare())
            return;
        // Kept before the load below replaces the edit program.
        edited = link.getEditProgram();
        comparing = true;
        load(link.getBankSlot(link.getCurrentBank(), link.getCurrentProgram()));
        startTimer(checkIntervalMs);
    }
    else
    {
        comparing = false;
        stopTimer();
        load(edited);
        edited.reset();
    }
}

void ProgramCompare::editArriving()
{
    settle();
    if (comparing)
        leaveWithStep(link.getEditProgram());
}

void ProgramCompare::beforeHistoryChange(bool takingBack)
{
    settle();
    if (takingBack && comparing)
        setComparing(false);
}

void ProgramCompare::timerCallback()
{
    settle();
}

void ProgramCompare::settle()
{
    if (comparing && link.getProgramLoadCount() != ownLoads)
        leaveWithStep(link.getEditProgram());
}

void ProgramCompare::leaveWithStep(const juce::MemoryBlock& replacement)
{
    comparing = false;
    stopTimer();
    // The step runs from the edited version to the replacement, so undoing it brings the user's
    // edits back.
    UndoStep step(UndoAction::compare);
    step.setEditProgram(edited, replacement);
    edited.reset();
    history.getHistory().push(std::move(step));
    // The program display shows "COMPARE" no more.
    link.postEvent(LinkEvent::programLoaded());
    ownLoads = link.getProgramLoadCount();
}

void ProgramCompare::load(const juce::MemoryBlock& record)
{
    history.loadEditProgram(record);
    ownLoads = link.getProgramLoadCount();
}
