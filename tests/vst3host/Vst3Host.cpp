/*
 * Loads a VST 3 module with dlopen, makes the first factory class whose category is the audio
 * effect category, and wires its component to an edit controller. The controller is either the
 * component itself or a separate class from the factory, linked to the component through
 * connection points. The constructor then starts an audio thread that calls process once per block
 * period until stopProcessing. unload tears down in this order: editor, processing, connections,
 * controller, component, factory, the host's own objects and the module. It records in
 * hostingFaults every reference count the plug-in leaves over. The editor is embedded as an X11
 * window, and its resizes and run loop go through a Vst3PlugFrame that idle drives.
 */
#include "Vst3Host.h"
#include "HostWindow.h"
#include "Vst3HostObject.h"
#include "Vst3PlugFrame.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <thread>

#include <dlfcn.h>

using namespace Steinberg;

namespace
{
template <typename Interface> Interface* queryFrom(FUnknown* object, const TUID iid)
{
    void* found = nullptr;
    // A successful queryInterface hands out a counted reference, which the caller must release, as
    // is done for factory3 and the connection points.
    if (object == nullptr || object->queryInterface(iid, &found) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(found);
}

// A .vst3 bundle's library for this machine, or the path itself when it names the library.
std::string moduleLibrary(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path module(path);
    // A directory is taken as a bundle, and canonical resolves links so stem gives the bundle name
    // without its extension. For example, /p/Foo.vst3 becomes
    // /p/Foo.vst3/Contents/x86_64-linux/Foo.so.
    if (!fs::is_directory(module))
        return path;
    const auto bundle = fs::canonical(module);
    return (bundle / "Contents" / "x86_64-linux" / bundle.stem()).string() + ".so";
}

using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = IPluginFactory* (*)();
} // namespace

class Vst3Host::HostApplication final : public Vst3HostObject<Vst::IHostApplication>
{
public:
    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        // Answers only for FUnknown and IHostApplication; any other request gets a null object and
        // kNoInterface.
        if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(wanted, Vst::IHostApplication_iid))
            return hand(static_cast<Vst::IHostApplication*>(this), object);
        *object = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        const char* ours = "Vantle test host";
        size_t i = 0;
        // The plain ASCII name is widened character by character into the 128-character buffer and
        // then terminated.
        for (; ours[i] != '\0'; ++i)
            name[i] = static_cast<Vst::TChar>(ours[i]);
        name[i] = 0;
        return kResultOk;
    }

    // The component and the controller are connected directly, so no messages go through the host.
    tresult PLUGIN_API createInstance(TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

private:
    // With a private destructor the object cannot be deleted directly or live on the stack; it
    // ends only through release.
    ~HostApplication() override = default;
};

class Vst3Host::ComponentHandler final : public Vst3HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(wanted, Vst::IComponentHandler_iid))
            return hand(static_cast<Vst::IComponentHandler*>(this), object);
        *object = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override
    {
        // Only performEdit is counted; beginEdit and endEdit calls are accepted without a count.
        ++edits;
        return kResultOk;
    }
    tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

    // The editor's thread reports the edits; the host's thread reads them.
    std::atomic<std::size_t> edits{0};

private:
    ~ComponentHandler() override = default;
};

