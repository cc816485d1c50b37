#pragma once

#include "files/FileDialogRunner.h"

// FileMan's dialogs as the platform's modal open and save dialogs (the framework's file chooser).
class JuceFileDialogRunner : public FileDialogRunner
{
public:
    std::optional<juce::File> open(const Request& request) override;
    std::optional<juce::File> save(const Request& request) override;

private:
    JUCE_LEAK_DETECTOR(JuceFileDialogRunner)
};
