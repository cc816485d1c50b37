#include "editor/MainComp.h"

#include "editor/EditorLink.h"
#include "editor/EditorOverlay.h"
#include "editor/EditorSizing.h"
#include "editor/PanelLayout.h"
#include "editor/TopBarCommands.h"
#include "files/ui/Lib_Manager_Win.h"

namespace
{
using Kind = LinkEvent::Kind;

// The page a key command of the key play panel shows, or 0 for any other event.
int pageOf(const LinkEvent& event)
{
    return event.kind == Kind::keyCommand ? PanelLayout::pageForKeyCommand(event.code) : 0;
}

EditorLink::Bounds boundsOf(juce::Rectangle<int> r)
{
    return {r.getX(), r.getY(), r.getWidth(), r.getHeight()};
}
} // namespace

MainComp::MainComp(LinkRoles linkToUse, EditorSession& sessionToUse, CableListener* editEntry,
                   UndoControl& history, CompareControl& compareToUse)
    : link(linkToUse), session(sessionToUse), compare(compareToUse),
      undoCommands(history, [this](const juce::String& text) { showUndoStatus(text); })
{
    setOpaque(true);

    // 1. Listen to the link's events and key commands.
    link.events.addStateListener(static_cast<stateListener*>(this));
    link.events.addStateListener(static_cast<LinkEventListener*>(this));

    // 2. Where the editor is; a transfer that runs on keeps running (its overlay is shown below). The
    // geometry file is read when the instance opens its first editor; after that the session's copy is
    // the live one.
    if (!session.isOpenedBefore())
        session.loadGeometry();
    recordMonitorArea();
    const auto saved = session.getGeometry();

    // 4. The section panel, listened to for zoom and for its corner.
    panel = std::make_unique<EditorPanel>(link, session, editEntry);
    panel->getTopBar().addButtonListener(this);
    panel->getResizeCorner().addChangeListener(this);
    panel->getLibraryButton().addChangeListener(this);
    panel->getProgramDisplay().addChangeListener(this);
    addAndMakeVisible(*panel);

    libraryWindow.setWindowKeys(&undoCommands);
    libraryWindow.setUndoControl(&history);

    // 5. The keyboard.
    keyboard = std::make_unique<KeyBrd>(keyboardActions);
    keyboard->addChangeListener(this);
    addAndMakeVisible(*keyboard);
    midiSetup = std::make_unique<MidiSetupHost>(*this, link, session);

    // Bank transfers with their overlay; the top bar's commands, the bank view and the write dialog.
    transfers = std::make_unique<TransferController>(*this, *keyboard, link.transfers, link.programs,
                                                     [this](const juce::String& text) { showMessage(text); });
    commands = std::make_unique<TopBarCommands>(*this, link, session, *transfers);
    commands->setUndoControl(history);

    // 6. Size from the saved geometry, within the monitor.
    const auto monitor = saved.monitorArea;
    const int width =
        EditorSizing::mainSide(saved.mainBounds.width, EditorSizing::defaultWidth, monitor.width);
    const int height =
        EditorSizing::mainSide(saved.mainBounds.height, EditorSizing::defaultHeight, monitor.height);
    setSize(width, height);

    // 7. The panel's scale follows from its saved height (1.0 when there is none).
    const float scale = saved.panelBounds.height > 0
                            ? EditorSizing::scaleFromSavedPanelHeight(saved.panelBounds.height)
                            : EditorSizing::openingScale(static_cast<float>(saved.initialPanelScale));
    const int panelHeight = EditorSizing::panelHeightFor(scale);
    panel->setBounds(0, 0, width, panelHeight);
    panel->setScale(scale);
    panel->getResizeCorner().setPercent(EditorSizing::scalePercent(scale));
    panel->getPageScroller().setValue(0);

    // 8. The keyboard under the panel.
    keyboardZoom = EditorSizing::keyboardZoom(static_cast<float>(saved.keyboardZoom));
    const int savedKeyboardHeight =
        saved.keyboardHeight > 0 ? saved.keyboardHeight : saved.keyboardBounds.height;
    keyboard->setScale(keyboardZoom, panelHeight, width, EditorSizing::keyboardHeight(savedKeyboardHeight));

    // 9. The splash, once per processor instance.
    if (!session.isOpenedBefore())
        setAboutShown(true, splashMs);
    session.setOpenedBefore(true);

    // A bank transfer that started before this editor opened shows its overlay here.
    transfers->showRunning();

    // 10. Every control from the edit program; events queued before this editor existed are stale.
    panel->refreshAll();
    showCompareState();
    link.events.takeEvents();
    link.globals.requestGlobals();
    resized();
}

