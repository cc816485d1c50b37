// The VST 2 entry point. JUCE's wrapper builds the effect (its own entry is renamed at compile time);
// it leaves out "no sound in stop" for an instrument, which this plug-in, making no sound at all,
// reports as well. Its pin properties name the two inputs and the two outputs "1" and "2": JUCE builds
// "Input L"/"Output R" from the bus names and never asks the processor for its channel names, so the
// dispatcher writes the pin number over JUCE's answer to those two requests.
#undef VSTPluginMain

#include <fst/aeffectx.h>

#include <atomic>
#include <cstdio>

#if defined(_WIN32)
#define VANTLE_VST_EXPORT extern "C" __declspec(dllexport)
#else
#define VANTLE_VST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

extern "C" AEffect* vantleJuceVSTPluginMain(audioMasterCallback audioMaster);

VANTLE_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster);

namespace
{
// JUCE's dispatcher: one function for every effect it creates.
std::atomic<AEffectDispatcherProc> juceDispatcher{nullptr};

t_fstPtrInt dispatchWithPinLabels(AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr,
                                  float opt)
{
    const auto result = juceDispatcher.load()(effect, opcode, index, value, ptr, opt);
    if ((opcode == effGetInputProperties || opcode == effGetOutputProperties) && result != 0 &&
        ptr != nullptr)
    {
        auto* pin = static_cast<VstPinProperties*>(ptr);
        // Pins are numbered from 1; the plug-in has two each way, so two digits always fit a short label.
        const int number = index < 0 ? 1 : (index > 98 ? 99 : index + 1);
        std::snprintf(pin->label, sizeof(pin->label), "%d", number);
        std::snprintf(pin->shortLabel, sizeof(pin->shortLabel), "%d", number);
    }
    return result;
}
} // namespace

VANTLE_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    AEffect* effect = vantleJuceVSTPluginMain(audioMaster);
    if (effect != nullptr)
    {
        effect->flags |= effFlagsNoSoundInStop;
        juceDispatcher = effect->dispatcher;
        effect->dispatcher = &dispatchWithPinLabels;
    }
    return effect;
}
