/*
 * Builds and drives the editor's main panel: a top bar, program display, library button, a page
 * scroller with its resize corner, and two layers of parameter sections placed on a wide strip
 * shown one page at a time. showPage sets the sections whose strip slot fits the panel width
 * relative to the chosen page's left edge and parks the rest off to the side; setScale and resized
 * call it again. A section that broadcasts a change is lifted: centred, rescaled, with four dim
 * boxes around it whose own broadcast sets it down. refreshAll and showValue push edit-program
 * bytes into the sections, and when change marks are on, sections and page buttons are marked
 * where the edit record differs from the stored bank slot.
 */
#include "editor/EditorPanel.h"

#include "editor/EditorLink.h"
#include "editor/EditorSizing.h"
#include "files/SettingsFiles.h"
#include "model/ParDes.h"

#include <algorithm>

namespace
{
namespace Top = PanelLayout::Top;
namespace Type = SectionLayouts::Type;

const juce::Colour topAreaColour{0xFF141414};
const juce::Colour dimColour{0x77000000};
// The category byte of the edit record, read for the program display.
constexpr int categoryOffset = 426;
constexpr int lastRefreshedOffset = 429; // 0..429 and 512..941

// The page a strip section belongs to: the one whose left edge is the nearest at or before the
// section's own, so a page button is marked for every section it scrolls to first. 0: none.
constexpr int homePageOf(int type) noexcept
{
    // Types outside the strip have no home page; the A/B-mode section gets 0.
    if (type < 0 || type >= PanelLayout::numStripTypes)
        return 0;
    // edge starts below any page edge, so the largest edge at or before the section's x wins; if
    // pages 3 and 4 started at x 1000 and 1400, a section at x 1200 would get page 3.
    int page = 0, edge = -1;
    for (int p = 1; p <= PanelLayout::numPages; ++p)
    {
        const int e = PanelLayout::pageLeftEdge(p);
        if (e <= PanelLayout::strip[static_cast<size_t>(type)].x && e > edge)
        {
            page = p;
            edge = e;
        }
    }
    return page;
}
static_assert(homePageOf(Type::vca) == 3 && homePageOf(Type::distortion) == 4 &&
              homePageOf(Type::envelope4) == 9 && homePageOf(Type::sliders) == 11 &&
              homePageOf(Type::abMode) == 0);

// The user area of the display showing the component; the primary display when it is not showing,
// and a fixed 1920x1080 area when neither is known.
juce::Rectangle<int> monitorAreaOf(const juce::Component& c)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = c.isShowing() ? displays.getDisplayForRect(c.getScreenBounds()) : nullptr;
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>(0, 0, 1920, 1080);
}
} // namespace

EditorPanel::EditorPanel(LinkRoles linkToUse, EditorSession& sessionToUse, CableListener* editEntry)
    : link(linkToUse), session(sessionToUse)
{
    setOpaque(true);

    // Scroller positions run 0..count - 1 and index AppBar::pageButtons in changeListenerCallback.
    pageScroller.setMaxValue(static_cast<int>(AppBar::pageButtons.size()) - 1);
    pageScroller.addChangeListener(this);
    addAndMakeVisible(pageScroller);
    addAndMakeVisible(resizeCorner);

    topBar.addButtonListener(this);
    topBar.showChannel(EditorLink::midiChannel(link.options));
    addAndMakeVisible(topBar);
    libraryButton.setBounds(Top::libraryButton.x, Top::libraryButton.y, Top::libraryButton.w,
                            Top::libraryButton.h);
    addAndMakeVisible(libraryButton);
    programDisplay.setTopLeftPosition(Top::programDisplay.x, Top::programDisplay.y);
    addAndMakeVisible(programDisplay);

    // Layer A: types 0..19; layer B: the empty box under SLIDERS, then types 1..19. Each starts out of
    // sight; showPage places the ones in view.
    for (int type = 0; type < numSections; ++type)
    {
        sectionsA[static_cast<size_t>(type)] =
            std::make_unique<GroupClass>(link.parameters, editEntry, type, 0);
        sectionsB[static_cast<size_t>(type)] =
            std::make_unique<GroupClass>(link.parameters, editEntry, SectionLayouts::typeInLayer(type, 1), 1);
    }
    for (auto* row : {&sectionsA, &sectionsB})
    {
        for (auto& section : *row)
        {
            // Every section starts parked at hiddenX with a 1x1 size and listens for clicks, which
            // lift it.
            section->place(PanelLayout::hiddenX, 0, 1, 1);
            section->addChangeListener(this);
            addChildComponent(*section);
        }
    }

    showChanges = vantle::settings::loadShowChanges();
    showPage(1);
    // The A/B-mode section stays at scale 1 in its compact form; setScale skips it and a lift
    // enlarges it instead of rescaling it.
    auto& abMode = *sectionsA[Type::abMode];
    abMode.setScale(1.0f);
    abMode.setVisible(true);
    abMode.setShown(true);
    abMode.setCompactForm();

    // The transparent placeholder keeps a lifted section's spot in the strip; the dim boxes listen
    // so that a broadcast from one sets the section down.
    placeholder = std::make_unique<GroupImg>(juce::Colours::transparentBlack);
    flashOverlay = std::make_unique<GroupImg>(dimColour);
    flashOverlay->setInterceptsMouseClicks(false, false); // a brief highlight, never in the way
    for (auto& dim : dims)
    {
        dim = std::make_unique<GroupImg>(dimColour);
        dim->addChangeListener(this);
    }
    for (auto* overlay :
         {placeholder.get(), flashOverlay.get(), dims[0].get(), dims[1].get(), dims[2].get(), dims[3].get()})
    {
        addChildComponent(*overlay);
        overlay->park();
    }
}

