#pragma once

#include "EditorHost.h"

#include <cstddef>
#include <string>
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

// A minimal VST 3 host on the SDK's interfaces alone: loads a module (a .vst3 bundle or its library),
// makes the audio effect class's component and its edit controller, connects them and starts processing
// as a host with the track running does; the editor is embedded in a host window whose frame brings the
// host's run loop (registered file descriptors and timers), which idle() runs. One plug-in instance per
// object; its destructor takes everything down in a host's order and unloads the module.
class Vst3Host : public EditorHost
{
public:
    explicit Vst3Host(const std::string& modulePath);
    ~Vst3Host() override;

    Vst3Host(const Vst3Host&) = delete;
    Vst3Host& operator=(const Vst3Host&) = delete;

    bool loaded() const override { return component != nullptr && controller != nullptr; }
    const std::string& loadError() const override { return error; }

    bool openEditor(HostWindow& window) override;
    // The run loop's ready file descriptors and due timers, and the window's own events.
    void idle(int milliseconds) override;
    // removed() and the view's last release; the window stays for the caller to destroy.
    void closeEditor() override;
    int editorWidth() const override { return width; }
    int editorHeight() const override { return height; }
    // performEdit calls through our component handler.
    std::size_t parameterChangesReported() const override;

    // Takes the instance down and unloads the module now (the destructor does it otherwise).
    void unload();
    // What went wrong in the reference counting or the run loop's bookkeeping: a plug-in that keeps a
    // reference to itself or to our objects, or leaves handlers registered after its editor closed.
    const std::vector<std::string>& faults() const { return hostingFaults; }

    // Numbers hosts and plug-ins agree on.
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

private:
    class Frame;
    class ComponentHandler;
    class HostApplication;

    void startProcessing();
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

    HostApplication* hostContext = nullptr;
    ComponentHandler* componentHandler = nullptr;
    Frame* frame = nullptr;
    Steinberg::IPlugView* view = nullptr;
    HostWindow* editorWindow = nullptr;
    int width = 0, height = 0;

    std::string error;
    std::vector<std::string> hostingFaults;
};
