/*
 * Runs a question panel over its parent. ask fills in the message, an optional text field, an
 * optional category box and up to three captioned buttons, then shows the panel and takes focus.
 * Every answer, whether from a button or from Return or Escape in the panel or the field, goes
 * through answer. answer hides the panel and passes the pressed code, with the question's dialog
 * code, to each listener. The nested category box reads the owner's category and changes it
 * through a popup menu.
 */
#include "files/ui/TextInputCont.h"

#include "files/ui/LibraryMenus.h"
#include "model/ParDes.h"
#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 panelFill = 0xFF191919;
constexpr juce::uint32 messageColour = 0xFFEDE9E9;
constexpr int fieldY = 64;
constexpr int boxY = 94;
constexpr int boxHeight = 28;
} // namespace

// This box shows the owner's current category with a small arrow, and a press opens the category
// menu.
class TextInputCont::CategoryBox : public juce::Component
{
public:
    explicit CategoryBox(TextInputCont& ownerToUse) : owner(ownerToUse) { setTitle("Category"); }

    void paint(juce::Graphics& g) override
    {
        const auto area = getLocalBounds().toFloat().reduced(1.0f);
        g.setColour(juce::Colour(0xFF2C2D33));
        g.fillRoundedRectangle(area, 3.0f);
        g.setColour(juce::Colour(0xFF9A9AA6));
        g.drawRoundedRectangle(area, 3.0f, 1.0f);
        g.setColour(juce::Colours::white);
        g.setFont(StsResor::arialFont(15.0f));
        g.drawText(ParDes::categoryName(owner.getCategory()), getLocalBounds().reduced(8, 0),
                   juce::Justification::centredLeft, true);
        // A small arrow says that a click opens a menu.
        juce::Path arrow;
        // The arrow is a 9 by 5 downward triangle, 18 pixels from the right edge and just above
        // mid-height.
        const float x = static_cast<float>(getWidth() - 18),
                    y = static_cast<float>(getHeight()) * 0.5f - 2.0f;
        arrow.addTriangle(x, y, x + 9.0f, y, x + 4.5f, y + 5.0f);
        g.fillPath(arrow);
    }

    void mouseDown(const juce::MouseEvent&) override
    {
        // Menu ids are the category plus one because 0 means no choice, and setCategory takes the
        // one off again. showLibraryMenu drops the choice once this box has gone.
        auto* ownerToTell = &owner;
        showLibraryMenu(categoryMenu(owner.getCategory()), *this,
                        [ownerToTell](int id) { ownerToTell->setCategory(id - 1); });
    }

private:
    TextInputCont& owner;
};

TextInputCont::TextInputCont()
{
    setOpaque(true);
    // The panel takes focus itself, so Return and Escape reach keyPressed when no text field is
    // shown.
    setWantsKeyboardFocus(true);
    field.setFont(StsResor::arialFont(16.0f));
    field.setMultiLine(false);
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF0E0E10));
    field.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    field.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF777777));
    field.addListener(this);
    // All children start hidden, and ask decides which of them show.
    addChildComponent(field);

    categoryBox = std::make_unique<CategoryBox>(*this);
    addChildComponent(*categoryBox);

    // The array order is affirmative, negative, cancel, and both getButton and ask's caption list
    // depend on it.
    const int codes[] = {affirmative, negative, cancel};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] = std::make_unique<LibBut>(juce::String(), codes[i]);
        buttons[i]->addIdListener(this);
        addChildComponent(*buttons[i]);
    }
}

TextInputCont::~TextInputCont()
{
    field.removeListener(this);
    for (auto& button : buttons)
        button->removeIdListener(this);
}

