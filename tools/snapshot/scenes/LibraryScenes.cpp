// Scenes of the library manager: the preset bank page, the library with a few hundred programs (unfiltered,
// filtered by a category, searched), each question of the overlay and the store panel. Each scene builds
// its own link (no ports, the settings of the HOME it runs with) and a small processor that answers the
// pages' host calls with the link's "Program Bank", as the plug-in's processor does.

#include "SceneRegistry.h"

#include "files/ProgramLibrary.h"
#include "files/ui/LibClass.h"
#include "files/ui/Lib_Manager_Comp.h"
#include "midi/EditorSession.h"
#include "midi/MidiCntrState.h"
#include "plugin/ui/Plugin_Bank.h"

namespace
{
// Audio, editor and state calls do nothing. Only the program calls act, by forwarding to the link,
// which is what the bank page reaches through the host interface.
class SceneProcessor : public juce::AudioProcessor
{
public:
    explicit SceneProcessor(MidiCntrState& linkToUse) : link(linkToUse) {}

    const juce::String getName() const override { return "scene"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // A fixed count of 99 programs, whatever the link holds.
    int getNumPrograms() override { return 99; }
    int getCurrentProgram() override { return link.getPluginProgramIndex(); }
    // Stores the index in the link first and then loads, so the load uses the new index.
    void setCurrentProgram(int index) override
    {
        link.setPluginProgramIndex(index);
        link.loadPluginProgram();
    }
    // Names come from the link's bank slots; renaming through the host is ignored.
    const juce::String getProgramName(int index) override { return link.getProgramBankSlotName(index); }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

private:
    MidiCntrState& link;
};

// A few hundred programs with plausible names across the categories.
juce::MemoryBlock realisticLibrary(int count)
{
    const char* words[] = {"Warm",  "Glass", "Dark",   "Analog", "Soft",  "Wide",  "Deep",  "Bright",
                           "Pad",   "Bass",  "Lead",   "Brass",  "Keys",  "Sweep", "Pluck", "Choir",
                           "Drone", "Bells", "String", "Organ",  "Swell", "Growl", "Glide", "Motion"};
    juce::MemoryBlock records;
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryBlock record(1024, true);
        auto* bytes = static_cast<juce::uint8*>(record.getData());
        for (int b = 0; b < 400; ++b)
            bytes[b] = static_cast<juce::uint8>((i * 11 + b * 5) & 0x7F);
        const juce::String name =
            juce::String(words[i % 8]) + " " + words[8 + (i * 7) % 16] + " " + juce::String(i % 97 + 1);
        ProgramLibrary::writeName(record, name);
        bytes[ProgramLibrary::categoryOffset] = static_cast<juce::uint8>((i * 5) % 26);
        records.append(record.getData(), record.getSize());
    }
    return records;
}

class ManagerScene : public juce::Component
{
public:
    // Creation order follows the references: the processor holds the link, and the current program
    // is set before the manager and its Plugin_Bank page are built.
    explicit ManagerScene(float scale)
    {
        link = std::make_unique<MidiCntrState>();
        processor = std::make_unique<SceneProcessor>(*link);
        processor->setCurrentProgram(4);
        manager = std::make_unique<Lib_Manager_Comp>(*link, *link, session,
                                                     std::make_unique<Plugin_Bank>(*processor, *link));
        // The manager is laid out at 1000 x 620 design pixels and zoomed by transform. The scene
        // takes the rounded scaled size, so 1.25 gives 1250 x 775.
        manager->setSize(1000, 620);
        manager->setTransform(juce::AffineTransform::scale(scale));
        addAndMakeVisible(*manager);
        setSize(juce::roundToInt(1000.0f * scale), juce::roundToInt(620.0f * scale));
    }
    ~ManagerScene() override
    {
        // The scene's library is never written as the default library.
        if (auto* library = manager->getLibraryPage())
            library->getLibrary().clear();
        // The manager, which refers to the processor and link, is destroyed before them.
        manager.reset();
        processor.reset();
        link.reset();
    }

    Lib_Manager_Comp& getManager() { return *manager; }
    // A reference dynamic_cast, so it throws std::bad_cast if the preset bank page is not a
    // Plugin_Bank.
    Plugin_Bank& getPresetBank() { return dynamic_cast<Plugin_Bank&>(*manager->getPresetBankPage()); }

    // Switches to the library page, imports `programs` generated records at 0 and takes them with
    // false. It then tells the list the library changed so it rebuilds its rows.
    LibClass& showLibrary(int programs)
    {
        manager->showLibrary();
        auto& library = *manager->getLibraryPage();
        library.getLibrary().importRecords(realisticLibrary(programs), 0);
        library.getLibrary().takeImport(false);
        library.getList().libraryChanged();
        return library;
    }