MainComp::~MainComp()
{
    listenForUndoKeys(nullptr);
    recordGeometry();
    session.saveGeometry();
    link.events.removeStateListener(static_cast<stateListener*>(this));
    link.events.removeStateListener(static_cast<LinkEventListener*>(this));
    cancelPendingUpdate();

    panel->getTopBar().removeButtonListener(this);
    panel->getResizeCorner().removeChangeListener(this);
    panel->getLibraryButton().removeChangeListener(this);
    panel->getProgramDisplay().removeChangeListener(this);
    keyboard->removeChangeListener(this);

    commands.reset();
    panel.reset();
    midiSetup.reset();
    aboutPanel.reset();
    transfers.reset();
    keyboard.reset();
    messageBox.reset();
}

// ---- layout

// Opaque, so JUCE paints nothing behind it: what no child covers (below a raised keyboard panel while
// the bank view has shrunk the panel to its top bar) must be painted here.
void MainComp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void MainComp::resized()
{
    keyboardZoom = 1.0f;
    if (panel == nullptr || keyboard == nullptr)
        return;
    panel->setBounds(panel->getX(), panel->getY(), getWidth(), panel->getHeight());
    // Under the bank view the panel is cut to its top bar; the keyboard stays under the panel's own height.
    const int panelHeight = commands != nullptr ? commands->getPanelHeight() : panel->getHeight();
    keyboard->setScale(keyboardZoom, panel->getY() + panelHeight, getWidth(),
                       EditorSizing::defaultKeyboardHeight);

    if (aboutPanel != nullptr && aboutPanel->isVisible())
    {
        aboutPanel->setBounds(getLocalBounds());
        aboutPanel->setBoxPosition((getWidth() - AboutPanel::boxWidth) / 2,
                                   (getHeight() - AboutPanel::boxHeight) / 3);
    }
    if (transfers != nullptr)
        transfers->layout();
    if (messageBox != nullptr)
        messageBox->setBounds(getLocalBounds());
    if (commands != nullptr)
        commands->layout();
    if (midiSetup != nullptr)
        midiSetup->layout();
    recordGeometry();
}

void MainComp::parentHierarchyChanged()
{
    listenForUndoKeys(getTopLevelComponent());
}

void MainComp::listenForUndoKeys(juce::Component* window)
{
    if (keyWindow.getComponent() == window)
        return;
    if (auto* old = keyWindow.getComponent())
        old->removeKeyListener(&undoCommands);
    keyWindow = window;
    if (window != nullptr)
        window->addKeyListener(&undoCommands);
}

void MainComp::recordMonitorArea()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = isShowing() ? displays.getDisplayForRect(getScreenBounds()) : nullptr;
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return;
    auto geometry = session.getGeometry();
    geometry.monitorArea = boundsOf(display->userArea);
    session.setGeometry(geometry);
}

void MainComp::recordGeometry()
{
    if (panel == nullptr || keyboard == nullptr)
        return;
    auto geometry = session.getGeometry();
    geometry.mainBounds = boundsOf(getBounds());
    geometry.panelBounds = boundsOf(
        panel->getBounds().withHeight(commands != nullptr ? commands->getPanelHeight() : panel->getHeight()));
    geometry.keyboardBounds = boundsOf(keyboard->getBounds());
    geometry.keyboardHeight = keyboard->getHeight();
    geometry.keyboardZoom = keyboardZoom;
    geometry.savedKeyboardZoom = keyboardZoom;
    session.setGeometry(geometry);
}

void MainComp::cornerChanged()
{
    auto& corner = panel->getResizeCorner();
    switch (corner.getAction())
    {
    case CorButton::resizeStarted:
        panel->unzoom();
        panel->getPageScroller().setValue(0);
        break;
    case CorButton::resizing:
    {
        const int monitorHeight = session.getGeometry().monitorArea.height;
        const int panelHeight = EditorSizing::cornerPanelHeight(corner.getProposedHeight(), monitorHeight);
        const float scale = EditorSizing::scaleForPanelHeight(panelHeight);
        panel->setBounds(0, panel->getY(), getWidth(), panelHeight);
        panel->setScale(scale);
        panel->getPageScroller().setValue(0);
        setSize(getWidth(), keyboard->getHeight() + panelHeight);
        corner.setPercent(EditorSizing::scalePercent(scale));
        sendSynchronousChangeMessage();
        break;
    }
    case CorButton::resizeEnded:
        recordMonitorArea();
        break;
    default:
        break;
    }
}

// ---- events

void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::eventPosted(LinkEventSource*)
{
    triggerAsyncUpdate();
}

void MainComp::stateCode(const LinkEvent& event)
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
        return;
    if (const int page = pageOf(event); page > 0)
        panel->showPage(page);
}

