// The editor's file dialog: shown over the component that asked, driven by mouse and keys through a real
// window, without any modal state; and gone, unanswered, with the page that owns it.
#include "files/ui/FileDialogOverlay.h"
#include "files/ui/LibClass.h"
#include "files/ui/LibraryHarness.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "plugin/ui/Plugin_Bank.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vantle::test
{
namespace
{
// Runs the message loop for a while.
void pumpMessages(int milliseconds)
{
    // The condition is never true, so the loop runs for the whole time given.
    pumpUntil([] { return false; }, milliseconds);
}

// Shows a 500 by 600 host in a real window and opens file dialogs on it through an
// OverlayFileDialogRunner. Each answer the dialog gives is collected in answers.
class FileDialogOverlayTest : public LibraryTest
{
public: // the helpers are used by the cases' actions too
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A fresh sibling folder, so a folder left by an earlier run is not reused.
        folder = tempFile("dialog-files").getNonexistentSibling();
        ASSERT_TRUE(folder.createDirectory().wasOk());
        // Two of the three files match the request's filter; c.txt must never be listed.
        for (const char* name : {"a.p12p", "b.syx", "c.txt"})
            ASSERT_TRUE(folder.getChildFile(name).replaceWithText(name));
        host.setSize(500, 600);
        showInWindow(host);
        // The runner is created after the host is showing, on that host.
        runner = std::make_unique<OverlayFileDialogRunner>(host);
    }
    void TearDown() override
    {
        // The runner, and any dialog it has open, goes before the folder the dialog browses.
        runner.reset();
        folder.deleteRecursively();
        LibraryTest::TearDown();
    }

    FileDialogRunner::Request request(const juce::String& fileName = {}, bool warn = false) const
    {
        FileDialogRunner::Request r;
        r.title = "Load Single Prophet 12 Program";
        r.filter = "*.p12p;*.syx";
        // Without a name the dialog starts in the folder; with one it starts on that file inside
        // it.
        r.initialLocation = fileName.isEmpty() ? folder : folder.getChildFile(fileName);
        r.warnAboutOverwriting = warn;
        return r;
    }
    FileDialogRunner::Done recordAnswer()
    {
        // Every answer is appended, an empty one included, so the size of answers shows how many
        // times the dialog answered.
        return [this](std::optional<juce::File> file) { answers.push_back(file); };
    }

    FileDialogOverlay& dialog()
    {
        // A dialog that closed too early fails the test here rather than crashing it.
        if (runner == nullptr || runner->getOpenDialog() == nullptr)
            throw std::runtime_error("no file dialog is open; answers: " + std::to_string(answers.size()) +
                                     (answers.empty() || !answers.back().has_value()
                                          ? std::string(" last none")
                                          : " last " + answers.back()->getFullPathName().toStdString()));
        return *runner->getOpenDialog();
    }
    juce::ListBox& fileList()
    {
        return required(dynamic_cast<juce::ListBox*>(dialog().getBrowser().getDisplayComponent()),
                        "file list of the dialog");
    }
    // The browser lists its folder from a thread of its own.
    std::vector<juce::String> listedNames()
    {
        // Waits for the two matching files, then pumps a little longer, so a late third row would
        // also show up.
        pumpUntil([this] { return fileList().getModel()->getNumRows() >= 2; }, 3000);
        pumpMessages(20);
        std::vector<juce::String> names;
        for (int row = 0; row < fileList().getModel()->getNumRows(); ++row)
            names.push_back(fileList().getModel()->getNameForRow(row));
        return names;
    }
    void clickRow(int row)
    {
        // Row bounds relative to the list itself, as the window's click expects.
        const auto r = fileList().getRowPosition(row, true);
        window->click(fileList(), r.getCentreX(), r.getCentreY());
    }
    void press(int keyCode) { window->key(juce::KeyPress(keyCode)); }
    void clickButton(juce::Button& b) { click(b); }

    juce::File folder;
    juce::Component host;
    std::unique_ptr<OverlayFileDialogRunner> runner;
    std::vector<std::optional<juce::File>> answers;
};

TEST_F(FileDialogOverlayTest, ShowsOverItsHostWithoutModalStateAndTakesADoubleClickedFile)
{
    runner->open(request(), recordAnswer());
    ASSERT_NE(runner->getOpenDialog(), nullptr);
    // open returns with the dialog still open, so no answer has come yet.
    EXPECT_TRUE(answers.empty()); // the call returned with the dialog still open

    EXPECT_EQ(dialog().getParentComponent(), &host);
    EXPECT_EQ(dialog().getBounds(), host.getLocalBounds());
    EXPECT_TRUE(dialog().isShowing());
    // The dialog is not modal: neither the current modal component nor the manager's count shows
    // it.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_TRUE(pumpUntil([this] { return dialog().hasKeyboardFocus(true); }, 2000));
    EXPECT_EQ(dialog().getTitleLabel().getText(), "Load Single Prophet 12 Program");
    EXPECT_EQ(dialog().getConfirmButton().getButtonText(), TRANS("Open"));
    EXPECT_EQ(dialog().getCancelButton().getButtonText(), TRANS("Cancel"));
    EXPECT_EQ(dialog().getBrowser().getRoot(), folder);

    // Only the request's patterns are listed.
    EXPECT_EQ(listedNames(), (std::vector<juce::String>{"a.p12p", "b.syx"}));

    // What lies under the dialog is out of reach: the dialog takes the clicks.
    auto* hit = host.getComponentAt(host.getLocalBounds().getCentre());
    // The dialog covers the host, so a click at the host's centre lands on the dialog or on one of
    // its children.
    EXPECT_TRUE(hit == &dialog() || dialog().isParentOf(hit));

    // Two clicks on row 1, b.syx, act as a double click and answer with that file.
    clickRow(1);
    clickRow(1);
    EXPECT_EQ(answers, (std::vector<std::optional<juce::File>>{folder.getChildFile("b.syx")}));
    // The runner forgets the dialog as soon as it answers.
    EXPECT_EQ(runner->getOpenDialog(), nullptr);
    pumpMessages(30);
    // After the message loop has run, the dialog is also gone from the host, and no further answer
    // has come.
    EXPECT_EQ(host.getNumChildComponents(), 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(FileDialogOverlayTest, TheButtonsAndKeysAnswerOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(FileDialogOverlayTest&)> act;
        std::optional<juce::File> expected;
    };
    const auto a = folder.getChildFile("a.p12p");
    const Case cases[] = {
        {"row clicked, OPEN clicked",
         [](FileDialogOverlayTest& t)
         {
             t.listedNames();
             t.clickRow(0);
             t.clickButton(t.dialog().getConfirmButton());
         },
         a},
        {"name typed, Enter",
         [](FileDialogOverlayTest& t)
         {
             t.dialog().getBrowser().setFileName("a.p12p");
             t.press(juce::KeyPress::returnKey);
         },
         a},
        {"CANCEL clicked", [](FileDialogOverlayTest& t) { t.clickButton(t.dialog().getCancelButton()); },
         std::nullopt},
        {"Escape", [](FileDialogOverlayTest& t) { t.press(juce::KeyPress::escapeKey); }, std::nullopt},
        {"a missing file typed, Enter, then Escape",
         [](FileDialogOverlayTest& t)
         {
             t.dialog().getBrowser().setFileName("missing.p12p");
             // A name of a file that does not exist disables the confirm button, and Enter gives
             // no answer.
             EXPECT_FALSE(t.dialog().getConfirmButton().isEnabled());
             t.press(juce::KeyPress::returnKey);
             EXPECT_TRUE(t.answers.empty());
             t.press(juce::KeyPress::escapeKey);
         },
         std::nullopt},
    };
    // Each case opens a new dialog on the same runner and gives it keyboard focus, so the keys
    // reach it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        answers.clear();
        runner->open(request(), recordAnswer());
        ASSERT_NE(runner->getOpenDialog(), nullptr);
        ASSERT_TRUE(window->focus(dialog()));
        c.act(*this);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(runner->getOpenDialog(), nullptr);
        // Nothing left to answer a second time.
        press(juce::KeyPress::returnKey);
        press(juce::KeyPress::escapeKey);
        pumpMessages(20);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(host.getNumChildComponents(), 0);
    }
}

TEST_F(FileDialogOverlayTest, SavingOverAnExistingFileAsksInsideTheDialogFirst)
{
    const auto a = folder.getChildFile("a.p12p");
    // A save request on an existing file, with the overwrite warning on.
    runner->save(request("a.p12p", true), recordAnswer());
    ASSERT_NE(runner->getOpenDialog(), nullptr);
    EXPECT_EQ(dialog().getConfirmButton().getButtonText(), TRANS("Save"));
    ASSERT_TRUE(window->focus(dialog()));

    // Enter asks the overwrite question inside the dialog and gives no answer yet.
    press(juce::KeyPress::returnKey);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(dialog().isAskingToOverwrite());
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(dialog().getQuestionTitle().getText(), TRANS("File already exists"));
    EXPECT_EQ(dialog().getQuestionLabel().getText(),
              TRANS("There's already a file called: FLNM").replace("FLNM", a.getFullPathName()) + "\n\n" +
                  TRANS("Are you sure you want to overwrite it?"));
    EXPECT_TRUE(dialog().getOverwriteButton().isShowing());
    EXPECT_EQ(dialog().getOverwriteButton().getButtonText(), TRANS("Overwrite"));
    // While the question is shown, the browser is hidden.
    EXPECT_FALSE(dialog().getBrowser().isVisible());

    // Escape (or its CANCEL) goes back to the browser, still unanswered.
    press(juce::KeyPress::escapeKey);
    EXPECT_FALSE(dialog().isAskingToOverwrite());
    EXPECT_TRUE(dialog().getBrowser().isVisible());
    EXPECT_TRUE(answers.empty());

    clickButton(dialog().getConfirmButton());
    ASSERT_TRUE(dialog().isAskingToOverwrite());
    // Keep, like Escape, goes back to the browser without answering.
    clickButton(dialog().getKeepButton());
    EXPECT_FALSE(dialog().isAskingToOverwrite());
    EXPECT_TRUE(answers.empty());

    press(juce::KeyPress::returnKey);
    ASSERT_TRUE(dialog().isAskingToOverwrite());
    // Overwrite answers with the existing file.
    clickButton(dialog().getOverwriteButton());
    EXPECT_EQ(answers, (std::vector<std::optional<juce::File>>{a}));
    // The file still holds the text SetUp wrote, its own name.
    EXPECT_EQ(a.loadFileAsString(), "a.p12p"); // the dialog itself writes nothing

    // A name typed without its extension is asked about, and answered, as the file it will be saved as;
    // Enter on the question overwrites.
    answers.clear();
    runner->save(request("a", true), recordAnswer());
    ASSERT_TRUE(window->focus(dialog()));
    press(juce::KeyPress::returnKey);
    ASSERT_TRUE(dialog().isAskingToOverwrite());
    // The question names a.p12p's full path, though only "a" was typed.
    EXPECT_TRUE(dialog().getQuestionLabel().getText().contains(a.getFullPathName()));
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(answers, (std::vector<std::optional<juce::File>>{a}));

    // A new name is taken without a question; without the warning an existing one is too.
    for (bool warn : {true, false})
    {
        answers.clear();
        runner->save(request(warn ? "new.p12p" : "a.p12p", warn), recordAnswer());
        ASSERT_TRUE(window->focus(dialog()));
        press(juce::KeyPress::returnKey);
        EXPECT_EQ(answers, (std::vector<std::optional<juce::File>>{
                               folder.getChildFile(warn ? "new.p12p" : "a.p12p")}));
    }
}

TEST_F(FileDialogOverlayTest, FollowsItsHostsSizeAndAnswersASecondRequestWithNothing)
{
    runner->open(request(), recordAnswer());
    // The dialog keeps filling the host after a resize, and its box stays inside the host.
    host.setSize(420, 380);
    EXPECT_EQ(dialog().getBounds(), host.getLocalBounds());
    EXPECT_TRUE(host.getLocalBounds().contains(dialog().getBox()));

    std::vector<std::optional<juce::File>> second;
    // While one dialog is open, a second request is answered at once with nothing, and the open
    // dialog is left as it was.
    runner->open(request(), [&second](std::optional<juce::File> f) { second.push_back(f); });
    EXPECT_EQ(second, (std::vector<std::optional<juce::File>>{std::nullopt}));
    EXPECT_TRUE(answers.empty());
    // The host still holds only the first dialog.
    EXPECT_EQ(host.getNumChildComponents(), 1);
}

TEST_F(FileDialogOverlayTest, ARunnerDestroyedWithItsDialogOpenNeverAnswers)
{
    runner->save(request("a.p12p", true), recordAnswer());
    ASSERT_TRUE(window->focus(dialog()));
    press(juce::KeyPress::returnKey);
    ASSERT_TRUE(dialog().isAskingToOverwrite());
    // Watches the dialog so its deletion can be seen after the runner goes.
    juce::Component::SafePointer<FileDialogOverlay> shown(&dialog());

    // Destroying the runner deletes the dialog, even while it is asking the overwrite question.
    runner.reset();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(host.getNumChildComponents(), 0);
    // Nothing is left to take this Enter, so no answer and no write follow.
    press(juce::KeyPress::returnKey);
    pumpMessages(30);
    EXPECT_TRUE(answers.empty());
}

// The pages own their dialogs: closing a page with its dialog open leaves nothing behind and runs none of
// the page's code.
TEST_F(LibraryTest, APageClosedWithItsFileDialogOpenTakesTheDialogAlong)
{
    const auto settings = FileMan::getSettingsFolder();
    // The folder the dialog browses, and the one searched for written presets, must exist.
    settings.createDirectory();
    struct Case
    {
        const char* what;
        // Each case builds a page, opens that page's file dialog through its own handler, and
        // reaches the FileMan that holds the runner.
        std::function<std::unique_ptr<juce::Component>(VantleAudioProcessor&, MidiCntrState&)> make;
        std::function<void(juce::Component&)> openDialog;
        std::function<FileMan&(juce::Component&)> fileMan;
    };
    const Case cases[] = {
        {"library page, LOAD from a library file",
         [](VantleAudioProcessor&, MidiCntrState& l) { return std::make_unique<LibClass>(l); },
         [](juce::Component& c) { dynamic_cast<LibClass&>(c).handleLoadChoice(LibClass::fromLibraryFile); },
         [](juce::Component& c) -> FileMan& { return dynamic_cast<LibClass&>(c).getFileMan(); }},
        {"preset bank page, SAVE a preset",
         [](VantleAudioProcessor& p, MidiCntrState& l) { return std::make_unique<Plugin_Bank>(p, l); },
         [](juce::Component& c)
         { dynamic_cast<Plugin_Bank&>(c).handleSaveChoice(Plugin_Bank::savePresetFile); },
         [](juce::Component& c) -> FileMan& { return dynamic_cast<Plugin_Bank&>(c).getFileMan(); }},
    };
    // Counts .fxp files anywhere under the settings folder, before and after each case.
    const auto presetFiles = [&settings]
    { return settings.findChildFiles(juce::File::findFiles, true, "*.fxp"); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto before = presetFiles().size();
        std::unique_ptr<juce::Component> page = c.make(*processor, link());
        showInWindow(*page);
        c.openDialog(*page);
        // The page's runner must be the overlay kind, or the case stops here.
        auto* runner = dynamic_cast<OverlayFileDialogRunner*>(c.fileMan(*page).getDialogRunner());
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(runner->getOpenDialog(), nullptr);
        juce::Component::SafePointer<FileDialogOverlay> shown(runner->getOpenDialog());
        EXPECT_EQ(shown->getParentComponent(), page.get());
        // The dialog lies over the whole page, as it does over the test host.
        EXPECT_EQ(shown->getBounds(), page->getLocalBounds());
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_TRUE(pumpUntil([&shown] { return shown != nullptr && shown->hasKeyboardFocus(true); }, 2000));

        // A name is filled in, as if the user were about to confirm, when the host closes the page.
        shown->getBrowser().setRoot(settings);
        shown->getBrowser().setFileName("closing.fxp");
        // Closing the page deletes its dialog while a name is still filled in.
        page.reset();
        EXPECT_EQ(shown, nullptr);
        EXPECT_EQ(window->content().getNumChildComponents(), 0);
        // An Enter after closing must reach no dialog, so no preset is written.
        window->key(juce::KeyPress(juce::KeyPress::returnKey));
        pumpMessages(30);
        EXPECT_EQ(presetFiles().size(), before);
        EXPECT_FALSE(settings.getChildFile("closing.fxp").exists());
        // Drops the window after each case, before the next page is shown.
        window.reset();
    }
}
} // namespace
} // namespace vantle::test
