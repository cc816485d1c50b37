#pragma once

#include "files/FileDialogRunner.h"
#include "files/ProgramLibrary.h"
#include "files/SettingsFiles.h"
#include "files/ui/LibraryMenus.h"
#include "plugin/PluginProcessor.h"
#include "support/MenuChoice.h"
#include "widgets/keyboard/KeyboardHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace vantle::test
{
// Answers every file dialog at once with a prepared choice (nothing = cancelled) and counts the dialogs.
class ScriptedDialogs : public FileDialogRunner
{
public:
    std::optional<juce::File> answer;
    int opens = 0, saves = 0;

    void open(const Request&, Done done) override
    {
        ++opens;
        done(answer);
    }
    void save(const Request&, Done done) override
    {
        ++saves;
        done(answer);
    }
};

// A record with a recognisable body, a name and a category.
inline juce::MemoryBlock libraryRecord(int seed, const juce::String& name, int category)
{
    juce::MemoryBlock record(1024, true);
    auto* bytes = static_cast<juce::uint8*>(record.getData());
    for (int i = 0; i < 400; ++i)
        bytes[i] = static_cast<juce::uint8>((seed * 37 + i * 3) & 0x7F);
    bytes[400] = static_cast<juce::uint8>(seed & 0x7F);
    bytes[401] = static_cast<juce::uint8>((seed >> 7) & 0x7F);
    ProgramLibrary::writeName(record, name);
    bytes[ProgramLibrary::categoryOffset] = static_cast<juce::uint8>(category);
    return record;
}

inline int categoryOf(const juce::MemoryBlock& record)
{
    return static_cast<const juce::uint8*>(record.getData())[ProgramLibrary::categoryOffset];
}

// A processor (its link reads and writes the test's own settings folder) and a window for the pages.
class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vantle::settings::getLibraryFile().deleteFile();
        processor = std::make_unique<VantleAudioProcessor>();
    }
    void TearDown() override
    {
        libraryMenuChooser() = nullptr;
        window.reset();
        processor.reset();
        vantle::settings::getLibraryFile().deleteFile();
    }

    MidiCntrState& link() { return processor->getLink(); }

    // The scripted dialogs of a page's FileMan.
    template <typename Page> ScriptedDialogs& scriptDialogs(Page& page)
    {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        auto& ref = *dialogs;
        page.getFileMan().setDialogRunner(std::move(dialogs));
        return ref;
    }

    TestWindow& showInWindow(juce::Component& c)
    {
        window = std::make_unique<TestWindow>(c.getWidth() + 40, c.getHeight() + 40);
        window->add(c);
        c.setTopLeftPosition(20, 20);
        return *window;
    }

    // Clicks the centre of a component through the window.
    void click(juce::Component& c) { window->click(c, c.getWidth() / 2, c.getHeight() / 2); }

    juce::File tempFile(const juce::String& name) const
    {
        return vantle::settings::getAppDataFolder().getChildFile(name);
    }

    std::unique_ptr<VantleAudioProcessor> processor;
    std::unique_ptr<TestWindow> window;
};
} // namespace vantle::test