    MidiCntrState& getLink() { return *link; }

private:
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<SceneProcessor> processor;
    std::unique_ptr<Lib_Manager_Comp> manager;
};

// The library page with its overlay asking one question (dialog code), after a row was selected.
std::unique_ptr<juce::Component> questionScene(float scale, int question)
{
    auto scene = std::make_unique<ManagerScene>(scale);
    // 240 programs with row 3 selected before the action that opens the overlay.
    auto& library = scene->showLibrary(240);
    library.getList().selectRow(3);
    // Each question is reached by the same step a user takes: a load choice or a button click on
    // the library page.
    switch (question)
    {
    case LibClass::appendQuestion:
        library.handleLoadChoice(LibClass::fromMirroredBank);
        break;
    case LibClass::clearQuestion:
        library.getButton(LibClass::clearCode).triggerClick();
        break;
    case LibClass::deleteQuestion:
        library.getButton(LibClass::deleteCode).triggerClick();
        break;
    case LibClass::renameQuestion:
        library.getButton(LibClass::renameCode).triggerClick();
        break;
    case LibClass::addQuestion:
    // The exists message first adds the link's edit program under its own name, then clicks add
    // just as the plain add question does.
    case LibClass::alreadyExistsMessage:
        if (question == LibClass::alreadyExistsMessage)
            library.getLibrary().addRecord(scene->getLink().getEditProgram(),
                                           scene->getLink().getEditProgramName());
        library.getButton(LibClass::addCurrentCode).triggerClick();
        break;
    case LibClass::saveBeforeReplaceQuestion:
        library.handleLoadChoice(LibClass::fromMirroredBank);
        // After the load choice opens the overlay, its negative button is clicked, and the scene
        // shows whatever overlay that leaves open.
        library.getOverlay()->getButton(TextInputCont::negative).triggerClick();
        break;
    // Any other code leaves the page with only the selected row.
    default:
        break;
    }
    return scene;
}
} // namespace

SNAPSHOT_SCENE(library_preset_bank, "library manager on the preset bank page, preset 5 selected")
{
    return std::make_unique<ManagerScene>(scale);
}

SNAPSHOT_SCENE(library_programs, "library page with 320 programs, unfiltered, a row selected")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    scene->showLibrary(320).getList().selectRow(2);
    return scene;
}

SNAPSHOT_SCENE(library_filtered, "library page with 320 programs filtered by a category")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    auto& library = scene->showLibrary(320);
    // Clicks the sixth category button, filtering the 320 programs before a row is selected.
    library.getCategories().getButton(5).triggerClick();
    library.getList().selectRow(1);
    return scene;
}

SNAPSHOT_SCENE(library_search, "library page with 320 programs and the search \"pad\"")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    scene->showLibrary(320).findName("pad");
    return scene;
}

SNAPSHOT_SCENE(library_search_empty, "library page with the empty search field showing its hint")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    // No search is entered, so the search field stays empty.
    scene->showLibrary(40);
    return scene;
}

SNAPSHOT_SCENE(library_question_append, "library overlay: append programs?")
{
    return questionScene(scale, LibClass::appendQuestion);
}

SNAPSHOT_SCENE(library_question_save, "library overlay: save the current library before replacing it?")
{
    return questionScene(scale, LibClass::saveBeforeReplaceQuestion);
}

SNAPSHOT_SCENE(library_question_clear, "library overlay: save before clearing?")
{
    return questionScene(scale, LibClass::clearQuestion);
}

SNAPSHOT_SCENE(library_question_delete, "library overlay: delete the selected program?")
{
    return questionScene(scale, LibClass::deleteQuestion);
}

SNAPSHOT_SCENE(library_question_rename, "library overlay: rename with name field and category box")
{
    return questionScene(scale, LibClass::renameQuestion);
}

SNAPSHOT_SCENE(library_question_add, "library overlay: name and category of the current program to add")
{
    return questionScene(scale, LibClass::addQuestion);
}

SNAPSHOT_SCENE(library_question_exists, "library overlay: the current program is already in the library")
{
    return questionScene(scale, LibClass::alreadyExistsMessage);
}

SNAPSHOT_SCENE(library_preset_rename, "preset bank page: rename the current preset")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    // Opens the rename question on the preset bank page for the current preset.
    scene->getPresetBank().askRename();
    return scene;
}

SNAPSHOT_SCENE(library_store_panel, "preset bank page: the store panel with the Replace target")
{
    auto scene = std::make_unique<ManagerScene>(scale);
    auto& page = scene->getPresetBank();
    page.openStorePanel();
    // The store panel must be open before its target slot can be set.
    page.getStorePanel()->setTargetSlot(11);
    return scene;
}
