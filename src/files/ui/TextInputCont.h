#pragma once

#include "files/ui/LibBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// Told which button answered a question of the overlay, with the question's dialog code; the text and the
// category are read from the overlay.
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMessageAnswered(int button, int dialogCode) = 0;
};

// The question overlay of the library pages: a dark panel with a message line, an optional one-line text
// field, an optional category box (a click opens the menu of the 26 categories) and up to three buttons.
// A button with an empty caption is hidden. Return answers with the affirmative button, Escape with the
// cancel button (or the only one).
class TextInputCont : public juce::Component, private stsbutIdListener, private juce::TextEditor::Listener
{
public:
    static constexpr int affirmative = 1201;
    static constexpr int negative = 1200;
    static constexpr int cancel = 1202;
    static constexpr int noCategory = -1;
    static constexpr int buttonWidth = 100;
    static constexpr int buttonHeight = 30;
    static constexpr int fieldWidth = 280;

    struct Question
    {
        int dialogCode = 0;
        juce::String message;
        juce::String affirmativeText, negativeText, cancelText;
        bool withText = false;
        juce::String text;
        int category = noCategory; // a category 0..25 shows the category box
    };

    TextInputCont();
    ~TextInputCont() override;

    void addListener(textmsgListener* listener);
    void removeListener(textmsgListener* listener);

    // Shows the question (the overlay makes itself visible and takes the keyboard focus for its field).
    void ask(const Question& question);
    const Question& getQuestion() const noexcept { return question; }
    int getDialogCode() const noexcept { return question.dialogCode; }
    juce::String getText() const { return field.getText(); }
    int getCategory() const noexcept { return category; }
    void setCategory(int newCategory);

    // The menu of the category box: ids 1..26 for the categories 0..25, the current one ticked.
    static juce::PopupMenu categoryMenu(int current);

    LibBut& getButton(int code);
    juce::TextEditor& getField() noexcept { return field; }
    juce::Component& getCategoryBox() noexcept;
    // Answers as if the button had been clicked.
    void answer(int button);

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    class CategoryBox;

    void buttonClicked(int buttonId) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    int escapeButton() const;

    Question question;
    int category = noCategory;
    juce::TextEditor field;
    std::unique_ptr<CategoryBox> categoryBox;
    std::array<std::unique_ptr<LibBut>, 3> buttons; // affirmative, negative, cancel
    juce::Array<textmsgListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextInputCont)
};
