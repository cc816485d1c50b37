#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// Shows the open and save dialogs for FileMan. The file code has no GUI of its own: the editor hands
// FileMan a runner that shows the dialog over the page that asked, and tests hand it a scripted one.
//
// The dialogs never block: open and save return at once and call `done` later, once, with the file the
// user picked or with nothing when the dialog was cancelled. A runner destroyed while its dialog is open
// takes the dialog with it and never calls `done` (inside a plug-in the host may close the editor at any
// moment; nothing may be written after that).
class FileDialogRunner
{
public:
    struct Request
    {
        juce::String title;
        juce::String filter;        // patterns joined with ";"
        juce::File initialLocation; // empty for "no initial location"
        bool warnAboutOverwriting = false;
    };

    using Done = std::function<void(std::optional<juce::File>)>;

    virtual ~FileDialogRunner() = default;

    virtual void open(const Request& request, Done done) = 0;
    virtual void save(const Request& request, Done done) = 0;
};
