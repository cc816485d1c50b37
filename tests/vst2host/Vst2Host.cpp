/*
 * Loads a VST 2 plug-in library by path, calls its VSTPluginMain with hostCallback and keeps the
 * returned AEffect, which it then drives through the dispatcher and the effect's own function
 * pointers. The plug-in calls back into hostCallback. That callback finds its Vst2Host through
 * AEffect::user, or through the thread-local hostBeingCreated while VSTPluginMain is still running
 * and user is not yet set. The callback stores automation, edit gestures, MIDI output and editor
 * size requests in the host's public fields, and answers transport queries from timeInfo. Call
 * startProcessing before processBlock, and openEditor before idle and closeEditor.
 */
#include "Vst2Host.h"
#include "HostWindow.h"

#include <chrono>
#include <thread>

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
// Set only around the VSTPluginMain call, so callbacks made before effect->user is filled in still
// reach the host being built. Being thread_local, it keeps hosts constructed on separate threads
// apart.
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
    // RTLD_NOW makes unresolved symbols fail here rather than at first use; RTLD_LOCAL keeps the
    // plug-in's symbols out of the global namespace. On failure the result is null and error holds
    // the loader's message.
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

// Each failing step returns early with error set and effect left null, so loaded() reports false
// and the destructor skips effClose.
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
    // While the entry point runs, hostBeingCreated lets early callbacks such as audioMasterVersion
    // find this object.
    effect = entry(reinterpret_cast<audioMasterCallback>(&Vst2Host::hostCallback));
    hostBeingCreated = nullptr;
    if (effect == nullptr)
    {
        error = "VSTPluginMain returned no effect";
        return;
    }
    // From here on hostCallback finds this object through user, so several hosts can exist side by
    // side, each tied to its own effect.
    effect->user = this;
    // effOpen comes after user is set, so callbacks made during opening already reach this host.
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
    // Dereferences effect unchecked: every caller needs loaded() to be true first.
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string Vst2Host::dispatchString(int opcode, int index, size_t capacity)
{
    // One byte more than capacity, all zero, so the text stays terminated even if the plug-in
    // fills all capacity bytes; the result ends at the first zero byte.
    std::vector<char> text(capacity + 1, '\0');
    dispatch(opcode, index, 0, text.data());
    return std::string(text.data());
}

void Vst2Host::startProcessing(float sampleRate, int blockSize)
{
    // The sample rate travels in opt as a float. Rate and block size are given before
    // effMainsChanged with value 1 resumes the plug-in.
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effMainsChanged, 0, 1);
}

void Vst2Host::stopProcessing()
{
    // effMainsChanged with value 0 suspends the plug-in again.
    dispatch(effMainsChanged, 0, 0);
}

float Vst2Host::getParameter(int index) const
{
    return effect->getParameter(effect, index);
}

void Vst2Host::setParameter(int index, float value)
{
    effect->setParameter(effect, index, value);
}

std::vector<char> Vst2Host::getChunk(bool currentProgramOnly)
{
    void* data = nullptr;
    // Index 1 asks for the current program only and 0 for the whole plug-in; the plug-in writes a
    // pointer to its own bytes into data and returns their count.
    const auto size = dispatch(effGetChunk, currentProgramOnly ? 1 : 0, 0, &data);
    // A null pointer or a size of zero or less gives an empty vector.
    if (data == nullptr || size <= 0)
        return {};
    const auto* bytes = static_cast<const char*>(data);
    // The bytes are copied into a vector the caller owns.
    return std::vector<char>(bytes, bytes + size);
}

void Vst2Host::setChunk(const std::vector<char>& chunk, bool currentProgramOnly)
{
    // The dispatcher takes a writable pointer, so the plug-in gets a copy and the caller's const
    // vector is left as it was; value carries the byte count.
    std::vector<char> copy(chunk);
    dispatch(effSetChunk, currentProgramOnly ? 1 : 0, static_cast<t_fstPtrInt>(copy.size()), copy.data());
}

