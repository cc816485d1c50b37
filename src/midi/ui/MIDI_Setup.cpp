/*
 * Builds the MIDI setup panel and turns each user action into a command code and value, which the
 * editor reads after a synchronous change message; only the SysEx buffer choice and the global
 * settings panel are handled here. The editor first fills in port names, shown indices, lamps and
 * options through the setters, and paint draws the port boxes from that state. A port box click is
 * detected by mouseDown and mouseUp over fixed design coordinates and opens an asynchronous popup
 * menu, whose choice comes back through portChosen. GLOBALS creates a settings panel over the same
 * LinkGlobalSettings each time, and that panel closes on a short timer.
 */
#include "midi/ui/MIDI_Setup.h"

#include "widgets/art/MenuLook.h"
#include "widgets/art/StsResor.h"

namespace
{
// ARGB colours; the half-transparent black veil darkens whatever lies under the panel.
constexpr juce::uint32 veilColour = 0x88000000;
constexpr juce::uint32 boxFill = 0xDD15222A;
constexpr juce::uint32 boxOutline = 0xDD457089;
constexpr juce::uint32 textColour = 0xFFF3F3F3;
constexpr juce::uint32 hintColour = 0xFF888888;
constexpr juce::uint32 portFill = 0xFF282626;
constexpr juce::uint32 portOutline = 0xFFFBFFFF;
constexpr juce::uint32 lampOn = 0xFFFF0000;
constexpr juce::uint32 lampDark = 0xFF432D24;

// Where a click opens a port menu (the port boxes less their outline).
constexpr int menuLeft = 61, menuRight = 349;
// These bands are the port boxes minus their 1-pixel outline: inputBox at 60,80 size 290x24 gives
// x 61..349 and y 81..103, and outputBox at y 130 gives y 131..153.
constexpr int inputMenuTop = 81, inputMenuBottom = 103;
constexpr int outputMenuTop = 131, outputMenuBottom = 153;

const juce::String infoText = "Prophet 12 Global Settings should be set manually as follows:\n\n"
                              "MIDI Channel: All\n"
                              "MIDI Parameter Send: NRPN\n"
                              "MIDI Parameter Receive: NRPN\n"
                              "MIDI Control Enable: ON\n"
                              "MIDI Sysex Enable: ON\n"
                              "MIDI Sysex Cable: USB or MIDI (depending on your connection)\n"
                              "MIDI Out Select: USB or MIDI (depending on your connection)";

void placeCheckBox(Check_But& box, const juce::String& caption, juce::Rectangle<int> bounds)
{
    box.setCaption(caption, bounds.getY(), bounds.getWidth(), 13.0f);
    box.setDrawsCaption(true);
    box.setBounds(bounds);
}
} // namespace

MIDI_Setup::MIDI_Setup(PortSetup& portsToUse, GlobalSettingsAccess& globalsToUse)
    : ports(portsToUse), globals(globalsToUse)
{
    setTitle("MIDI Setup");

    // The status and info labels let clicks fall through to the panel.
    statusLabel.setup(initialStatus, "Arial", 12.0f);
    statusLabel.setTextColour(juce::Colour(textColour));
    statusLabel.setJustification(juce::Justification::centred);
    statusLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(statusLabel);

    // The label starts from the choice the ports already hold, not from a default.
    sysexLabel.setup(sysexText(ports.getSysexBufferChoice()), "Arial", 12.0f);
    sysexLabel.setTextColour(juce::Colour(textColour));
    sysexLabel.setBackground(StsLabel::filledAndOutlined, juce::Colour(portFill), juce::Colour(portOutline));
    sysexLabel.setTitle("SysEx Buffer Size");
    sysexLabel.addChangeListener(this);
    addAndMakeVisible(sysexLabel);

    // The three buttons report to buttonChanged; the destructor removes these listeners again.
    for (auto* button : {&okButton, &globalsButton, &scanButton})
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    placeCheckBox(clockBox, "Clock ON/OFF", {60, 220, 300, 18});
    placeCheckBox(programChangeBox, "Control Program Change with Automation", {390, 60, 300, 18});
    placeCheckBox(thruMidiInBox, "THRU: MIDI In Port -> Host", {390, 84, 300, 18});
    placeCheckBox(thruHostBox, "THRU: Host -> MIDI Out Port", {390, 108, 300, 18});
    // The check boxes' changes arrive in changeListenerCallback, which turns them into commands.
    for (auto* box : {&clockBox, &programChangeBox, &thruMidiInBox, &thruHostBox})
    {
        box->addChangeListener(this);
        addAndMakeVisible(*box);
    }

    infoLabel.setText(infoText, juce::dontSendNotification);
    infoLabel.setFont(StsResor::arialFont(14.0f));
    infoLabel.setColour(juce::Label::textColourId, juce::Colour(textColour));
    infoLabel.setJustificationType(juce::Justification::topLeft);
    infoLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(infoLabel);

    addAndMakeVisible(syncPanel);
    // The port menus open under their boxes; the anchors only mark the place.
    for (auto* anchor : {&inputAnchor, &outputAnchor})
    {
        // The anchors cover the port boxes exactly; if they took clicks, the panel's own mouseDown
        // and mouseUp would never see a click on a port box.
        anchor->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*anchor);
    }
    // The layout uses fixed design coordinates, so it can be applied before the panel has any
    // size.
    resized();
}