Vst3Host::Vst3Host(const std::string& modulePath)
    : hostContext(new HostApplication), componentHandler(new ComponentHandler),
      frame(new Vst3PlugFrame(
          [this](IPlugView& resized, ViewRect& size)
          {
              // Resize requests from any view other than the open one are refused. For the open
              // view, the size is stored, the window follows, and onSize confirms the new size to
              // the view.
              if (&resized != view)
                  return false;
              width = size.getWidth();
              height = size.getHeight();
              if (editorWindow != nullptr)
                  editorWindow->resize(width, height);
              resized.onSize(&size);
              return true;
          }))
{
    // Every failure below sets error and returns; the destructor's unload then undoes whatever was
    // set up so far.
    library = dlopen(moduleLibrary(modulePath).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        error = dlerror();
        return;
    }
    auto moduleEntry = reinterpret_cast<ModuleEntryFunction>(dlsym(library, "ModuleEntry"));
    auto getFactory = reinterpret_cast<GetFactoryFunction>(dlsym(library, "GetPluginFactory"));
    if (moduleEntry == nullptr || getFactory == nullptr)
    {
        error = "no ModuleEntry or GetPluginFactory";
        return;
    }
    if (!moduleEntry(library))
    {
        error = "ModuleEntry failed";
        return;
    }
    // Remembered so that ModuleExit is called only after a successful ModuleEntry.
    moduleEntered = true;
    factory = getFactory();
    if (factory == nullptr)
    {
        error = "GetPluginFactory returned no factory";
        return;
    }
    // The host context is given to the factory before any instance is created.
    if (auto* factory3 = queryFrom<IPluginFactory3>(factory, IPluginFactory3_iid))
    {
        factory3->setHostContext(static_cast<Vst::IHostApplication*>(hostContext));
        factory3->release();
    }

    TUID effectClass{};
    bool found = false;
    // The scan stops at the first audio effect class.
    for (int32 i = 0; i < factory->countClasses() && !found; ++i)
    {
        PClassInfo info{};
        // strncmp is bounded by the category array size, so a name without a terminator is still
        // compared safely within the array.
        if (factory->getClassInfo(i, &info) == kResultOk &&
            std::strncmp(info.category, kVstAudioEffectClass, PClassInfo::kCategorySize) == 0)
        {
            std::memcpy(effectClass, info.cid, sizeof(TUID));
            found = true;
        }
    }
    if (!found)
    {
        error = "the factory has no audio effect class";
        return;
    }

    void* made = nullptr;
    if (factory->createInstance(effectClass, Vst::IComponent_iid, &made) != kResultOk || made == nullptr)
    {
        error = "the audio effect class made no component";
        return;
    }
    component = static_cast<Vst::IComponent*>(made);
    // On failure the component is released and left null, so unload does not terminate it.
    if (component->initialize(static_cast<Vst::IHostApplication*>(hostContext)) != kResultOk)
    {
        error = "the component did not initialise";
        component->release();
        component = nullptr;
        return;
    }

    // A single component is its own controller; otherwise the component names the controller's class.
    controller = queryFrom<Vst::IEditController>(component, Vst::IEditController_iid);
    // When the component is also the controller, unload releases the extra reference and
    // terminates the object only once, through the component.
    controllerIsTheComponent = controller != nullptr;
    if (controller == nullptr)
    {
        TUID controllerClass{};
        made = nullptr;
        // The conditions are evaluated in turn, so createInstance runs only when a controller
        // class id was obtained.
        if (component->getControllerClassId(controllerClass) != kResultOk ||
            factory->createInstance(controllerClass, Vst::IEditController_iid, &made) != kResultOk ||
            made == nullptr)
        {
            error = "no edit controller";
            return;
        }
        controller = static_cast<Vst::IEditController*>(made);
        if (controller->initialize(static_cast<Vst::IHostApplication*>(hostContext)) != kResultOk)
        {
            error = "the edit controller did not initialise";
            controller->release();
            controller = nullptr;
            return;
        }
    }
    // Edits the plug-in performs are then counted by componentHandler.
    controller->setComponentHandler(componentHandler);

    // Component and controller talk to each other through their connection points.
    if (!controllerIsTheComponent)
    {
        componentConnection = queryFrom<Vst::IConnectionPoint>(component, Vst::IConnectionPoint_iid);
        controllerConnection = queryFrom<Vst::IConnectionPoint>(controller, Vst::IConnectionPoint_iid);
        // Both sides are connected only when both offer a connection point.
        if (componentConnection != nullptr && controllerConnection != nullptr)
        {
            componentConnection->connect(controllerConnection);
            controllerConnection->connect(componentConnection);
        }
    }

    // Processing starts right away, so a loaded host with an audio processor already has its audio
    // thread running.
    startProcessing();
}

Vst3Host::~Vst3Host()
{
    unload();
}

