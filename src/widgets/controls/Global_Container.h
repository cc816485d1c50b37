#pragma once

#include "widgets/controls/GlbCont.h"
#include "widgets/controls/GlobalSettingAccess.h"
#include "widgets/controls/Global_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The panel of the synthesizer's 26 global settings, one GlbCont each. It keeps no values: the controls
// read and write the global block through its access. The frame, the title, the captions and the close box
// are drawn once per size into a cached image, so a paint is one image copy plus the controls. A click on the
// close box tells the listeners (closeCode, 0); the opener removes the panel.
class Global_Container : public juce::Component
{
public:
    static constexpr int closeCode = 2222;
    static constexpr int initialWidth = 600, initialHeight = 400;

    explicit Global_Container(GlobalSettingAccess& settings);
    ~Global_Container() override;

    // Lists refuse duplicates and call the last added first.
    void addListener(Global_Listener* listener);
    void removeListener(Global_Listener* listener);

    GlbCont& getControl(int index) { return *controls[static_cast<size_t>(index)]; }
    const juce::Image& getCachedBackground() const noexcept { return background; }
    // Whether a point of the panel lies on the close box.
    bool isOnCloseBox(juce::Point<int> p) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    GlobalSettingAccess& settings;
    std::array<std::unique_ptr<GlbCont>, GlobalSettings::count> controls;
    juce::Array<Global_Listener*> listeners;
    juce::Image background;

    void renderBackground();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Global_Container)
};
