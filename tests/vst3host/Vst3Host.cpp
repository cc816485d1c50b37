#include "Vst3Host.h"
#include "HostWindow.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <poll.h>

using namespace Steinberg;

namespace
{
// Our side's objects are reference counted as the interfaces ask and deleted by their last release.
// The count is readable so the host can tell whether the plug-in gave back every reference it took.
class Counted
{
public:
    uint32 references() const { return count.load(); }

protected:
    uint32 addOne() { return ++count; }
    uint32 removeOne() { return --count; }

private:
    std::atomic<uint32> count{1};
};

#define VANTLE_HOST_OBJECT_REFERENCES                                                                        \
    uint32 PLUGIN_API addRef() override                                                                      \
    {                                                                                                        \
        return addOne();                                                                                     \
    }                                                                                                        \
    uint32 PLUGIN_API release() override                                                                     \
    {                                                                                                        \
        const uint32 left = removeOne();                                                                     \
        if (left == 0)                                                                                       \
            delete this;                                                                                     \
        return left;                                                                                         \
    }

template <typename Interface> Interface* queryFrom(FUnknown* object, const TUID iid)
{
    void* found = nullptr;
    if (object == nullptr || object->queryInterface(iid, &found) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(found);
}

// A .vst3 bundle's library for this machine, or the path itself when it names the library.
std::string moduleLibrary(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path module(path);
    if (!fs::is_directory(module))
        return path;
    const auto bundle = fs::canonical(module);
    return (bundle / "Contents" / "x86_64-linux" / bundle.stem()).string() + ".so";
}

using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = IPluginFactory* (*)();
} // namespace

class Vst3Host::HostApplication final : public Vst::IHostApplication, public Counted
{
public:
    VANTLE_HOST_OBJECT_REFERENCES

    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(wanted, Vst::IHostApplication_iid))
        {
            addRef();
            *object = static_cast<Vst::IHostApplication*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        const char* ours = "Vantle test host";
        size_t i = 0;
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
    ~HostApplication() = default;
};

class Vst3Host::ComponentHandler final : public Vst::IComponentHandler, public Counted
{
public:
    VANTLE_HOST_OBJECT_REFERENCES

    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(wanted, Vst::IComponentHandler_iid))
        {
            addRef();
            *object = static_cast<Vst::IComponentHandler*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override
    {
        ++edits;
        return kResultOk;
    }
    tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

    // The editor's thread reports the edits; the host's thread reads them.
    std::atomic<std::size_t> edits{0};

private:
    ~ComponentHandler() = default;
};

// The editor's frame: it resizes the host window when the view asks, and it is the host's run loop on
// Linux (the plug-in asks the frame for it), whose file descriptors and timers idle() serves.
class Vst3Host::Frame final : public IPlugFrame, public Linux::IRunLoop, public Counted
{
public:
    explicit Frame(Vst3Host& hostIn) : host(&hostIn) {}

    VANTLE_HOST_OBJECT_REFERENCES

    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(wanted, IPlugFrame_iid))
        {
            addRef();
            *object = static_cast<IPlugFrame*>(this);
            return kResultOk;
        }
        if (FUnknownPrivate::iidEqual(wanted, Linux::IRunLoop_iid))
        {
            ++runLoopQueries;
            addRef();
            *object = static_cast<Linux::IRunLoop*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API resizeView(IPlugView* resized, ViewRect* size) override
    {
        if (host == nullptr || resized == nullptr || size == nullptr || resized != host->view)
            return kInvalidArgument;
        host->width = size->getWidth();
        host->height = size->getHeight();
        if (host->editorWindow != nullptr)
            host->editorWindow->resize(host->width, host->height);
        resized->onSize(size);
        return kResultTrue;
    }

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        handler->addRef();
        descriptors.push_back({handler, fd});
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        return forget(descriptors, handler);
    }

    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler,
                                     Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;
        handler->addRef();
        const auto interval = std::chrono::milliseconds(milliseconds);
        timers.push_back({handler, interval, std::chrono::steady_clock::now() + interval});
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override
    {
        return forget(timers, handler);
    }

    // Waits up to `milliseconds` for a registered descriptor to become ready, then calls the handlers of
    // the ready ones and of the due timers. A handler may register or unregister others while it runs.
    void runOnce(int milliseconds)
    {
        const auto now = std::chrono::steady_clock::now();
        for (const auto& t : timers)
        {
            const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
            milliseconds = static_cast<int>(std::clamp<long long>(untilDue, 0, milliseconds));
        }

        const auto watched = descriptors;
        std::vector<pollfd> polled;
        for (const auto& d : watched)
            polled.push_back({d.fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), milliseconds) > 0)
            for (size_t i = 0; i < polled.size(); ++i)
                if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                    stillHas(descriptors, watched[i]))
                    call(watched[i].handler, [&](Linux::IEventHandler* h) { h->onFDIsSet(watched[i].fd); });

        const auto due = timers;
        for (const auto& t : due)
        {
            if (std::chrono::steady_clock::now() < t.due || !stillHas(timers, t))
                continue;
            for (auto& registered : timers)
                if (registered.handler == t.handler)
                    registered.due = std::chrono::steady_clock::now() + registered.interval;
            call(t.handler, [](Linux::ITimerHandler* h) { h->onTimer(); });
        }
    }

    size_t registrations() const { return descriptors.size() + timers.size(); }
    // JUCE 7's wrapper asks the frame for the run loop when its view is attached and again when it is
    // removed, and releases neither reference; a host whose frame is not reference counted never
    // notices. Those references are the only ones the plug-in may keep.
    uint32 referencesThePlugInMayKeep() const { return runLoopQueries; }
    void hostGone() { host = nullptr; }