void Vst3Host::startProcessing()
{
    // This reference is released in unload; without IAudioProcessor nothing is activated or run.
    processor = queryFrom<Vst::IAudioProcessor>(component, Vst::IAudioProcessor_iid);
    if (processor == nullptr)
        return;
    // The buses the plug-in wants active, and buffers for every audio bus, active or not.
    std::vector<int32> inputChannels, outputChannels;
    // Event buses are only activated, and only audio buses get buffers. A bus whose info cannot be
    // read still gets a zero-channel entry, so buffer positions stay in line with bus indices.
    for (const auto type : {Vst::kAudio, Vst::kEvent})
        for (const auto direction : {Vst::kInput, Vst::kOutput})
            for (int32 i = 0; i < component->getBusCount(type, direction); ++i)
            {
                Vst::BusInfo info{};
                if (component->getBusInfo(type, direction, i, info) != kResultOk)
                    info.channelCount = 0;
                if ((info.flags & Vst::BusInfo::kDefaultActive) != 0)
                    component->activateBus(type, direction, i, true);
                if (type == Vst::kAudio)
                    (direction == Vst::kInput ? inputChannels : outputChannels).push_back(info.channelCount);
            }

    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, blockSize, sampleRate};
    if (processor->setupProcessing(setup) != kResultOk)
        return;
    // Each success is recorded, so stopProcessing undoes only the steps that succeeded.
    active = component->setActive(true) == kResultOk;
    processing = active && processor->setProcessing(true) == kResultOk;
    if (!processing)
        return;
    audioRunning = true;
    // The channel lists are copied into the thread, which owns them for its whole run.
    audioThread =
        std::thread([this, inputChannels, outputChannels] { processBlocks(inputChannels, outputChannels); });
}

namespace
{
// Sample buffers for a list of audio buses, in the form ProcessData points at.
class BusBuffers
{
public:
    explicit BusBuffers(const std::vector<int32>& channelsPerBus)
    {
        for (const auto channels : channelsPerBus)
        {
            pointers.emplace_back();
            for (int32 c = 0; c < channels; ++c)
            {
                samples.emplace_back(static_cast<size_t>(Vst3Host::blockSize), 0.0f);
                pointers.back().push_back(samples.back().data());
            }
        }
        // The bus headers are built only after every channel pointer exists, because adding
        // pointers earlier could move the lists that channelBuffers32 points into.
        for (auto& bus : pointers)
        {
            Vst::AudioBusBuffers buffers;
            buffers.numChannels = static_cast<int32>(bus.size());
            buffers.channelBuffers32 = bus.data();
            buses.push_back(buffers);
        }
    }
    int32 count() const { return static_cast<int32>(buses.size()); }
    // With no buses, count() is 0 and the pointer is null.
    Vst::AudioBusBuffers* get() { return buses.empty() ? nullptr : buses.data(); }
    void silence()
    {
        for (auto& channel : samples)
            std::fill(channel.begin(), channel.end(), 0.0f);
    }

private:
    std::list<std::vector<float>> samples; // stays where it is while more channels are added
    std::vector<std::vector<float*>> pointers;
    std::vector<Vst::AudioBusBuffers> buses;
};
} // namespace

