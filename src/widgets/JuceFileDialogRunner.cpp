/*
 * Runs the framework's blocking file chooser for each request and returns the chosen file, or
 * nothing when the user cancels.
 */
#include "widgets/JuceFileDialogRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

std::optional<juce::File> JuceFileDialogRunner::open(const Request& request)
{
    juce::FileChooser chooser(request.title, request.initialLocation, request.filter);
    if (!chooser.browseForFileToOpen())
        return std::nullopt;
    return chooser.getResult();
}

std::optional<juce::File> JuceFileDialogRunner::save(const Request& request)
{
    juce::FileChooser chooser(request.title, request.initialLocation, request.filter);
    // The request's flag decides whether the chooser asks before replacing an existing file.
    if (!chooser.browseForFileToSave(request.warnAboutOverwriting))
        return std::nullopt;
    return chooser.getResult();
}
