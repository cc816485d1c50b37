/*
 * Shows a file chooser inside the editor's window: a dimmed cover, a centred box with the browser
 * and a confirm and a cancel button, and an overwrite question that takes the box's place when
 * showOverwriteQuestion swaps which children are visible. Buttons, Return, Escape, double-clicks
 * and Escape in the browser's text boxes all lead to confirm or cancel, and the asking flag
 * decides whether they act on the browser or on the question. The result, a file or nothing for
 * cancel, leaves only through finish, which runs the done callback at most once.
 */
#include "files/ui/FileDialogOverlay.h"

#include "files/FileFormats.h"
#include "widgets/art/MenuLook.h"
#include "widgets/art/StsResor.h"

namespace
{
// The colours of the editor's other overlays (the message box and the progress bar) and of its menus.
constexpr juce::uint32 cover = 0x55000000;
constexpr juce::uint32 shadow = 0x56000000;
constexpr juce::uint32 boxFill = 0xFF000000;
constexpr juce::uint32 boxOutline = 0xFF777777;
constexpr juce::uint32 text = 0xFFFCF5F5;
constexpr juce::uint32 field = 0xFF1E1E22;
constexpr juce::uint32 fieldOutline = 0xFF5A5A60;
constexpr juce::uint32 button = 0xFF767681;
constexpr juce::uint32 buttonDown = 0xFF9B9BA6;

// The upper bound of the dialog box; a smaller overlay shrinks it so a margin stays on every side.
constexpr int maximumBoxWidth = 640;
constexpr int maximumBoxHeight = 480;
constexpr int margin = 20;
constexpr int titleHeight = 30;
constexpr int buttonHeight = 26;
constexpr int buttonWidth = 96;

// Only files can be chosen; saveMode also lets a name be typed for a file that does not exist yet.
int browserFlags(bool forSaving)
{
    return (forSaving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode) |
           juce::FileBrowserComponent::canSelectFiles;
}

void setUpLook(juce::LookAndFeel_V4& look)
{
    namespace menu = vantle::menuColours;
    const juce::Colour white(text);
    look.setColour(juce::ListBox::backgroundColourId, juce::Colour(field));
    look.setColour(juce::ListBox::outlineColourId, juce::Colour(fieldOutline));
    look.setColour(juce::ListBox::textColourId, white);
    look.setColour(juce::DirectoryContentsDisplayComponent::highlightColourId,
                   juce::Colour(menu::highlightedBackground));
    look.setColour(juce::DirectoryContentsDisplayComponent::textColourId, white);
    look.setColour(juce::DirectoryContentsDisplayComponent::highlightedTextColourId,
                   juce::Colour(menu::highlightedText));
    look.setColour(juce::FileBrowserComponent::currentPathBoxBackgroundColourId, juce::Colour(field));
    look.setColour(juce::FileBrowserComponent::currentPathBoxTextColourId, white);
    look.setColour(juce::FileBrowserComponent::currentPathBoxArrowColourId, white);
    look.setColour(juce::FileBrowserComponent::filenameBoxBackgroundColourId, juce::Colour(field));
    look.setColour(juce::FileBrowserComponent::filenameBoxTextColourId, white);
    look.setColour(juce::TextEditor::backgroundColourId, juce::Colour(field));
    look.setColour(juce::TextEditor::textColourId, white);
    look.setColour(juce::TextEditor::outlineColourId, juce::Colour(fieldOutline));
    look.setColour(juce::ComboBox::backgroundColourId, juce::Colour(field));
    look.setColour(juce::ComboBox::outlineColourId, juce::Colour(fieldOutline));
    look.setColour(juce::ComboBox::textColourId, white);
    look.setColour(juce::Label::textColourId, white);
    look.setColour(juce::TextButton::buttonColourId, juce::Colour(button));
    look.setColour(juce::TextButton::buttonOnColourId, juce::Colour(buttonDown));
    look.setColour(juce::TextButton::textColourOffId, white);
    look.setColour(juce::TextButton::textColourOnId, white);
    look.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(menu::background));
    look.setColour(juce::PopupMenu::textColourId, juce::Colour(menu::text));
    look.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(menu::highlightedBackground));
    look.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(menu::highlightedText));
}

void setUpLabel(juce::Label& label, float height, bool bold)
{
    label.setFont(StsResor::arialFont(height, bold));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(text));
    // The labels ignore the mouse, so clicks on them reach the overlay itself.
    label.setInterceptsMouseClicks(false, false);
}
} // namespace

