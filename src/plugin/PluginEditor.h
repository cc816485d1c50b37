#pragma once

#include "editor/MainComp.h"
#include "plugin/ui/WineRepaintPump.h"
#include "widgets/art/SharedArialLook.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VantleAudioProcessor;

// The window content the host shows for the plug-in: a thin frame around the editor's main component,
// with a tooltip window and a resize corner. It keeps the window's size limits and follows the main
// component when that resizes itself (a zoom change). Everything that must outlive the window lives in
// the processor and its link.
class VantleAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    static constexpr int cornerSize = 22;
    static constexpr int tooltipDelayMs = 200;

    explicit VantleAudioProcessorEditor(VantleAudioProcessor& processor);
    ~VantleAudioProcessorEditor() override;

    MainComp& getMainComponent() noexcept { return *mainComponent; }
    juce::ComponentBoundsConstrainer& getSizeLimits() noexcept { return sizeLimits; }
    juce::ResizableCornerComponent& getResizer() noexcept { return *resizer; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    // First, so the look is in place before any child is made and outlives them all.
    juce::SharedResourcePointer<SharedArialLook> arialLook;
    VantleAudioProcessor& vantleProcessor;
    juce::ComponentBoundsConstrainer sizeLimits;
    std::unique_ptr<juce::TooltipWindow> tooltips;
    std::unique_ptr<MainComp> mainComponent;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    // Declared last: it stops before anything it flushes is taken apart.
    WineRepaintPump repaintPump;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantleAudioProcessorEditor)
};