MIDI_Setup::~MIDI_Setup()
{
    // The timer is stopped first so that a pending close cannot fire during destruction; the
    // globals panel's listener is removed before it goes.
    stopTimer();
    closeGlobalsPanel();
    sysexLabel.removeChangeListener(this);
    for (auto* button : {&okButton, &globalsButton, &scanButton})
        button->removeListener(this);
    for (auto* box : {&clockBox, &programChangeBox, &thruMidiInBox, &thruHostBox})
        box->removeChangeListener(this);
}

// ---- filled by the editor

void MIDI_Setup::setPortNames(const juce::StringArray& inputDevices, const juce::StringArray& outputDevices)
{
    // "NONE" sits at index 0, so device i lands at index i + 1, which matches the indices
    // setShownPorts receives.
    inputNames = juce::StringArray(noPort);
    inputNames.addArray(inputDevices);
    outputNames = juce::StringArray(noPort);
    outputNames.addArray(outputDevices);
    // Only the upper box holding the port names is repainted.
    repaint(setupBox);
}

void MIDI_Setup::setShownPorts(int input, int output, int third)
{
    shownInput = input;
    shownOutput = output;
    // The third index is only stored and returned; nothing here draws it.
    shownThird = third;
    repaint(setupBox);
}

void MIDI_Setup::setLamps(bool inputOpen, bool outputOpen)
{
    inputLamp = inputOpen;
    outputLamp = outputOpen;
    repaint(setupBox);
}

void MIDI_Setup::setOptions(bool clockOn, bool programChangeWithAutomation, bool thruHostToMidiOut,
                            bool thruMidiInToHost)
{
    clockBox.setOn(clockOn);
    programChangeBox.setOn(programChangeWithAutomation);
    thruHostBox.setOn(thruHostToMidiOut);
    thruMidiInBox.setOn(thruMidiInToHost);
}

void MIDI_Setup::setStatusText(const juce::String& text)
{
    statusLabel.setText(text);
}

void MIDI_Setup::globalsArrived()
{
    // The panel reads its values through LinkGlobalSettings, so a repaint is enough to show the
    // new dump.
    if (globalsPanel != nullptr)
        globalsPanel->repaint();
}

// ---- commands

void MIDI_Setup::sendCommand(int code, int value)
{
    // A second command overwrites the first, which is why the message is sent synchronously.
    commandCode = code;
    commandValue = value;
    // Synchronous, so that no command is overwritten before the editor has read it.
    sendSynchronousChangeMessage();
}

void MIDI_Setup::buttonChanged(StsBut* button)
{
    if (button == &okButton)
        sendCommand(closeCommand, 0);
    else if (button == &globalsButton)
        toggleGlobalsPanel();
    else if (button == &scanButton)
        sendCommand(scanCommand, 0);
}

void MIDI_Setup::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &sysexLabel)
        showSysexMenu();
    else if (source == &clockBox)
        sendCommand(clockCommand, clockBox.isOn() ? 1 : 0);
    else if (source == &programChangeBox)
        sendCommand(programChangeCommand, programChangeBox.isOn() ? 1 : 0);
    else if (source == &thruHostBox)
        sendCommand(thruHostToMidiOutCommand, thruHostBox.isOn() ? 1 : 0);
    else if (source == &thruMidiInBox)
        sendCommand(thruMidiInToHostCommand, thruMidiInBox.isOn() ? 1 : 0);
}

// ---- menus

std::unique_ptr<juce::PopupMenu> MIDI_Setup::buildPortMenu(const juce::StringArray& names)
{
    if (names.size() < 2)
        return nullptr;
    auto menu = std::make_unique<juce::PopupMenu>();
    for (int i = 0; i < names.size(); ++i)
        menu->addItem(i + 1, names[i]);
    return menu;
}