EditorPanel::~EditorPanel()
{
    // Animations are stopped without moving anything to its end before the listeners are removed.
    animator.cancelAllAnimations(false);
    for (auto* row : {&sectionsA, &sectionsB})
        for (auto& section : *row)
            section->removeChangeListener(this);
    pageScroller.removeChangeListener(this);
    topBar.removeButtonListener(this);
}

// Out-of-range types give nullptr; any layer other than 0 means layer B.
GroupClass* EditorPanel::sectionFor(int layer, int type) const noexcept
{
    if (type < 0 || type >= numSections)
        return nullptr;
    return (layer == 0 ? sectionsA : sectionsB)[static_cast<size_t>(type)].get();
}

GroupClass* EditorPanel::getSection(int layer, int type) const noexcept
{
    // Layer B keeps its empty box in slot 0, so that type is looked up there.
    if (layer == 1 && type == Type::empty)
        return sectionsB[0].get();
    return sectionFor(layer, type);
}

bool EditorPanel::isAnimating() const
{
    return animator.isAnimating();
}

void EditorPanel::finishAnimations()
{
    // Passing true moves an animated section straight to its end bounds before the flash is
    // parked.
    animator.cancelAllAnimations(true);
    flashOverlay->park();
}

// ---- pages and scale

void EditorPanel::showPage(int page)
{
    // Pages without a left edge change nothing; buttonChanged relies on this to ignore buttons
    // that are not pages.
    const int anchor = PanelLayout::pageLeftEdge(page);
    if (anchor < 0)
        return;
    currentPage = page;
    // The strip's scale is taken from the first layer-A section.
    const float s = sectionsA[0]->getScale();
    for (int type = 0; type < PanelLayout::numStripTypes; ++type)
    {
        const auto& slot = PanelLayout::strip[static_cast<size_t>(type)];
        const bool inView = PanelLayout::shownOnPage(type, page, s, getWidth());
        for (auto* section :
             {sectionsA[static_cast<size_t>(type)].get(), sectionsB[static_cast<size_t>(type)].get()})
        {
            // A lifted section keeps its lifted place and scale until it is set down.
            if (section == zoomedSection)
                continue;
            // Both layers share a slot's x and size; only the row differs.
            const int y = section->getLayer() == 0 ? slot.yA : slot.yB;
            if (inView)
            {
                section->setScale(s);
                section->place(slot.x - anchor, y, slot.w, slot.h);
                section->setVisible(true);
                section->setShown(true);
            }
            else
            {
                // Sections out of view are parked at hiddenX but keep their slot size.
                section->setVisible(false);
                section->setShown(false);
                section->place(PanelLayout::hiddenX, y, slot.w, slot.h);
            }
        }
    }
    // Sections just made visible would otherwise cover the scroller and resize corner.
    keepBottomWidgetsOnTop();
}

