#pragma once

#include "files/FileDialogRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An open or save dialog drawn inside the window that asked for it: a dimmed cover over the whole host
// component with a box holding the title, the framework's file browser (filtered by the request's
// patterns, starting at its location) and the open/save and cancel buttons. A save answers with the file
// as it will be written (a name without a proper extension gets the first pattern's, like FileMan's
// choice), and saving over an existing file asks first, inside the same box. It never enters a modal state
// and runs no loop of its own: the host stays alive and closable while it is shown, and deleting it simply
// drops the question.
//
// `done` is called at most once, with the chosen file or with nothing for cancel; the component must not
// be deleted from inside `done` (hide it or let its owner delete it later).
class FileDialogOverlay : public juce::Component, private juce::FileBrowserListener, private juce::KeyListener
{
public:
    FileDialogOverlay(const FileDialogRunner::Request& request, bool forSaving, FileDialogRunner::Done done);
    ~FileDialogOverlay() override;

    // The open/save button: takes the browser's file when it is one that can be taken (asking first when it
    // would overwrite a file); Enter does the same.
    void confirm();
    // The cancel button and Escape: answers with nothing (or, while the overwrite question is shown, goes
    // back to the browser).
    void cancel();

    bool isAskingToOverwrite() const noexcept { return asking; }
    bool hasFinished() const noexcept { return finished; }

    juce::FileBrowserComponent& getBrowser() noexcept { return browser; }
    juce::TextButton& getConfirmButton() noexcept { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::TextButton& getOverwriteButton() noexcept { return overwriteButton; }
    juce::TextButton& getKeepButton() noexcept { return keepButton; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getQuestionTitle() noexcept { return questionTitle; }
    juce::Label& getQuestionLabel() noexcept { return questionLabel; }
    // The box that holds everything, in this component's coordinates.
    juce::Rectangle<int> getBox() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void selectionChanged() override;
    void fileClicked(const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked(const juce::File& file) override;
    void browserRootChanged(const juce::File&) override {}
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    void showOverwriteQuestion(bool show);
    void finish(std::optional<juce::File> result);
    void listenToTextBoxes(juce::Component& parent);

    juce::LookAndFeel_V4 look;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::Label titleLabel;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    juce::Label questionTitle;
    juce::Label questionLabel;
    juce::TextButton overwriteButton;
    juce::TextButton keepButton;
    juce::Array<juce::Component::SafePointer<juce::Component>> textBoxes;
    juce::String firstPattern;
    bool saving = false;
    bool warnAboutOverwriting = false;
    juce::File fileToAnswer;
    bool asking = false;
    bool finished = false;
    FileDialogRunner::Done done;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileDialogOverlay)
};
