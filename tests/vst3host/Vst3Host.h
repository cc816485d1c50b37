#pragma once

#include "EditorHost.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace Steinberg
{
class IPluginFactory;
class IPlugView;
namespace Vst
{
class IAudioProcessor;
class IComponent;
class IConnectionPoint;
class IEditController;
} // namespace Vst
} // namespace Steinberg

class Vst3PlugFrame;

// A minimal VST 3 host on the SDK's interfaces alone: loads a module (a .vst3 bundle or its library),
// makes the audio effect class's component and its edit controller, connects them and has the track
// running (processing set up and an audio thread calling process() block after block), as a host does.
// The editor is embedded in a host window; its frame is the host's run loop, which idle() runs. One
// plug-in instance per object; the destructor takes everything down in a host's order and unloads the
// module.
class Vst3Host : public EditorHost
{
public:
    explicit Vst3Host(const std::string& modulePath);
    ~Vst3Host() override;

    Vst3Host(const Vst3Host&) = delete;
    Vst3Host& operator=(const Vst3Host&) = delete;

    bool loaded() const override { return component != nullptr && controller != nullptr; }
    const std::string& loadError() const override { return error; }

    // createView, setFrame, getSize, attached to the window's X11 window.
    bool openEditor(HostWindow& window) override;
    // The run loop's ready file descriptors and due timers, and the window's own events.
    void idle(int milliseconds) override;
    // removed() and the view's last release; the window stays for the caller to destroy.
    void closeEditor() override;
    int editorWidth() const override { return width; }
    int editorHeight() const override { return height; }
    // performEdit calls through our component handler.
    std::size_t parameterChangesReported() const override;

    // Blocks the audio thread has had processed so far, and how many of those calls failed.
    std::size_t blocksProcessed() const { return processed.load(); }
    std::size_t blocksFailed() const { return failed.load(); }

    // Takes the instance down and unloads the module now (the destructor does it otherwise).
    void unload();
    // What went wrong in the reference counting or the run loop's bookkeeping: a plug-in that keeps
    // references to its own objects or to ours, or leaves handlers registered after its editor closed.
    const std::vector<std::string>& faults() const { return hostingFaults; }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

private:
    class ComponentHandler;
    class HostApplication;

    void startProcessing();
    void stopProcessing();
    void processBlocks(std::vector<int> inputChannels, std::vector<int> outputChannels);
    void fault(const std::string& what);

    void* library = nullptr;
    bool moduleEntered = false;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    bool controllerIsTheComponent = false;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;

    bool active = false, processing = false;
    std::thread audioThread;
    std::atomic<bool> audioRunning{false};
    std::atomic<std::size_t> processed{0}, failed{0};

    HostApplication* hostContext = nullptr;
    ComponentHandler* componentHandler = nullptr;
    Vst3PlugFrame* frame = nullptr;
    Steinberg::IPlugView* view = nullptr;
    HostWindow* editorWindow = nullptr;
    int width = 0, height = 0;

    std::string error;
    std::vector<std::string> hostingFaults;
};