void EditorPanel::setScale(float newScale)
{
    // A lifted section is set down first; unzoom itself calls back here with zoomed already
    // cleared.
    if (zoomed)
        unzoom();
    // A zero or negative scale falls back to 1.0, and the scale is stored in the session geometry.
    scale = newScale > 0.0f ? newScale : 1.0f;
    auto geometry = session.getGeometry();
    geometry.panelScale = scale;
    session.setGeometry(geometry);
    // Covers types 0..numSections - 2 on both layers, skipping the A/B-mode section.
    for (int type = 0; type < numSections - 1; ++type)
    {
        if (type == Type::abMode)
            continue;
        sectionsA[static_cast<size_t>(type)]->setScale(scale);
        sectionsB[static_cast<size_t>(type)]->setScale(scale);
    }
    sectionsA[Type::abMode]->setCompactForm();
    // Places the current page again at the new scale.
    showPage(currentPage);
}

void EditorPanel::keepBottomWidgetsOnTop()
{
    pageScroller.toFront(false);
    resizeCorner.toFront(false);
}

// ---- lifting a section

void EditorPanel::zoomSection(GroupClass* section)
{
    // Ignored for null, while a section is already lifted, and while an animation runs.
    if (section == nullptr || zoomed || animator.isAnimating())
        return;
    zoomed = true;
    zoomedSection = section;
    placeholder->setBounds(section->getBounds());
    placeholder->setVisible(true);

    if (section->getType() == Type::abMode)
    {
        section->setEnlargedForm();
    }
    else
    {
        // The monitor's area is stored in the session and its width chooses the lifted scale.
        const auto monitor = monitorAreaOf(*this);
        auto geometry = session.getGeometry();
        geometry.monitorArea = {monitor.getX(), monitor.getY(), monitor.getWidth(), monitor.getHeight()};
        session.setGeometry(geometry);
        section->setScale(PanelLayout::liftedScale(monitor.getWidth()));
    }

    // The size is read after rescaling; e.g. a 1200x700 panel and an 800x500 section give left
    // 200, top 100, and dim boxes (0,0,200,700), (1000,0,200,700), (200,0,800,100) and
    // (200,600,800,100). A section larger than the panel is placed at 0.
    const int W = section->getWidth(), H = section->getHeight();
    const int PW = getWidth(), PH = getHeight();
    const int left = juce::jmax(0, (PW - W) / 2);
    const int top = juce::jmax(0, (PH - H) / 2);
    const juce::Rectangle<int> dimAreas[] = {{0, 0, left, PH},
                                             {left + W, 0, PW - W - left, PH},
                                             {left, 0, W, top},
                                             {left, top + H, W, PH - top - H}};
    for (size_t i = 0; i < dims.size(); ++i)
    {
        dims[i]->setBounds(dimAreas[i]);
        dims[i]->setVisible(true);
        // The dims are raised above the strip, and the section and flash are then kept always on
        // top above them.
        dims[i]->toFront(false);
    }
    section->setVisible(true);
    section->setShown(true);
    section->setAlwaysOnTop(true);
    section->toFront(false);
    flashOverlay->flash({left, top, W, H}, flashMs);
    flashOverlay->setAlwaysOnTop(true);
    // The section moves from its strip spot to the centre over liftMs; while that runs, no other
    // lift or set-down happens.
    animator.animateComponent(section, {left, top, W, H}, 1.0f, liftMs, false, 1.0, 1.0);
}

void EditorPanel::unzoom()
{
    // A dim clicked during the lift animation does nothing.
    if (animator.isAnimating())
        return;
    zoomed = false;
    placeholder->park();
    for (auto& dim : dims)
        dim->park();
    flashOverlay->park();
    if (zoomedSection != nullptr)
        zoomedSection->setAlwaysOnTop(false);
    zoomedSection = nullptr;
    // zoomedSection is cleared first, so the following showPage places the formerly lifted section
    // back in the strip.
    setScale(EditorSizing::unzoomScale(static_cast<float>(session.getGeometry().panelScale)));
}

// ---- values

