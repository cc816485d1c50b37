#pragma once

#include "editor/MainComp.h"
#include "editor/ui/EditorHarness.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantle::test
{
// The processor with its real editor in a window, as a host shows it, and taken down as a host does:
// the editor first, then the processor.
class ProcessorEditorTest : public LinkTest
{
public:
    // `beforeTheEditor` runs on the new processor before its editor is made (connecting a synthesizer,
    // for example).
    void openProcessorAndEditor(const std::function<void(VantleAudioProcessor&)>& beforeTheEditor = {},
                                int settleMs = 50)
    {
        processor = std::make_unique<VantleAudioProcessor>();
        if (beforeTheEditor)
            beforeTheEditor(*processor);
        editor.reset(dynamic_cast<VantleAudioProcessorEditor*>(processor->createEditor()));
        ASSERT_NE(editor, nullptr);
        window = std::make_unique<TestWindow>(editor->getWidth(), editor->getHeight());
        window->add(*editor);
        main().setAboutShown(false, 0);
        pumpMessages(settleMs);
    }

    void closeEditorAndProcessor()
    {
        window.reset();
        if (editor != nullptr)
            processor->editorBeingDeleted(editor.get());
        editor.reset();
        processor.reset();
    }

    MainComp& main() { return editor->getMainComponent(); }
    StsCont* control(int layer, int type, int offset)
    {
        return controlOf(main().getPanel(), layer, type, offset);
    }

    std::unique_ptr<VantleAudioProcessor> processor;
    std::unique_ptr<VantleAudioProcessorEditor> editor;
    std::unique_ptr<TestWindow> window;
};
} // namespace vantle::test
