// The VST 2 entry point. JUCE's wrapper builds the effect (its own entry is renamed at compile time);
// it leaves out "no sound in stop" for an instrument, which this plug-in, making no sound at all,
// reports as well.
#undef VSTPluginMain

#include <fst/aeffectx.h>

#if defined(_WIN32)
#define VANTLE_VST_EXPORT extern "C" __declspec(dllexport)
#else
#define VANTLE_VST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

extern "C" AEffect* vantleJuceVSTPluginMain(audioMasterCallback audioMaster);

VANTLE_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster);

VANTLE_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    AEffect* effect = vantleJuceVSTPluginMain(audioMaster);
    if (effect != nullptr)
        effect->flags |= effFlagsNoSoundInStop;
    return effect;
}
