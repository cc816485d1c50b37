/*
 * Turns the editor's parameter edits into undo steps and keeps the steps in a deque split by done
 * into undoable and redoable ones. record() sends each edit either into the open gesture, which
 * holds one change per parameter in pending until the last open parameter ends, or into a run of
 * single values that merges into the newest step. Every finished step passes keep(), which drops
 * unchanged parts, discards the redo side, appends the step and trims the oldest. While a step is
 * applied, applying makes record() and push() ignore what the target reports.
 */
#include "midi/UndoHistory.h"

#include <algorithm>

namespace
{
constexpr int recordParameters = vantle::record::size;
// More parameters than any one control moves at once (an envelope handle moves two to four).
constexpr std::size_t reservedGestureParameters = 32;
} // namespace

UndoHistory::UndoHistory(Limits l) : limits(l)
{
    limits.maxSteps = std::max(1, limits.maxSteps);
    // Up to 32 distinct parameters fit before either vector reallocates; clear() keeps the
    // capacity for later gestures.
    openParameters.reserve(reservedGestureParameters);
    pending.reserve(reservedGestureParameters);
}

void UndoHistory::record(const Edit& edit, int previousValue, double nowMs)
{
    // Edits arriving while a step is applied come from the target itself and are not recorded.
    if (applying || edit.origin != Edit::Origin::editor || edit.parameter < 0 ||
        edit.parameter >= recordParameters)
        return;

    switch (edit.phase)
    {
    case Edit::Phase::begin:
    case Edit::Phase::change:
        if (std::find(openParameters.begin(), openParameters.end(), edit.parameter) == openParameters.end())
            openParameters.push_back(edit.parameter);
        gestureValue(edit.parameter, previousValue, edit.value);
        break;
    case Edit::Phase::step:
        if (openParameters.empty())
            singleValue(edit.parameter, previousValue, edit.value, nowMs);
        else
            gestureValue(edit.parameter, previousValue, edit.value);
        break;
    case Edit::Phase::end:
    {
        const auto open = std::find(openParameters.begin(), openParameters.end(), edit.parameter);
        // An end for a parameter that never began is ignored; the gesture commits only when its
        // last open parameter ends.
        if (open == openParameters.end())
            return;
        openParameters.erase(open);
        if (openParameters.empty())
            commitGesture();
        break;
    }
    }
}

void UndoHistory::gestureValue(int parameter, int before, int after)
{
    // A gesture value ends any run, so a later single value starts its own step.
    runOpen = false;
    for (auto& change : pending)
    {
        if (change.parameter == parameter)
        {
            // The first before of a parameter stays and only after moves: a drag from 10 to 14 to
            // 12 records 10 to 12.
            change.after = after;
            return;
        }
    }
    pending.push_back({parameter, before, after});
}

void UndoHistory::singleValue(int parameter, int before, int after, double nowMs)
{
    // Merging needs the same parameter, less than mergeMs since the previous value, nothing
    // undone, and a newest step of just that parameter. Wheel turns 10 to 11 at 0 ms and 11 to 12
    // at 300 ms give one step, 10 to 12; a turn at 900 ms starts a new one.
    if (runOpen && runParameter == parameter && nowMs - runLastMs < mergeMs && done == steps.size() &&
        done > 0 && steps.back().extendParameter(parameter, after))
    {
        runLastMs = nowMs;
        if (!steps.back().changesAnything())
        {
            // The run came back to where it began: nothing is left to take back.
            bytes -= steps.back().bytes();
            steps.pop_back();
            --done;
            runOpen = false;
        }
        return;
    }
    runOpen = false;
    if (keep(UndoStep({{parameter, before, after}})))
    {
        runOpen = true;
        runParameter = parameter;
        runLastMs = nowMs;
    }
}

bool UndoHistory::pendingChangesAnything() const noexcept
{
    return std::any_of(pending.begin(), pending.end(), [](const auto& c) { return c.before != c.after; });
}

void UndoHistory::closeGesture()
{
    openParameters.clear();
    commitGesture();
}

void UndoHistory::commitGesture()
{
    if (!openParameters.empty())
        return;
    // pending is cleared whether or not keep() took the step.
    if (!pending.empty())
        keep(UndoStep(pending));
    pending.clear();
}

bool UndoHistory::push(UndoStep step)
{
    if (applying)
        return false;
    closeGesture();
    runOpen = false;
    return keep(std::move(step));
}

bool UndoHistory::keep(UndoStep&& step)
{
    step.dropUnchanged();
    if (!step.changesAnything())
        return false;
    dropRedo();
    bytes += step.bytes();
    steps.push_back(std::move(step));
    done = steps.size();
    trim();
    return true;
}

void UndoHistory::dropRedo()
{
    while (steps.size() > done)
    {
        bytes -= steps.back().bytes();
        steps.pop_back();
    }
}

void UndoHistory::trim()
{
    // The oldest steps go until both limits hold, but the last step stays even when it alone
    // exceeds maxBytes.
    while (steps.size() > 1 &&
           (steps.size() > static_cast<std::size_t>(limits.maxSteps) || bytes > limits.maxBytes))
    {
        bytes -= steps.front().bytes();
        steps.pop_front();
        if (done > 0)
            --done;
    }
}

bool UndoHistory::canUndo() const noexcept
{
    // An open gesture with a real change counts, because undo() commits it first and then takes it
    // back.
    return done > 0 || pendingChangesAnything();
}

bool UndoHistory::canRedo() const noexcept
{
    // Committing that gesture, as redo() would, drops the redo side, so nothing is redoable
    // meanwhile.
    return steps.size() > done && !pendingChangesAnything();
}

int UndoHistory::undoCount() const noexcept
{
    return static_cast<int>(done) + (pendingChangesAnything() ? 1 : 0);
}

juce::String UndoHistory::undoName() const
{
    if (pendingChangesAnything())
    {
        // A copy of pending gives the name the committed gesture would have, and pending stays
        // untouched.
        std::vector<UndoStep::ParameterChange> changes(pending);
        UndoStep open(std::move(changes));
        open.dropUnchanged();
        return open.name();
    }
    return done > 0 ? steps[done - 1].name() : juce::String();
}

juce::String UndoHistory::redoName() const
{
    return canRedo() ? steps[done].name() : juce::String();
}

bool UndoHistory::undo(UndoTarget& target)
{
    if (applying)
        return false;
    closeGesture();
    runOpen = false;
    if (done == 0)
        return false;
    --done;
    const juce::ScopedValueSetter<bool> guard(applying, true);
    steps[done].undo(target);
    return true;
}

bool UndoHistory::redo(UndoTarget& target)
{
    if (applying)
        return false;
    closeGesture();
    runOpen = false;
    if (done == steps.size())
        return false;
    const juce::ScopedValueSetter<bool> guard(applying, true);
    steps[done].redo(target);
    ++done;
    return true;
}

void UndoHistory::clear()
{
    steps.clear();
    done = 0;
    bytes = 0;
    openParameters.clear();
    pending.clear();
    runOpen = false;
}