void EditorPanel::refreshAll()
{
    const auto record = link.programs.getEditProgram();
    // The marks are compared once at the end, not per value shown.
    haveStoredRecord = false;
    readEditRecord(record);
    programScratch.setCurrent(record);
    const auto* bytes = static_cast<const juce::uint8*>(record.getData());
    const auto size = static_cast<int>(record.getSize());
    // A record too short to hold the category shows category 0.
    const int category = size > categoryOffset ? bytes[categoryOffset] : 0;
    programDisplay.show(EditorLink::currentBank(link.programs), EditorLink::currentProgram(link.programs),
                        category, programScratch.getCurrentName(), ParDes::categoryName(category),
                        programScratch.getCurrentLayerTag(), programScratch.getCurrentArpTag());

    // Offsets past the record's end show 0, so a short record clears the rest of the values.
    auto byteAt = [&](int offset) { return offset < size ? static_cast<int>(bytes[offset]) : 0; };
    for (int offset = 0; offset <= lastRefreshedOffset; ++offset)
        showValue(offset, byteAt(offset), true);
    for (int offset = ParameterTable::layerBOffset;
         offset <= ParameterTable::layerBOffset + lastRefreshedOffset; ++offset)
        showValue(offset, byteAt(offset), true);
    // Loads the stored record and marks every section and page once, now that all values are
    // shown.
    refreshChanges();
}

void EditorPanel::showValue(int offset, int value, bool force)
{
    // Offsets outside the record are ignored.
    if (offset < 0 || offset >= ParameterTable::numRecordParams)
        return;
    // The edit record follows every shown value, clamped into 0..255, so later marks compare the
    // latest bytes.
    editRecord[static_cast<size_t>(offset)] = static_cast<juce::uint8>(juce::jlimit(0, 255, value));
    const int layer = offset < ParameterTable::layerBOffset ? 0 : 1;
    // If layerBOffset were 512, offset 600 would be layer B offset 88.
    const int layerOffset = offset - layer * ParameterTable::layerBOffset;
    const int group = link.parameters.getParameterTable().getParamGroup(layerOffset);
    // Group 0 and groups without a section show nothing.
    if (group <= 0 || group >= numSections)
        return;
    if (auto* section = sectionFor(layer, group))
    {
        section->showValue(layerOffset, value, force);
        // Per-value marks run only once refreshChanges has loaded a stored record; page buttons
        // are redone only when the section turns from changed to unchanged or back.
        if (showChanges && haveStoredRecord)
        {
            const int before = section->getNumChanged();
            markSection(*section);
            if ((before > 0) != (section->getNumChanged() > 0))
                markPages();
        }
    }
}

// ---- changed marks

void EditorPanel::setShowChanges(bool on)
{
    // Setting the same value again does nothing; a new value is saved to the settings.
    if (on == showChanges)
        return;
    showChanges = on;
    vantle::settings::saveShowChanges(on);
    refreshChanges();
}

void EditorPanel::readEditRecord(const juce::MemoryBlock& record)
{
    // Zeroed first, so bytes beyond a short record read 0.
    editRecord.fill(0);
    std::copy_n(static_cast<const juce::uint8*>(record.getData()),
                std::min(record.getSize(), editRecord.size()), editRecord.begin());
}

void EditorPanel::refreshChanges()
{
    haveStoredRecord = false;
    // A comparison needs a selected bank and program and a stored slot at least a full record
    // long; otherwise haveStoredRecord stays false and every section gets null records.
    if (showChanges && link.programs.getCurrentBank() >= 0 && link.programs.getCurrentProgram() >= 0)
    {
        const auto stored =
            link.programs.getBankSlot(link.programs.getCurrentBank(), link.programs.getCurrentProgram());
        if (stored.getSize() >= storedRecord.size())
        {
            std::copy_n(static_cast<const juce::uint8*>(stored.getData()), storedRecord.size(),
                        storedRecord.begin());
            // The edit record is read again so the marks compare the current edit program, not
            // values left from earlier calls.
            readEditRecord(link.programs.getEditProgram());
            haveStoredRecord = true;
        }
    }
    for (auto* row : {&sectionsA, &sectionsB})
        for (auto& section : *row)
            markSection(*section);
    markPages();
}

