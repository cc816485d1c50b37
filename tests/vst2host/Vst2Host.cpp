#include "Vst2Host.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
thread_local Vst2Host* hostBeingCreated = nullptr;

using EntryPoint = AEffect* (*)(audioMasterCallback);

void* openLibrary(const std::string& path, std::string& error)
{
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
        error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(module);
#else
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        error = dlerror();
    return handle;
#endif
}

void* findSymbol(void* library, const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
#else
    return dlsym(library, name);
#endif
}

void closeLibrary(void* library)
{
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(library));
#else
    dlclose(library);
#endif
}
} // namespace

Vst2Host::Vst2Host(const std::string& libraryPath)
{
    library = openLibrary(libraryPath, error);
    if (library == nullptr)
        return;

    auto entry = reinterpret_cast<EntryPoint>(findSymbol(library, "VSTPluginMain"));
    if (entry == nullptr)
    {
        error = "no VSTPluginMain";
        return;
    }

    hostBeingCreated = this;
    effect = entry(reinterpret_cast<audioMasterCallback>(&Vst2Host::hostCallback));
    hostBeingCreated = nullptr;
    if (effect == nullptr)
    {
        error = "VSTPluginMain returned no effect";
        return;
    }
    effect->user = this;
    dispatch(effOpen);
}

Vst2Host::~Vst2Host()
{
    if (effect != nullptr)
        dispatch(effClose);
    // The library stays loaded: JUCE keeps process-wide state (message manager, leak detectors)
    // that must outlive every instance, as in real hosts that keep plug-ins loaded.
    (void)closeLibrary;
}

t_fstPtrInt Vst2Host::dispatch(int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string Vst2Host::dispatchString(int opcode, int index, size_t capacity)
{
    std::vector<char> text(capacity + 1, '\0');
    dispatch(opcode, index, 0, text.data());
    return std::string(text.data());
}

void Vst2Host::startProcessing(float sampleRate, int blockSize)
{
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effMainsChanged, 0, 1);
}

void Vst2Host::stopProcessing()
{
    dispatch(effMainsChanged, 0, 0);
}

t_fstPtrInt Vst2Host::hostCallback(AEffect* fx, int opcode, int index, t_fstPtrInt, void*, float opt)
{
    Vst2Host* host = fx != nullptr && fx->user != nullptr ? static_cast<Vst2Host*>(fx->user) : hostBeingCreated;
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        return host != nullptr && host->provideTime ? reinterpret_cast<t_fstPtrInt>(&host->timeInfo) : 0;
    case audioMasterAutomate:
        if (host != nullptr)
            host->automations.push_back({index, opt});
        return 0;
    case audioMasterBeginEdit:
        if (host != nullptr)
            ++host->beginEdits;
        return 0;
    case audioMasterEndEdit:
        if (host != nullptr)
            ++host->endEdits;
        return 0;
    default:
        return 0;
    }
}