// firstPattern is the part of the filter before the first ';', trimmed: *.abc;*.def gives *.abc.
// The question's keep button reuses the Cancel text but only returns to the browser.
FileDialogOverlay::FileDialogOverlay(const FileDialogRunner::Request& request, bool forSaving,
                                     FileDialogRunner::Done doneToCall)
    : filter(request.filter, {}, {}),
      browser(browserFlags(forSaving), request.initialLocation, &filter, nullptr),
      confirmButton(browser.getActionVerb()), cancelButton(TRANS("Cancel")),
      overwriteButton(TRANS("Overwrite")), keepButton(TRANS("Cancel")),
      firstPattern(request.filter.upToFirstOccurrenceOf(";", false, false).trim()), saving(forSaving),
      warnAboutOverwriting(forSaving && request.warnAboutOverwriting), done(std::move(doneToCall))
{
    setName(request.title);
    setTitle(request.title);
    setWantsKeyboardFocus(true);

    setUpLabel(titleLabel, 18.0f, false);
    titleLabel.setText(request.title, juce::dontSendNotification);
    addAndMakeVisible(titleLabel);

    browser.addListener(this);
    addAndMakeVisible(browser);
    // Walks the browser's descendants as they are now, so it runs after the browser is built; a
    // text box the browser creates later is not hooked.
    listenToTextBoxes(browser);

    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };
    addAndMakeVisible(confirmButton);
    addAndMakeVisible(cancelButton);

    setUpLabel(questionTitle, 18.0f, true);
    questionTitle.setText(TRANS("File already exists"), juce::dontSendNotification);
    setUpLabel(questionLabel, 15.0f, false);
    // Overwrite hands back the file that confirm checked, not whatever the browser selects now.
    overwriteButton.onClick = [this] { finish(fileToAnswer); };
    keepButton.onClick = [this] { showOverwriteQuestion(false); };
    addChildComponent(questionTitle);
    addChildComponent(questionLabel);
    addChildComponent(overwriteButton);
    addChildComponent(keepButton);

    // Set last, so that every part of the browser takes its colours from it.
    setUpLook(look);
    setLookAndFeel(&look);
    // Sets the confirm button's enabled state for the starting location before anything is chosen.
    selectionChanged();
}

FileDialogOverlay::~FileDialogOverlay()
{
    // A null entry is skipped, so only boxes still present lose the listener.
    for (auto& box : textBoxes)
        if (box != nullptr)
            box->removeKeyListener(this);
    browser.removeListener(this);
    // Detaches the look before the member look is destroyed, so no child is left referring to it.
    setLookAndFeel(nullptr);
}

void FileDialogOverlay::listenToTextBoxes(juce::Component& parent)
{
    // The browser's text boxes take Escape for themselves; here it closes the dialog, as it does anywhere
    // else in it.
    for (auto* child : parent.getChildren())
    {
        // Every descendant is searched, not only direct children, so text boxes at any depth are
        // hooked.
        if (auto* box = dynamic_cast<juce::TextEditor*>(child))
        {
            box->addKeyListener(this);
            textBoxes.add(box);
        }
        listenToTextBoxes(*child);
    }
}

juce::Rectangle<int> FileDialogOverlay::getBox() const
{
    // An 800 x 600 overlay gives 640 x 480, a 500 x 300 one gives 460 x 260, and a side under 40
    // pixels clamps to 0.
    const int width = juce::jlimit(0, maximumBoxWidth, getWidth() - 2 * margin);
    const int height = juce::jlimit(0, maximumBoxHeight, getHeight() - 2 * margin);
    return getLocalBounds().withSizeKeepingCentre(width, height);
}

void FileDialogOverlay::resized()
{
    auto area = getBox().reduced(12);
    titleLabel.setBounds(area.removeFromTop(titleHeight));
    auto buttons = area.removeFromBottom(buttonHeight);
    area.removeFromBottom(10);
    browser.setBounds(area);
    confirmButton.setBounds(buttons.removeFromRight(buttonWidth));
    buttons.removeFromRight(16);
    cancelButton.setBounds(buttons.removeFromRight(buttonWidth));

    // The question box is at most 460 wide and 150 tall, centred over the main box; keep sits at
    // the right with Overwrite to its left.
    auto question = getBox().withSizeKeepingCentre(juce::jmin(getBox().getWidth(), 460), 150).reduced(12);
    questionTitle.setBounds(question.removeFromTop(titleHeight));
    auto answers = question.removeFromBottom(buttonHeight);
    questionLabel.setBounds(question);
    keepButton.setBounds(answers.removeFromRight(buttonWidth));
    answers.removeFromRight(16);
    overwriteButton.setBounds(answers.removeFromRight(buttonWidth));
}

