/*
 * Builds the global settings panel: one GlbCont per table row, all sharing the panel's access to
 * the global block, with only shown rows added as children. Each resize re-renders the frame,
 * title, captions and close box into a cached image at the primary display's scale, and paint just
 * copies that image. A mouse press on the close box tells every listener closeCode, going through
 * a copy of the list from the last added to the first.
 */
#include "widgets/controls/Global_Container.h"

#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 fillColour = 0xDD000000;
constexpr juce::uint32 outlineColour = 0xDD457089;
} // namespace

Global_Container::Global_Container(GlobalSettingAccess& settingsToUse) : settings(settingsToUse)
{
    setTitle("Global Settings");
    // Every index gets a control, hidden or not, so getControl works for any index 0..count-1.
    for (int i = 0; i < GlobalSettings::count; ++i)
    {
        auto& control = controls[static_cast<size_t>(i)];
        control = std::make_unique<GlbCont>(settings, i);
        // The hidden settings keep their bytes but have no place on the panel.
        if (GlobalSettings::shown(control->getSetting()))
            addAndMakeVisible(*control);
    }
    setSize(initialWidth, initialHeight);
}

Global_Container::~Global_Container() = default;

void Global_Container::addListener(Global_Listener* listener)
{
    // A null listener is dropped here, so mouseDown never calls through null.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void Global_Container::removeListener(Global_Listener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

bool Global_Container::isOnCloseBox(juce::Point<int> p) const
{
    // The hit area lies strictly between 27 and 10 pixels in from the right edge and from 9 to 24
    // down; on a 600-wide panel that is x 575..589, around the picture drawn from x 575.
    return p.x > getWidth() - 27 && p.x < getWidth() - 10 && p.y >= 9 && p.y <= 24;
}

void Global_Container::resized()
{
    // Re-renders so the cached image always matches the current size.
    renderBackground();
}

void Global_Container::renderBackground()
{
    // An empty image makes paint draw nothing until a later resize gives a real size.
    if (getWidth() <= 0 || getHeight() <= 0)
    {
        background = {};
        return;
    }
    // Drawn at twice the size on a 2x display, so the cached captions stay sharp.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Scales below 1 are raised to 1, so the cache is never drawn smaller than the panel.
    const float deviceScale =
        display != nullptr ? juce::jmax(1.0f, static_cast<float>(display->scale)) : 1.0f;
    background =
        juce::Image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(getWidth()) * deviceScale),
                    juce::roundToInt(static_cast<float>(getHeight()) * deviceScale), true);
    juce::Graphics g(background);
    g.addTransform(juce::AffineTransform::scale(deviceScale));

    const auto box = getLocalBounds().toFloat().reduced(1.5f);
    g.setColour(juce::Colour(fillColour));
    g.fillRoundedRectangle(box, 10.0f);
    g.setColour(juce::Colour(outlineColour));
    g.drawRoundedRectangle(box, 10.0f, 3.0f);

    g.setColour(juce::Colours::white);
    g.setFont(StsResor::arialFont(12.0f, true));
    g.drawText("Global Settings:", juce::Rectangle<int>(14, 4, 200, 30), juce::Justification::centredLeft,
               false);

    g.setFont(StsResor::arialFont(12.0f));
    for (const auto& s : GlobalSettings::table)
    {
        const int offset = GlobalSettings::captionOffset(s);
        // Skips hidden rows and rows whose caption the knob draws or that have none; e.g. MIDI
        // Channel at x 340 gets its caption at x 220.
        if (!GlobalSettings::shown(s) || offset == 0)
            continue;
        g.drawText(juce::String(s.caption.data(), s.caption.size()),
                   juce::Rectangle<int>(s.x - offset, s.y + 1, 200, 18), juce::Justification::centredLeft,
                   false);
    }

    juce::SharedResourcePointer<StsResor> pictures;
    pictures->drawPicture(g, vantle::PictureId::closeBox,
                          juce::Rectangle<float>(static_cast<float>(getWidth() - 25), 10.0f, 15.0f, 15.0f));
}

void Global_Container::paint(juce::Graphics& g)
{
    if (background.isValid())
        g.drawImage(background, getLocalBounds().toFloat());
}

void Global_Container::mouseDown(const juce::MouseEvent& e)
{
    // Presses anywhere else on the panel's own area do nothing.
    if (!isOnCloseBox(e.getPosition()))
        return;
    // A copy: a listener may remove itself (or the panel) while being told.
    const auto toTell = listeners;
    for (int i = toTell.size(); --i >= 0;)
        toTell.getUnchecked(i)->globalPanelEvent(closeCode, 0);
}