void MainComp::handleAsyncUpdate()
{
    drainEvents();
}

void MainComp::drainEvents()
{
    const auto events = link.events.takeEvents();
    for (const auto& event : events)
        handleEvent(event);
    // Compare turns with a load of the edit program and ends with the next one; whatever the events
    // were, the display follows.
    if (!events.isEmpty())
        showCompareState();
}

void MainComp::showCompareState()
{
    panel->getProgramDisplay().showComparing(compare.isComparing());
}

void MainComp::handleEvent(const LinkEvent& event)
{
    panel->followLinkEvent(event);
    // The preset page reads its names as it paints; the bank view's commands take the event below.
    if (event.kind == Kind::bankChanged)
        libraryWindow.presetsChanged();
    if (transfers != nullptr && transfers->handleEvent(event))
        return;
    if (commands != nullptr && commands->handleEvent(event))
        return;
    switch (event.kind)
    {
    case Kind::controller:
        if (event.number == 1)
            keyboard->getModulationWheel().setValue(static_cast<float>(event.value), false);
        break;
    case Kind::pitchBend:
        // The wheel shows the top 7 of the 14 bits.
        keyboard->getPitchWheel().setValue(static_cast<float>(event.value / 128), false);
        break;
    case Kind::parameterChanged:
        panel->showValue(event.parameter, event.value, false);
        break;
    case Kind::programLoaded:
        panel->refreshAll();
        showCompareState();
        break;
    case Kind::globalsArrived:
        showStatus(onlineText);
        midiSetup->globalsArrived();
        break;
    case Kind::globalsRequested:
        showStatus(offlineText);
        break;
    case Kind::slidersChanged:
        panel->showSliderValues();
        break;
    case Kind::latchChanged:
        panel->showLatch(event.number);
        break;
    case Kind::keyCommand:
        if (const int page = pageOf(event); page > 0)
            panel->showPage(page);
        break;
    default:
        break; // note on/off, bank changes (no bank view yet) and unknown kinds
    }
}

void MainComp::showStatus(const juce::String& text)
{
    keyboard->setStatusText(text);
    keyboard->repaint(20, 0, 200, 20);
    midiSetup->showStatus(text);
}

void MainComp::showUndoStatus(const juce::String& text)
{
    showStatus(text);
    // Over the editor, the library window shows it where its user is looking.
    if (auto* library = libraryWindow.getWindow(); library != nullptr && library->isVisible())
        library->getManager().getKeyPlay().showStatus(text);
    showCompareState();
}

// ---- commands

void MainComp::command(int id)
{
    commands->command(id);
}

// ---- overlays

void MainComp::showMessage(const juce::String& text)
{
    closeMessageBox();
    messageBox = std::make_unique<MsgCont>(text, this);
    // The library window stays on top of the editor: while it is up, the message shows over it, where
    // the user is looking.
    auto* library = libraryWindow.getWindow();
    const bool overLibrary = library != nullptr && library->isVisible() && !library->isMinimised() &&
                             library->getContentComponent() != nullptr;
    EditorOverlay::cover(overLibrary ? *library->getContentComponent() : static_cast<juce::Component&>(*this),
                         *messageBox);
}

void MainComp::closeMessageBox()
{
    if (messageBox == nullptr)
        return;
    EditorOverlay::retire(std::move(messageBox));
}

void MainComp::setAboutShown(bool show, int autoCloseMs)
{
    if (show)
    {
        if (aboutPanel != nullptr)
            return;
        aboutPanel = std::make_unique<AboutPanel>(getWidth(), autoCloseMs);
        aboutPanel->addChangeListener(this);
        EditorOverlay::cover(*this, *aboutPanel);
        aboutPanel->setBoxPosition((getWidth() - AboutPanel::boxWidth) / 2,
                                   (getHeight() - AboutPanel::boxHeight) / 3);
    }
    else if (aboutPanel != nullptr)
    {
        aboutPanel->removeChangeListener(this);
        EditorOverlay::retire(std::move(aboutPanel));
        midiSetup->setScanShown(false);
    }
}

// ---- notifications

void MainComp::buttonChanged(StsBut* button)
{
    if (button == nullptr)
        return;
    if (messageBox != nullptr &&
        (button == &messageBox->getOkButton() || button == &messageBox->getCancelButton()))
    {
        closeMessageBox();
        return;
    }
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &panel->getResizeCorner())
        cornerChanged();
    else if (aboutPanel != nullptr && source == aboutPanel.get())
        setAboutShown(false, 0);
    else if (source == keyboard.get())
        recordGeometry();
    else if (source == &panel->getLibraryButton())
        openLibraryWindow();
}
