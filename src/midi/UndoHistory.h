#pragma once

#include "midi/UndoStep.h"
#include "midi/UndoTarget.h"
#include "model/Edit.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <deque>
#include <vector>

// The plug-in instance's undo history: the user's actions in the order they were made, and how far
// back the user has gone.
//
// Parameter edits are recorded as they pass the edit entry (record()), one step per user gesture:
// - begin..end of a gesture is one step; while any gesture is open, every edit joins it, so an
//   envelope handle drag that moves several parameters is one step ("Edit");
// - single values (a click, a list choice, a wheel turn) on one parameter less than mergeMs apart are
//   one step, so a run of wheel turns is taken back at once;
// - only the editor's own edits of record bytes count: the synthesizer's knobs, the host's automation
//   and program changes make no step, nor do the performance values (a program chosen is recorded by
//   whoever loads it, as a program load);
// - a step whose values all end where they began is no step.
// Every other action is built as an UndoStep by the code that carries it out and handed to push().
//
// Undo and redo go through an UndoTarget; edits the target makes meanwhile are not recorded. A new
// step after some undos drops the steps that could have been redone. The history keeps the newest
// steps within a count and a memory bound (the newest step always stays, however large).
//
// Lives on the message thread, where the editor's edits arrive: nothing here is thread-safe, and the
// audio thread never reaches it. Within an open gesture recording a value allocates nothing.
class UndoHistory
{
public:
    static constexpr double mergeMs = 500.0;

    struct Limits
    {
        int maxSteps = 1000;
        std::size_t maxBytes = std::size_t{16} << 20;
    };

    UndoHistory() : UndoHistory(Limits{}) {}
    explicit UndoHistory(Limits limits);

    // ---- recording
    // An edit on its way through the edit entry, with the parameter's value before it and the time in
    // milliseconds (any clock that only goes forward).
    void record(const Edit& edit, int previousValue, double nowMs);
    // Ends an open gesture as if each parameter's end had come (the widget that held it is gone).
    void closeGesture();
    // A step made elsewhere; unchanged parts are dropped and a step that changes nothing is not kept.
    // Ends an open gesture first. True when the step was kept.
    bool push(UndoStep step);

    // ---- taking back. An open gesture is ended first, so it is the step undone.
    bool canUndo() const noexcept;
    bool canRedo() const noexcept;
    // The name of the step an undo or redo would take ("A Pitch 1", "Load Program", ...); empty when
    // there is none.
    juce::String undoName() const;
    juce::String redoName() const;
    // False when there was nothing to undo or redo.
    bool undo(UndoTarget& target);
    bool redo(UndoTarget& target);
    // Forgets every step.
    void clear();

    int undoCount() const noexcept;
    int redoCount() const noexcept { return static_cast<int>(steps.size() - done); }
    std::size_t byteCount() const noexcept { return bytes; }
    const Limits& getLimits() const noexcept { return limits; }

private:
    void gestureValue(int parameter, int before, int after);
    void singleValue(int parameter, int before, int after, double nowMs);
    bool pendingChangesAnything() const noexcept;
    void commitGesture();
    bool keep(UndoStep&& step);
    void trim();
    void dropRedo();

    Limits limits;
    std::deque<UndoStep> steps;
    std::size_t done = 0; // steps[0..done) can be undone, steps[done..) redone
    std::size_t bytes = 0;

    // The open gesture: the parameters whose gesture is open and every value it changed, kept in
    // storage reserved ahead so a drag allocates nothing.
    std::vector<int> openParameters;
    std::vector<UndoStep::ParameterChange> pending;

    // The newest step is a run of single values that the next one on the same parameter may join.
    bool runOpen = false;
    int runParameter = 0;
    double runLastMs = 0.0;

    bool applying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UndoHistory)
};