private:
    ~Frame() = default;

    struct Descriptor
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
        bool operator==(const Descriptor& other) const { return handler == other.handler && fd == other.fd; }
    };
    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
        bool operator==(const Timer& other) const { return handler == other.handler; }
    };

    template <typename Entry> static bool stillHas(const std::vector<Entry>& entries, const Entry& entry)
    {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    // The handler stays alive while it runs even if it unregisters itself.
    template <typename Handler, typename Call> static void call(Handler* handler, Call&& body)
    {
        handler->addRef();
        body(handler);
        handler->release();
    }

    template <typename Entry, typename Handler>
    static tresult forget(std::vector<Entry>& entries, Handler* handler)
    {
        std::vector<Handler*> released;
        for (auto it = entries.begin(); it != entries.end();)
            if (it->handler == handler)
            {
                released.push_back(it->handler);
                it = entries.erase(it);
            }
            else
                ++it;
        for (auto* h : released)
            h->release();
        return released.empty() ? kInvalidArgument : kResultTrue;
    }

    Vst3Host* host;
    uint32 runLoopQueries = 0;
    std::vector<Descriptor> descriptors;
    std::vector<Timer> timers;
};

Vst3Host::Vst3Host(const std::string& modulePath)
    : hostContext(new HostApplication), componentHandler(new ComponentHandler), frame(new Frame(*this))
{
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
    moduleEntered = true;
    factory = getFactory();
    if (factory == nullptr)
    {
        error = "GetPluginFactory returned no factory";
        return;
    }
    if (auto* factory3 = queryFrom<IPluginFactory3>(factory, IPluginFactory3_iid))
    {
        factory3->setHostContext(static_cast<Vst::IHostApplication*>(hostContext));
        factory3->release();
    }

    TUID effectClass{};
    bool found = false;
    for (int32 i = 0; i < factory->countClasses() && !found; ++i)
    {
        PClassInfo info{};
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
    if (component->initialize(static_cast<Vst::IHostApplication*>(hostContext)) != kResultOk)
    {
        error = "the component did not initialise";
        component->release();
        component = nullptr;
        return;
    }

    // A single component is its own controller; otherwise the component names the controller's class.
    controller = queryFrom<Vst::IEditController>(component, Vst::IEditController_iid);
    controllerIsTheComponent = controller != nullptr;
    if (controller == nullptr)
    {
        TUID controllerClass{};
        made = nullptr;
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
    controller->setComponentHandler(componentHandler);

    // Component and controller talk to each other through their connection points.
    if (!controllerIsTheComponent)
    {
        componentConnection = queryFrom<Vst::IConnectionPoint>(component, Vst::IConnectionPoint_iid);
        controllerConnection = queryFrom<Vst::IConnectionPoint>(controller, Vst::IConnectionPoint_iid);
        if (componentConnection != nullptr && controllerConnection != nullptr)
        {
            componentConnection->connect(controllerConnection);
            controllerConnection->connect(componentConnection);
        }
    }

    startProcessing();
}

Vst3Host::~Vst3Host()
{
    unload();
}

void Vst3Host::startProcessing()
{
    processor = queryFrom<Vst::IAudioProcessor>(component, Vst::IAudioProcessor_iid);
    if (processor == nullptr)
        return;
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, blockSize, sampleRate};
    if (processor->setupProcessing(setup) != kResultOk)
        return;
    active = component->setActive(true) == kResultOk;
    processing = active && processor->setProcessing(true) == kResultOk;
}

void Vst3Host::unload()
{
    closeEditor();
    if (processing)
        processor->setProcessing(false);
    if (active)
        component->setActive(false);
    processing = active = false;
    if (processor != nullptr)
        processor->release();
    processor = nullptr;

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
    const auto check = [this](const char* what, const Counted& object, uint32 allowed)
    {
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
    if (!loaded() || view != nullptr || !window.valid())
        return false;
    view = controller->createView(Vst::ViewType::kEditor);
    if (view == nullptr)
        return false;
    if (view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        view->release();
        view = nullptr;
        return false;
    }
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
        frame->runOnce(10);
    } while (std::chrono::steady_clock::now() < end);
}

void Vst3Host::closeEditor()
{
    if (view == nullptr)
        return;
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
    return componentHandler != nullptr ? componentHandler->edits.load() : 0;
}

void Vst3Host::fault(const std::string& what)
{
    hostingFaults.push_back(what);
}
