#pragma once

#include "editor/GroupClass.h"
#include "editor/GroupImg.h"
#include "editor/PanelLayout.h"
#include "midi/EditorSession.h"
#include "midi/LinkEvent.h"
#include "midi/LinkRoles.h"
#include "model/Bank_Program.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/CorButton.h"
#include "widgets/controls/HorScrollClass.h"
#include "widgets/status/AppBar.h"
#include "widgets/status/AppSetBarBut.h"
#include "widgets/status/LCD_Comp.h"
#include "widgets/status/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The section panel: both layers of the edit program as a long strip of sections (layer A above, layer B
// below) under a 54-pixel top area with the library button, the program display, the top bar and the
// compact AB MODE section. Pages scroll the strip, one scale zooms it, and a single section can be lifted
// to the middle at a larger size while the rest is dimmed.
//
// Values reach it only through showValue and refreshAll (from the editor events): a control shows a value
// when it comes back from the link, never at the moment the user moves it.
class EditorPanel : public juce::Component,
                    public juce::ChangeListener,
                    public stsbutChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int numSections = PanelLayout::numSectionsPerLayer;
    static constexpr int flashMs = 200;
    static constexpr int liftMs = 200;

    // editEntry is the processor's edit entry (the controls' owner).
    EditorPanel(LinkRoles link, EditorSession& session, CableListener* editEntry);
    ~EditorPanel() override;

    // Scrolls the strip so that the page's section is at the left edge (pages 1..11).
    void showPage(int page);
    int getCurrentPage() const noexcept { return currentPage; }

    void setScale(float newScale);
    float getScale() const noexcept { return scale; }

    void zoomSection(GroupClass* section);
    void unzoom();
    bool isZoomed() const noexcept { return zoomed; }
    GroupClass* getZoomedSection() const noexcept { return zoomedSection; }
    bool isAnimating() const;
    // Ends a running lift at once, at its final place, without the flash.
    void finishAnimations();

    // Every control and the program display from the edit program.
    void refreshAll();
    // A record offset 0..1023 (512..1023: layer B) with its value; with force an equal value is redrawn.
    void showValue(int offset, int value, bool force);

    // "Show Changes": while on, every control whose value differs from the stored version of the
    // current program (its slot in the bank mirror) carries a mark, and so do the page buttons of the
    // pages that hold one. The choice is remembered in the plug-in's options for the next editor.
    void setShowChanges(bool on);
    bool isShowingChanges() const noexcept { return showChanges; }
    // Compares the whole edit program with the stored one again (the mirror or the current slot moved).
    void refreshChanges();
    // Events that change the stored program under the panel (receives and writes into the mirror).
    void followLinkEvent(const LinkEvent& event);

    // The SLIDERS section's performance values.
    void showSliderValues();
    void showLatch(int latchNumber);

    GroupClass* getSection(int layer, int type) const noexcept;
    AppBar& getTopBar() noexcept { return topBar; }
    LCD_Comp& getProgramDisplay() noexcept { return programDisplay; }
    AppSetBarBut& getLibraryButton() noexcept { return libraryButton; }
    HorScrollClass& getPageScroller() noexcept { return pageScroller; }
    CorButton& getResizeCorner() noexcept { return resizeCorner; }
    GroupImg& getDimOverlay(int index) const noexcept { return *dims[static_cast<size_t>(index)]; }
    GroupImg& getFlash() const noexcept { return *flashOverlay; }
    GroupImg& getPlaceholder() const noexcept { return *placeholder; }

    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    LinkRoles link;
    EditorSession& session;
    juce::SharedResourcePointer<StsResor> pictures;

    HorScrollClass pageScroller;
    CorButton resizeCorner;
    AppBar topBar;
    AppSetBarBut libraryButton;
    LCD_Comp programDisplay;
    std::array<std::unique_ptr<GroupClass>, numSections> sectionsA, sectionsB;
    std::unique_ptr<GroupImg> placeholder, flashOverlay;
    std::array<std::unique_ptr<GroupImg>, 4> dims;
    juce::ComponentAnimator animator;

    float scale = 1.0f;
    int currentPage = 1;
    bool zoomed = false;
    GroupClass* zoomedSection = nullptr;
    Bank_Program programScratch{"edit"}; // derives the program display's texts from the record

    // The two records the changed marks come from; the edit copy follows every shown value, so an edit
    // costs one byte compare per control of its section, not a copy of the program.
    bool showChanges = false;
    bool haveStoredRecord = false;
    std::array<juce::uint8, ParameterTable::numRecordParams> editRecord{}, storedRecord{};

    GroupClass* sectionFor(int layer, int type) const noexcept;
    void keepBottomWidgetsOnTop();
    void readEditRecord(const juce::MemoryBlock& record);
    void markSection(GroupClass& section);
    void markPages();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditorPanel)
};
