/*
 * Handles storing the edit program: the panel holds a name editor and a target slot, picked from a
 * popup listing every slot, and paints that target as number plus name read from the link at paint
 * time. Return and Escape in the editor act as OK and Cancel. Closing by either route hides the
 * panel first and then tells each listener which way it closed, OK passing the chosen slot. open()
 * sets the name and slot together and gives the editor focus when the panel is on screen.
 */
#include "plugin/ui/TextSetCurCont.h"

#include "files/ui/LibraryMenus.h"
#include "midi/ProgramAccess.h"
#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 panelFill = 0xFF191919;
constexpr int editorWidth = 280;
} // namespace

TextSetCurCont::TextSetCurCont(const ProgramAccess& programs) : link(programs)
{
    // Marked opaque because paint fills the whole area.
    setOpaque(true);
    nameEditor.setFont(StsResor::arialFont(16.0f));
    nameEditor.setMultiLine(false);
    nameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF0E0E10));
    nameEditor.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    nameEditor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF777777));
    // Keys go through the same buttonClicked as the buttons, so they hide the panel and notify
    // listeners the same way.
    nameEditor.onReturnKey = [this] { buttonClicked(okCode); };
    nameEditor.onEscapeKey = [this] { buttonClicked(cancelCode); };
    addAndMakeVisible(nameEditor);
    // The panel listens to both buttons by id; the destructor removes it again.
    for (auto* button : {&okButton, &cancelButton})
    {
        button->addIdListener(this);
        addAndMakeVisible(*button);
    }
}

TextSetCurCont::~TextSetCurCont()
{
    okButton.removeIdListener(this);
    cancelButton.removeIdListener(this);
}

void TextSetCurCont::addListener(textSetCurListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void TextSetCurCont::removeListener(textSetCurListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void TextSetCurCont::open(const juce::String& name, int slot)
{
    // The false argument sends no change notification for the new text.
    nameEditor.setText(name, false);
    setTargetSlot(slot);
    setVisible(true);
    toFront(false);
    // isShowing is false while the panel or any parent is hidden; then the editor is not given
    // focus and its text is not selected.
    if (isShowing())
    {
        nameEditor.grabKeyboardFocus();
        nameEditor.selectAll();
    }
}

void TextSetCurCont::setTargetSlot(int slot)
{
    // Clamped into range: -1 becomes slot 0, and any value at slotCount or above becomes the last
    // slot.
    targetSlot = juce::jlimit(0, slotCount - 1, slot);
    repaint();
}

juce::String TextSetCurCont::slotText(int slot, const juce::String& name)
{
    // Slot 4 named "Pad" gives "5    Pad".
    return juce::String(slot + 1) + "    " + name;
}

juce::String TextSetCurCont::getTargetText() const
{
    return slotText(targetSlot, link.getProgramBankSlotName(targetSlot));
}

juce::PopupMenu TextSetCurCont::buildReplaceMenu() const
{
    juce::PopupMenu menu;
    // Item id is slotMenuBase + slot, and the current target is ticked.
    for (int slot = 0; slot < slotCount; ++slot)
        menu.addItem(slotMenuBase + slot, slotText(slot, link.getProgramBankSlotName(slot)), true,
                     slot == targetSlot);
    return menu;
}

juce::Rectangle<int> TextSetCurCont::getTargetBox() const
{
    return {(getWidth() - editorWidth) / 2, 140, editorWidth, 30};
}

void TextSetCurCont::resized()
{
    nameEditor.setBounds((getWidth() - editorWidth) / 2, 64, editorWidth, 24);
    // 220 is two 100-pixel buttons with a 20-pixel gap, centred.
    const int x = (getWidth() - 220) / 2;
    okButton.setLayout(x, 256, 100, 30);
    cancelButton.setLayout(x + 120, 256, 100, 30);
}

void TextSetCurCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(panelFill));
    g.setColour(juce::Colours::white);
    g.setFont(StsResor::arialFont(24.0f));
    g.drawText("Preset name:", 0, 24, getWidth(), 30, juce::Justification::centred, false);
    g.drawText("Replace:", 0, 100, getWidth(), 30, juce::Justification::centred, false);

    const auto box = getTargetBox();
    g.setColour(juce::Colour(0xFF26272C));
    g.fillRect(box);
    g.setColour(juce::Colours::white);
    g.drawRect(box, 1);
    g.setFont(StsResor::arialFont(16.0f));
    g.drawText(getTargetText(), box.reduced(8, 0), juce::Justification::centredLeft, true);
}

void TextSetCurCont::mouseDown(const juce::MouseEvent& e)
{
    if (!getTargetBox().contains(e.getPosition()))
        return;
    // Clicks outside the target box do nothing; the chosen id minus slotMenuBase gives the slot,
    // and setTargetSlot clamps it.
    showLibraryMenu(buildReplaceMenu(), *this, [this](int id) { setTargetSlot(id - slotMenuBase); });
}

void TextSetCurCont::buttonClicked(int buttonId)
{
    // Hidden before any listener runs; every id other than okCode counts as cancel.
    setVisible(false);
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
        {
            if (buttonId == okCode)
                listener->storeConfirmed(targetSlot);
            else
                listener->storeCancelled();
        }
}
