#pragma once

#include "widgets/status/StsBut.h"

// The rename box of the write dialog: a text field holding the current name over "Cancel" and "OK".
// The owner listens to both buttons and reads the field on OK. Return in the field means OK, Escape
// means Cancel.
class RenameCnt : public juce::Component, private juce::TextEditor::Listener
{
public:
    static constexpr int okId = 1111;
    static constexpr int cancelId = 1113;
    static constexpr int designWidth = 180;
    static constexpr int designHeight = 50;
    static constexpr int maxNameLength = 16;

    explicit RenameCnt(const juce::String& currentName);
    ~RenameCnt() override;

    juce::String getText() const { return textField.getText(); }
    juce::TextEditor& getTextField() { return textField; }
    StsBut& getOkButton() { return okButton; }
    StsBut& getCancelButton() { return cancelButton; }

    // Both buttons report to this listener.
    void addListener(stsbutChangeListener* listener);
    void removeListener(stsbutChangeListener* listener);

    void paint(juce::Graphics& g) override;

private:
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;

    juce::TextEditor textField;
    StsBut okButton{"OK", okId, StsBut::dialogStyle};
    StsBut cancelButton{"Cancel", cancelId, StsBut::dialogStyle};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameCnt)
};