void Vst2Host::processBlock(int numSamples, const std::vector<MidiEvent>& events)
{
    if (!events.empty())
    {
        // midi holds the events and list holds pointers into midi, so both must live until
        // effProcessEvents returns.
        std::vector<VstMidiEvent> midi(events.size());
        // VstEvents ends in a flexible array of event pointers; room for all of them follows it.
        std::vector<char> list(sizeof(VstEvents) + events.size() * sizeof(VstEvent*));
        auto* header = reinterpret_cast<VstEvents*>(list.data());
        header->numEvents = static_cast<int>(events.size());
        for (size_t i = 0; i < events.size(); ++i)
        {
            VstMidiEvent& e = midi[i];
            // Zeroing leaves every field not assigned below at zero.
            std::memset(&e, 0, sizeof(e));
            e.type = kVstMidiType;
            e.byteSize = sizeof(VstMidiEvent);
            e.deltaFrames = events[i].deltaFrames;
            // Exactly three bytes are copied for every message; for a two-byte message such as
            // Program Change the third byte goes over as the caller gave it.
            std::memcpy(e.midiData, events[i].bytes, 3);
            header->events[i] = reinterpret_cast<VstEvent*>(&e);
        }
        dispatch(effProcessEvents, 0, 0, header);
    }

    // Silent stereo input and scratch stereo output of numSamples each, made anew for every block;
    // the audio output is not kept.
    std::vector<float> inL(static_cast<size_t>(numSamples), 0.0f), inR(inL), outL(inL), outR(inL);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    // Cleared right before processReplacing, so afterwards midiOutput holds only what the plug-in
    // sent during this block.
    midiOutput.clear();
    effect->processReplacing(effect, inputs, outputs, numSamples);
}

bool Vst2Host::openEditor(HostWindow& window)
{
    if (!window.valid())
        return false;
    // Set before effEditOpen so an audioMasterSizeWindow during opening already resizes the
    // window; reset if the plug-in answers 0, meaning it has no editor.
    editorWindow = &window;
    if (dispatch(effEditOpen, 0, 0, window.nativeHandle()) == 0)
    {
        editorWindow = nullptr;
        return false;
    }
    ERect* rect = nullptr;
    // The plug-in writes a pointer to its own rectangle; when that stays null the size is
    // unchanged. For example, left 0 and right 800 give a width of 800.
    dispatch(effEditGetRect, 0, 0, &rect);
    if (rect != nullptr)
    {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        window.resize(width, height);
    }
    return true;
}

void Vst2Host::idle(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // A do-while, so even 0 ms runs one round; each round pumps the window, sends effEditIdle and
    // sleeps 10 ms, so 100 ms means about 10 rounds.
    do
    {
        if (editorWindow != nullptr)
        {
            editorWindow->pumpEvents();
            dispatch(effEditIdle);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
}

void Vst2Host::closeEditor()
{
    // Does nothing when no editor is open, so a second call or a call without openEditor has no
    // effect.
    if (editorWindow == nullptr)
        return;
    dispatch(effEditClose);
    editorWindow = nullptr;
}

t_fstPtrInt Vst2Host::hostCallback(AEffect* fx, int opcode, int index, t_fstPtrInt value, void* ptr,
                                   float opt)
{
    // During VSTPluginMain, fx->user is still empty, so the host under construction is used
    // instead.
    Vst2Host* host =
        fx != nullptr && fx->user != nullptr ? static_cast<Vst2Host*>(fx->user) : hostBeingCreated;
    switch (opcode)
    {
    case audioMasterVersion:
        // Reports the host as VST 2.4.
        return 2400;
    case audioMasterGetTime:
        // The plug-in gets a pointer to timeInfo itself only when provideTime is set, and 0 (no
        // transport) otherwise. Tests may therefore change timeInfo between blocks.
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
    case audioMasterProcessEvents:
        // Only MIDI events are copied; other event types are skipped. The answer is 1 even when
        // nothing was recorded.
        if (host != nullptr && ptr != nullptr)
        {
            const auto* list = static_cast<const VstEvents*>(ptr);
            for (int i = 0; i < list->numEvents; ++i)
            {
                const VstEvent* e = list->events[i];
                if (e != nullptr && e->type == kVstMidiType)
                {
                    const auto* m = reinterpret_cast<const VstMidiEvent*>(e);
                    MidiEvent copy{m->deltaFrames, {}};
                    std::memcpy(copy.bytes, m->midiData, 3);
                    host->midiOutput.push_back(copy);
                }
            }
        }
        return 1;
    case audioMasterSizeWindow:
        // The requested width arrives in index and the height in value; without an open editor
        // window the request is refused with 0.
        if (host != nullptr && host->editorWindow != nullptr)
        {
            host->width = index;
            host->height = static_cast<int>(value);
            host->editorWindow->resize(index, static_cast<int>(value));
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