juce::PopupMenu MIDI_Setup::buildSysexMenu()
{
    juce::PopupMenu menu;
    menu.addItem(1, sysexText(0));
    menu.addItem(2, sysexText(1));
    return menu;
}

juce::String MIDI_Setup::sysexText(int choice)
{
    // Choice 0 shows "256"; any other choice shows the other text.
    return choice != 0 ? "SySex Size" : "256";
}

void MIDI_Setup::portChosen(bool input, int menuId)
{
    const auto& names = input ? inputNames : outputNames;
    // Id 0 (dismissed) and any id beyond the list do nothing.
    if (menuId < 1 || menuId > names.size())
        return;
    (input ? shownInput : shownOutput) = menuId - 1;
    // The shown index changes before the command goes out, so the box shows the new port even
    // before the editor acts on it.
    repaint(setupBox);
    sendCommand(input ? inputPortCommand : outputPortCommand, menuId - 1);
}

void MIDI_Setup::sysexChosen(int menuId)
{
    if (menuId < 1)
        return;
    ports.setSysexBufferChoice(menuId - 1);
    // The label is read back from ports, so it shows whatever choice ports actually kept.
    sysexLabel.setText(sysexText(ports.getSysexBufferChoice()));
}

void MIDI_Setup::showPortMenu(bool input)
{
    auto menu = buildPortMenu(input ? inputNames : outputNames);
    if (menu == nullptr)
        return;
    // The menu shows asynchronously and outlives this call; capturing the shared look in the
    // callback keeps it alive until the menu closes.
    std::shared_ptr<juce::LookAndFeel_V4> look = makeMenuLook();
    menu->setLookAndFeel(look.get());
    const auto box = input ? inputBox : outputBox;
    // The panel may be deleted before the menu returns; the SafePointer then turns the callback
    // into a no-op.
    juce::Component::SafePointer<MIDI_Setup> self(this);
    auto& anchor = input ? inputAnchor : outputAnchor;
    // The menu is at least as wide as the 290-pixel port box.
    menu->showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&anchor).withMinimumWidth(box.getWidth()),
        [self, look, input](int chosen)
        {
            if (self != nullptr)
                self->portChosen(input, chosen);
        });
}

void MIDI_Setup::showSysexMenu()
{
    auto menu = buildSysexMenu();
    std::shared_ptr<juce::LookAndFeel_V4> look = makeMenuLook();
    menu.setLookAndFeel(look.get());
    juce::Component::SafePointer<MIDI_Setup> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&sysexLabel),
                       [self, look](int chosen)
                       {
                           if (self != nullptr)
                               self->sysexChosen(chosen);
                       });
}

int MIDI_Setup::portBoxAt(juce::Point<int> p)
{
    // Examples: (100,90) gives 1, (100,140) gives 2, (100,110) gives 0, and (60,90) gives 0
    // because x 60 is the outline.
    if (p.x < menuLeft || p.x > menuRight)
        return noBox;
    if (p.y >= inputMenuTop && p.y <= inputMenuBottom)
        return inputBoxPressed;
    if (p.y >= outputMenuTop && p.y <= outputMenuBottom)
        return outputBoxPressed;
    return noBox;
}

void MIDI_Setup::mouseDown(const juce::MouseEvent& e)
{
    pressedBox = portBoxAt(e.getPosition());
}

void MIDI_Setup::mouseUp(const juce::MouseEvent& e)
{
    // A click: pressed and released on the same port box.
    const int box = pressedBox;
    // The press is cleared on every release, so a press that is dragged off its box and released
    // elsewhere opens nothing.
    pressedBox = noBox;
    if (box != noBox && box == portBoxAt(e.getPosition()))
        showPortMenu(box == inputBoxPressed);
}

// ---- global settings panel

void MIDI_Setup::toggleGlobalsPanel()
{
    if (globalsPanel != nullptr)
    {
        closeGlobalsPanel();
        return;
    }
    // The settings are requested before the panel opens; they arrive later and are shown through
    // globalsArrived.
    globals.requestGlobals();
    // The panel covers the info box area, so the info text is hidden while it is open.
    infoLabel.setVisible(false);
    // A new panel is built on each open, but over the same LinkGlobalSettings member.
    globalsPanel = std::make_unique<Global_Container>(globalSettings);
    globalsPanel->setBounds(globalsPanelBounds);
    globalsPanel->addListener(this);
    addAndMakeVisible(*globalsPanel);
    repaint(infoBox);
}

