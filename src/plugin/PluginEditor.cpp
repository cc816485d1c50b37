/*
 * Builds the window around the main component. The constructor makes the main component from the
 * processor's link roles, editor session, undo and compare controls, and sizes the window to it.
 * resized stretches the main component and keeps the resize corner in the bottom right. The change
 * callback follows the main component's own size changes.
 */
#include "plugin/PluginEditor.h"

#include "editor/EditorSizing.h"
#include "editor/LibraryWindowTools.h"
#include "editor/TopBarCommands.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/Plugin_Bank.h"

VantleAudioProcessorEditor::VantleAudioProcessorEditor(VantleAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor(processorToUse), vantleProcessor(processorToUse)
{
    sizeLimits.setSizeLimits(EditorSizing::minEditorWidth, EditorSizing::minEditorHeight,
                             EditorSizing::maxEditorWidth, EditorSizing::maxEditorHeight);
    tooltips = std::make_unique<juce::TooltipWindow>(this, tooltipDelayMs);
    tooltips->setName("tooltip");
    mainComponent = std::make_unique<MainComp>(
        vantleProcessor.getLink().getRoles(), vantleProcessor.getEditorSession(), &vantleProcessor,
        vantleProcessor.getUndoControl(), vantleProcessor.getCompareControl());
    mainComponent->setPresetBankPageMaker(Plugin_Bank::makerFor(vantleProcessor, vantleProcessor.getLink()));
    addAndMakeVisible(*mainComponent);
    // Zoom changes broadcast from the main component reach changeListenerCallback, which resizes
    // the window.
    mainComponent->addChangeListener(this);
    resizer = std::make_unique<juce::ResizableCornerComponent>(this, &sizeLimits);
    addAndMakeVisible(*resizer);
    setConstrainer(&sizeLimits);
    // The starting size is whatever the main component chose, not a fixed size.
    setSize(mainComponent->getWidth(), mainComponent->getHeight());
}

VantleAudioProcessorEditor::~VantleAudioProcessorEditor()
{
    // Unregistered first, so no change callback reaches a main component that is being destroyed.
    mainComponent->removeChangeListener(this);
    resizer.reset();
    mainComponent.reset();
    tooltips.reset();
}

void VantleAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void VantleAudioProcessorEditor::resized()
{
    // These guards cover calls made while a child does not exist.
    if (mainComponent != nullptr)
        mainComponent->setBounds(mainComponent->getX(), mainComponent->getY(), getWidth(), getHeight());
    if (resizer != nullptr)
    {
        resizer->setBounds(getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
        // Keeps the corner above the main component without taking keyboard focus.
        resizer->toFront(false);
    }
}

void VantleAudioProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == mainComponent.get())
        setSize(mainComponent->getWidth(), mainComponent->getHeight());
}