void FileDialogOverlay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(cover));
    const auto box = getBox().toFloat();
    g.setColour(juce::Colour(shadow));
    // The shadow is offset 10 pixels right and down and drawn first, so the box covers most of it.
    g.fillRoundedRectangle(box.translated(10.0f, 10.0f), 10.0f);
    g.setColour(juce::Colour(boxFill));
    g.fillRoundedRectangle(box, 10.0f);
    g.setColour(juce::Colour(boxOutline));
    g.drawRoundedRectangle(box.reduced(1.0f), 10.0f, 2.0f);
}

void FileDialogOverlay::confirm()
{
    // After finish nothing more happens, so a second Return or click cannot produce a second
    // result.
    if (finished)
        return;
    // While the question shows, Return means overwrite.
    if (asking)
        return finish(fileToAnswer);
    // Without a valid file, confirm does nothing and the dialog stays open.
    if (!browser.currentFileIsValid())
        return;
    // A name typed without its extension is saved with it, so that is the file that must not be
    // overwritten unasked.
    fileToAnswer = browser.getSelectedFile(0);
    if (saving)
        fileToAnswer = vantle::withSaveExtension(fileToAnswer, firstPattern);
    // Asks only when saving with the warning requested and the target, extension included, already
    // exists.
    if (warnAboutOverwriting && fileToAnswer.exists())
        return showOverwriteQuestion(true);
    finish(fileToAnswer);
}

void FileDialogOverlay::cancel()
{
    // Cancel from the question goes back to the browser, not out of the dialog.
    if (asking)
        showOverwriteQuestion(false);
    else
        finish(std::nullopt);
}

void FileDialogOverlay::showOverwriteQuestion(bool show)
{
    asking = show;
    if (show)
        questionLabel.setText(
            TRANS("There's already a file called: FLNM").replace("FLNM", fileToAnswer.getFullPathName()) +
                "\n\n" + TRANS("Are you sure you want to overwrite it?"),
            juce::dontSendNotification);
    for (auto* c :
         std::initializer_list<juce::Component*>{&titleLabel, &browser, &confirmButton, &cancelButton})
        c->setVisible(!show);
    for (auto* c : std::initializer_list<juce::Component*>{&questionTitle, &questionLabel, &overwriteButton,
                                                           &keepButton})
        c->setVisible(show);
    // Takes the focus back to the overlay so Return and Escape reach keyPressed once the focused
    // button or text box is hidden; skipped while the overlay is not on screen.
    if (isShowing())
        grabKeyboardFocus();
}

void FileDialogOverlay::finish(std::optional<juce::File> result)
{
    if (finished)
        return;
    finished = true;
    // The callback is moved into a local and the member cleared before it runs, so the call uses
    // no member afterwards and cannot run a second time.
    auto callback = std::move(done);
    done = nullptr;
    if (callback)
        callback(std::move(result));
}

bool FileDialogOverlay::keyPressed(const juce::KeyPress& key)
{
    // Escape and Return act on whichever part is showing, through cancel and confirm.
    if (key == juce::KeyPress::escapeKey)
        cancel();
    else if (key == juce::KeyPress::returnKey)
        confirm();
    else if (key.isKeyCode(juce::KeyPress::tabKey))
        return false; // moves the focus through the dialog
    // Every other key stays here: the editor underneath must not play or change anything meanwhile.
    return true;
}

// The listener on the browser's text boxes takes only Escape, so typing and Return keep their
// usual effect in the box.
bool FileDialogOverlay::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    cancel();
    return true;
}

void FileDialogOverlay::selectionChanged()
{
    // Browser callback: confirm is enabled only while the browser holds a valid file.
    confirmButton.setEnabled(browser.currentFileIsValid());
}

void FileDialogOverlay::fileDoubleClicked(const juce::File&)
{
    // Updates the button state first, then confirms as Return would, including the overwrite
    // question when saving.
    selectionChanged();
    confirm();
}
