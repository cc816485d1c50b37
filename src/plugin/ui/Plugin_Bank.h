#pragma once

#include "files/FileMan.h"
#include "files/ui/LibBut.h"
#include "files/ui/PresetBankPage.h"
#include "files/ui/TextInputCont.h"
#include "midi/NoUndo.h"
#include "plugin/ui/Plugin_File.h"
#include "plugin/ui/TextSetCurCont.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class ProgramAccess;

// The "PRESET BANK" page of the library manager: the plug-in's 99 presets, loaded from and saved to FX
// preset (.fxp) and preset bank (.fxb) files (the processor's state chunks), program bank files and the
// mirrored banks; renamed with a category; the edit program stored into a slot. Selecting a row makes the
// preset the edit program at once. The page talks to the processor only through its host-facing operations
// and reads and writes the presets through the link's programs.
class Plugin_Bank : public PresetBankPage,
                    private stsbutIdListener,
                    private textmsgListener,
                    private PlugFileListener,
                    private textSetCurListener
{
public:
    static constexpr int loadCode = 1211;
    static constexpr int saveCode = 1209;
    static constexpr int applyCode = 1206;
    static constexpr int renameCode = 1203;
    static constexpr int setCurrentCode = 1316;
    static constexpr int doneCode = 1201;

    // LOAD menu ids.
    static constexpr int loadPresetFile = 11;
    static constexpr int loadPresetBankFile = 10;
    static constexpr int loadProgramBankFile = 14;
    static constexpr int loadFromMirroredBank = 100;
    // SAVE menu ids.
    static constexpr int savePresetFile = 21;
    static constexpr int savePresetBankFile = 20;

    static constexpr int renameQuestion = 1280;
    static constexpr int defaultWidth = 500;
    static constexpr int defaultHeight = 600;

    // The user's loads and preset changes become steps of `undo`.
    Plugin_Bank(juce::AudioProcessor& processor, ProgramAccess& programs,
                UndoControl& undo = NoUndo::instance());
    // Makes this page for a library window, for the processor whose programs it manages.
    static std::function<std::unique_ptr<PresetBankPage>(UndoControl&)>
    makerFor(juce::AudioProcessor& processor, ProgramAccess& programs);
    ~Plugin_Bank() override;

    juce::PopupMenu buildLoadMenu() const;
    juce::PopupMenu buildSaveMenu() const;
    void handleLoadChoice(int id);
    void handleSaveChoice(int id);

    // Shows the processor's current preset as selected without applying it again (so unsaved edits of the
    // edit program survive opening the page).
    void selectCurrentPreset() override;
    void openStorePanel();
    void askRename();

    Plugin_File& getPresetList() noexcept { return presetList; }
    LibBut& getButton(int code) const override;
    TextInputCont* getRenamePanel() const noexcept { return renamePanel.get(); }
    TextSetCurCont* getStorePanel() const noexcept { return storePanel.get(); }
    FileMan& getFileMan() noexcept { return fileMan; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked(int buttonId) override;
    void textMessageAnswered(int button, int dialogCode) override;
    void presetSelected(Plugin_File* list) override;
    void storeConfirmed(int slot) override;
    void storeCancelled() override;

    void updateButtons();
    juce::String currentPresetName() const;
    bool writeChosenFile(const juce::MemoryBlock& bytes);
    void loadPresetChunk(bool single);
    void loadProgramBank();
    // The presets were replaced: the list shows them and the processor's current one.
    void presetsChanged();

    juce::AudioProcessor& processor;
    ProgramAccess& link;
    UndoControl& undo;
    FileMan fileMan;
    Plugin_File presetList;
    std::vector<std::unique_ptr<LibBut>> buttons;
    std::unique_ptr<TextInputCont> renamePanel;
    std::unique_ptr<TextSetCurCont> storePanel;
    int renameSlot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_Bank)
};