void Vst3Host::processBlocks(std::vector<int32> inputChannels, std::vector<int32> outputChannels)
{
    // The buffers live on the audio thread for the whole loop, so data may keep pointing at them.
    BusBuffers inputs(inputChannels), outputs(outputChannels);
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numInputs = inputs.count();
    data.inputs = inputs.get();
    data.numOutputs = outputs.count();
    data.outputs = outputs.get();

    // One block per block's worth of time, as an audio interface asks for them.
    const auto period = std::chrono::microseconds(static_cast<std::int64_t>(1e6 * blockSize / sampleRate));
    auto next = std::chrono::steady_clock::now();
    while (audioRunning.load())
    {
        // Every block starts from silent input.
        inputs.silence();
        if (processor->process(data) == kResultOk)
            ++processed;
        else
            ++failed;
        // Sleeping until an absolute time keeps the schedule from drifting by the time process
        // takes; after an overrun, next is already past and the following block starts at once.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

void Vst3Host::stopProcessing()
{
    if (audioThread.joinable())
    {
        // The thread is joined before setProcessing(false) and setActive(false), so process never
        // overlaps with either call.
        audioRunning = false;
        audioThread.join();
    }
    if (processing)
        processor->setProcessing(false);
    if (active)
        component->setActive(false);
    processing = active = false;
}

void Vst3Host::unload()
{
    // Teardown runs in reverse order of setup: editor, processing, processor reference,
    // connections, controller, component, factory, host objects and module.
    closeEditor();
    stopProcessing();
    if (processor != nullptr)
        processor->release();
    processor = nullptr;

    // Both sides are disconnected before either reference is dropped.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect(controllerConnection);
        controllerConnection->disconnect(componentConnection);
    }
    for (auto* connection : {componentConnection, controllerConnection})
        if (connection != nullptr)
            connection->release();
    componentConnection = controllerConnection = nullptr;

    if (controller != nullptr)
    {
        controller->setComponentHandler(nullptr);
        if (!controllerIsTheComponent)
        {
            controller->terminate();
            // A separate controller is terminated and must have no references left after this
            // release.
            if (const auto left = controller->release(); left != 0)
                fault("the edit controller is still referenced " + std::to_string(left) +
                      " times at the end");
        }
        else
            controller->release();
        controller = nullptr;
    }
    if (component != nullptr)
    {
        component->terminate();
        if (const auto left = component->release(); left != 0)
            fault("the component is still referenced " + std::to_string(left) + " times at the end");
        component = nullptr;
    }
    if (factory != nullptr)
        factory->release();
    factory = nullptr;

    // With everything of the plug-in gone, it holds none of our objects any more.
    const auto check = [this](const char* what, const auto& object, uint32 allowed)
    {
        // references() counts the host's own reference too, plus what the frame may legitimately
        // keep. For example, with 1 allowed and 3 counted, the fault reads "keeps 2".
        if (object.references() > 1 + allowed)
            fault(std::string("the plug-in keeps ") + std::to_string(object.references() - 1) +
                  " references to the host's " + what);
    };
    if (hostContext != nullptr)
    {
        check("application context", *hostContext, 0);
        hostContext->release();
        hostContext = nullptr;
    }
    if (componentHandler != nullptr)
    {
        check("component handler", *componentHandler, 0);
        componentHandler->release();
        componentHandler = nullptr;
    }
    if (frame != nullptr)
    {
        check("editor frame", *frame, frame->referencesThePlugInMayKeep());
        frame->hostGone();
        frame->release();
        frame = nullptr;
    }

    if (moduleEntered)
    {
        // ModuleExit runs only after a successful ModuleEntry and once every object of the plug-in
        // is released; dlclose comes last.
        if (auto moduleExit = reinterpret_cast<ModuleExitFunction>(dlsym(library, "ModuleExit")))
            moduleExit();
        moduleEntered = false;
    }
    if (library != nullptr)
        dlclose(library);
    library = nullptr;
}

bool Vst3Host::openEditor(HostWindow& window)
{
    // Only one view is open at a time, and only on a loaded host and a valid window.
    if (!loaded() || view != nullptr || !window.valid())
        return false;
    view = controller->createView(Vst::ViewType::kEditor);
    if (view == nullptr)
        return false;
    // Only X11 window embedding is offered; a view without it is released at once.
    if (view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        view->release();
        view = nullptr;
        return false;
    }
    // Frame and window are set before attached, so size requests made while attaching already
    // reach the window.
    view->setFrame(frame);
    editorWindow = &window;
    ViewRect size;
    if (view->getSize(&size) == kResultOk)
    {
        width = size.getWidth();
        height = size.getHeight();
        window.resize(width, height);
    }
    if (view->attached(window.nativeHandle(), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        view->setFrame(nullptr);
        view->release();
        view = nullptr;
        editorWindow = nullptr;
        return false;
    }
    return true;
}

void Vst3Host::idle(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        if (editorWindow != nullptr)
            editorWindow->pumpEvents();
        // Each round pumps the window's events and runs the frame's run loop for up to 10 ms; a
        // do-while, so even 0 ms runs one round.
        frame->runOnce(10);
    } while (std::chrono::steady_clock::now() < end);
}

void Vst3Host::closeEditor()
{
    if (view == nullptr)
        return;
    // removed comes first, then the frame is detached, then the view is released. References or
    // run-loop handlers still held after that are recorded as faults.
    view->removed();
    view->setFrame(nullptr);
    if (const auto left = view->release(); left != 0)
        fault("the editor's view is still referenced " + std::to_string(left) + " times after it closed");
    view = nullptr;
    editorWindow = nullptr;
    if (frame->registrations() != 0)
        fault(std::to_string(frame->registrations()) +
              " run loop handlers are still registered after the editor closed");
}

std::size_t Vst3Host::parameterChangesReported() const
{
    // Counts performEdit calls; gives 0 after unload has released the handler.
    return componentHandler != nullptr ? componentHandler->edits.load() : 0;
}

void Vst3Host::fault(const std::string& what)
{
    // Faults are collected rather than thrown, so teardown always runs to the end.
    hostingFaults.push_back(what);
}