void EditorPanel::followLinkEvent(const LinkEvent& event)
{
    if (!showChanges)
        return;
    using Kind = LinkEvent::Kind;
    switch (event.kind)
    {
    // Progress and verified writes matter only when they concern the current slot; bank changes
    // and finished receives can touch any slot.
    case Kind::bankReceiveProgress:
    case Kind::writeVerified:
        if (event.bank == link.programs.getCurrentBank() &&
            event.program == link.programs.getCurrentProgram())
            refreshChanges();
        break;
    case Kind::bankChanged:
    case Kind::bankReceiveDone:
        refreshChanges();
        break;
    default:
        break;
    }
}

void EditorPanel::markSection(GroupClass& section)
{
    const bool compare = showChanges && haveStoredRecord;
    section.markChanges(compare ? editRecord.data() : nullptr, compare ? storedRecord.data() : nullptr);
}

void EditorPanel::markPages()
{
    // Index 0 collects sections without a home page and is never shown; pages 1..numPages each get
    // a mark when any section there, on either layer, has changes.
    std::array<bool, PanelLayout::numPages + 1> marked{};
    for (int type = 0; type < PanelLayout::numStripTypes; ++type)
        for (auto* row : {&sectionsA, &sectionsB})
            if ((*row)[static_cast<size_t>(type)]->getNumChanged() > 0)
                marked[static_cast<size_t>(homePageOf(type))] = true;
    for (int page = 1; page <= PanelLayout::numPages; ++page)
        topBar.setPageMarked(page, marked[static_cast<size_t>(page)]);
}

void EditorPanel::showSliderValues()
{
    // Slider values and latches go to layer A's sliders section only.
    sectionsA[Type::sliders]->showSliderValues();
}

void EditorPanel::showLatch(int latchNumber)
{
    sectionsA[Type::sliders]->showLatch(latchNumber);
}

// ---- notifications

void EditorPanel::buttonChanged(StsBut* button)
{
    // Buttons whose id is not a page are ignored.
    if (button != nullptr && PanelLayout::pageLeftEdge(button->getButtonId()) >= 0)
        showPage(button->getButtonId());
}

void EditorPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &pageScroller)
    {
        // The scroller's value is clamped into the button indices before the page is looked up.
        const auto position = static_cast<size_t>(
            juce::jlimit(0, static_cast<int>(AppBar::pageButtons.size()) - 1, pageScroller.getValue()));
        showPage(AppBar::pageButtons[position].id);
        return;
    }
    // A dim box broadcasting sets the lifted section down.
    for (auto& dim : dims)
    {
        if (source == dim.get())
        {
            unzoom();
            return;
        }
    }
    // Any other section that broadcasts is lifted.
    if (auto* section = dynamic_cast<GroupClass*>(source))
        zoomSection(section);
}

// ---- painting and layout

void EditorPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(topAreaColour);
    g.fillRect(0, 0, getWidth(), PanelLayout::topAreaHeight);
    // The wordmark and the badge at the right of the top area.
    const float badgeX = static_cast<float>(getWidth() - 64 - 8);
    pictures->drawPicture(g, vantle::PictureId::topAreaBadge, badgeX, 4.0f);
    pictures->drawPicture(g, vantle::PictureId::topAreaWordmark, badgeX - 200.0f - 8.0f, 4.0f);
}

void EditorPanel::resized()
{
    // The top bar runs from topBarX to the right edge, never narrower than 0.
    topBar.setBounds(Top::topBarX, 0, juce::jmax(0, getWidth() - Top::topBarX), PanelLayout::topAreaHeight);
    // A wider or narrower panel shows more or fewer sections of the page.
    if (!zoomed)
        showPage(currentPage);
    // A panel too short for the scroller hides it and the resize corner.
    if (getHeight() < Top::minHeightForScroller)
    {
        pageScroller.setVisible(false);
        resizeCorner.setVisible(false);
        return;
    }
    pageScroller.setBounds(0, getHeight() - Top::scrollerHeight, juce::jmax(0, getWidth() - Top::cornerWidth),
                           Top::scrollerHeight);
    resizeCorner.setBounds(getWidth() - Top::cornerWidth, getHeight() - Top::scrollerHeight, Top::cornerWidth,
                           Top::scrollerHeight);
    resizeCorner.setStartHeight(getHeight());
    pageScroller.setVisible(true);
    resizeCorner.setVisible(true);
    // The scroller and corner are raised again above any sections showPage just made visible.
    keepBottomWidgetsOnTop();
}
