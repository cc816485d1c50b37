#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Shows the platform's open and save dialogs for FileMan. The file code has no GUI of its own: the editor
// hands FileMan a runner built on the framework's file chooser, and tests hand it a scripted one.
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

    virtual ~FileDialogRunner() = default;

    // The file the user picked, or nothing when the dialog was cancelled.
    virtual std::optional<juce::File> open(const Request& request) = 0;
    virtual std::optional<juce::File> save(const Request& request) = 0;
};