void TextInputCont::addListener(textmsgListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void TextInputCont::removeListener(textmsgListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

juce::Component& TextInputCont::getCategoryBox() noexcept
{
    return *categoryBox;
}

LibBut& TextInputCont::getButton(int code)
{
    // Any code other than affirmative or negative maps to the cancel button.
    return *buttons[code == affirmative ? 0u : (code == negative ? 1u : 2u)];
}

void TextInputCont::ask(const Question& newQuestion)
{
    question = newQuestion;
    // The category is copied out so the box can change it without touching the stored question.
    category = question.category;
    field.setText(question.text, false);
    field.setVisible(question.withText);
    categoryBox->setVisible(category != noCategory);
    const juce::String* captions[] = {&question.affirmativeText, &question.negativeText,
                                      &question.cancelText};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setCaption(*captions[i]);
        // A button with an empty caption is hidden, so a question can offer one, two or three
        // answers.
        buttons[i]->setVisible(captions[i]->isNotEmpty());
    }
    setVisible(true);
    toFront(false);
    // resized is called directly because the layout depends on which children are visible, which
    // has just changed while the size has not.
    resized();
    repaint();
    if (question.withText && isShowing())
    {
        field.grabKeyboardFocus();
        field.selectAll();
    }
    else if (isShowing())
        grabKeyboardFocus();
}

void TextInputCont::setCategory(int newCategory)
{
    // Out-of-range values clamp to the first or last category; for example, -1 gives 0.
    category = juce::jlimit(0, ParDes::numCategories - 1, newCategory);
    categoryBox->repaint();
}

juce::PopupMenu TextInputCont::categoryMenu(int current)
{
    juce::PopupMenu menu;
    for (int c = 0; c < ParDes::numCategories; ++c)
        menu.addItem(c + 1, ParDes::categoryName(c), true, c == current);
    return menu;
}

void TextInputCont::resized()
{
    const int w = getWidth();
    field.setBounds((w - fieldWidth) / 2, fieldY, fieldWidth, 24);
    categoryBox->setBounds((w - fieldWidth) / 2, boxY, fieldWidth, boxHeight);
    // The button row moves down 20 pixels to clear the category box when it shows.
    const int y = categoryBox->isVisible() ? 136 : 116;

    juce::Array<LibBut*> shown;
    for (auto& button : buttons)
        if (button->isVisible())
            shown.add(button.get());
    // The visible buttons are centred as a group at 120-pixel spacing; with three on a 500-wide
    // panel, the first starts at 80.
    const int x0 = shown.size() == 3   ? (w - 340) / 2
                   : shown.size() == 2 ? (w - 220) / 2
                                       : (w - buttonWidth) / 2;
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setLayout(x0 + 120 * i, y, buttonWidth, buttonHeight);
}

void TextInputCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(panelFill));
    g.setColour(juce::Colour(messageColour));
    g.setFont(StsResor::arialFont(18.0f));
    g.drawText(question.message, 20, 24, getWidth() - 40, 30, juce::Justification::centred, true);
}

void TextInputCont::answer(int button)
{
    // The panel hides before the listeners run, so a listener may call ask again to show a new
    // question.
    setVisible(false);
    // The code is read before the listeners run because one of them may ask a new question that
    // replaces it.
    const int code = question.dialogCode;
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->textMessageAnswered(button, code);
}

void TextInputCont::buttonClicked(int buttonId)
{
    answer(buttonId);
}

int TextInputCont::escapeButton() const
{
    // Escape picks cancel if it has a caption, else negative, else affirmative, so a one-button
    // question answers affirmative.
    if (question.cancelText.isNotEmpty())
        return cancel;
    if (question.negativeText.isNotEmpty())
        return negative;
    return affirmative;
}

bool TextInputCont::keyPressed(const juce::KeyPress& key)
{
    // A hidden panel lets key presses pass on to others.
    if (!isVisible())
        return false;
    if (key == juce::KeyPress::returnKey)
    {
        answer(affirmative);
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        answer(escapeButton());
        return true;
    }
    return false;
}

void TextInputCont::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // While the field has focus it handles Return itself, so this gives the same answer as Return
    // on the panel.
    answer(affirmative);
}

void TextInputCont::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    answer(escapeButton());
}