void MIDI_Setup::closeGlobalsPanel()
{
    if (globalsPanel == nullptr)
        return;
    globalsPanel->removeListener(this);
    // The panel is detached before it is destroyed, so the component never holds a dangling child.
    removeChildComponent(globalsPanel.get());
    globalsPanel.reset();
    infoLabel.setVisible(true);
    // The whole panel is repainted because the info box frame is drawn again once the label is
    // visible.
    repaint();
}

void MIDI_Setup::globalPanelEvent(int code, int)
{
    // The close box is clicked inside the panel's own mouse handler: it goes a moment later.
    if (code == Global_Container::closeCode)
        startTimer(globalsPanelCloseDelayMs);
}

void MIDI_Setup::timerCallback()
{
    // Stopping first makes the timer fire once, 100 ms after the close click.
    stopTimer();
    closeGlobalsPanel();
}

// ---- layout and drawing

void MIDI_Setup::resized()
{
    // Fixed design coordinates that do not depend on the panel's size.
    infoLabel.setBounds(50, 310, 730, 160);
    okButton.setLayout(690, 240, 74, 18);
    globalsButton.setLayout(690, 200, 74, 18);
    scanButton.setLayout(690, 160, 74, 18);
    statusLabel.setBounds(40, 30, 400, 14);
    sysexLabel.setBounds(180, 172, 100, 16);
    syncPanel.setBounds(syncBounds);
    inputAnchor.setBounds(inputBox);
    outputAnchor.setBounds(outputBox);
    if (globalsPanel != nullptr)
        globalsPanel->setBounds(globalsPanelBounds);
}

void MIDI_Setup::paintPortBox(juce::Graphics& g, juce::Rectangle<int> box, const juce::String& name,
                              bool lampOnNow)
{
    g.setColour(juce::Colour(portFill));
    g.fillRect(box);
    g.setColour(juce::Colour(portOutline));
    g.drawRect(box, 1);

    g.setColour(juce::Colour(textColour));
    g.setFont(StsResor::arialFont(14.0f));
    // A long device name stops short of the lamp.
    const int textLeft = box.getX() + 4;
    // The text runs from x 64 and is 250 pixels wide for a 290-pixel box, so it ends at 314,
    // before the lamp at 330.
    g.drawText(name, juce::Rectangle<int>(textLeft, box.getY(), box.getWidth() - 40, box.getHeight()),
               juce::Justification::centredLeft, true);

    // The lamp sits at x 330 in both boxes, 8 pixels below the box top; for the input box that is
    // y 88 to 96.
    const juce::Rectangle<float> lamp(330.0f, static_cast<float>(box.getY() + 8), 10.0f, 8.0f);
    g.setColour(juce::Colour(lampOnNow ? lampOn : lampDark));
    g.fillRect(lamp);
    g.setColour(lampOnNow ? juce::Colour(lampDark) : juce::Colours::black);
    g.drawRoundedRectangle(lamp, 2.0f, 1.0f);
}

void MIDI_Setup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(veilColour));

    auto drawBox = [&g](juce::Rectangle<int> box)
    {
        const auto r = box.toFloat();
        g.setColour(juce::Colour(boxFill));
        g.fillRoundedRectangle(r, 10.0f);
        g.setColour(juce::Colour(boxOutline));
        g.drawRoundedRectangle(r, 10.0f, 3.0f);
    };
    drawBox(setupBox);
    // The info box frame is drawn only while the globals panel is closed.
    if (infoLabel.isVisible())
        drawBox(infoBox);

    g.setColour(juce::Colour(textColour));
    g.setFont(StsResor::arialFont(14.0f));
    g.drawSingleLineText("MIDI In Port", 60, 74);
    g.drawSingleLineText("MIDI Out Port", 60, 124);
    g.drawSingleLineText("SysEx Buffer Size:", 60, 184);
    g.setColour(juce::Colour(hintColour));
    g.setFont(StsResor::arialFont(12.0f));
    g.drawSingleLineText("Change only if receiving causes an error (Receiving SysEx).", 60, 204);

    // An empty name falls back to "NONE", and so does an index beyond the list, because
    // StringArray returns an empty string for an out-of-range index.
    paintPortBox(g, inputBox, inputNames[shownInput].isEmpty() ? noPort : inputNames[shownInput], inputLamp);
    paintPortBox(g, outputBox, outputNames[shownOutput].isEmpty() ? noPort : outputNames[shownOutput],
                 outputLamp);
}
