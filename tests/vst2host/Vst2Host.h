#pragma once

#include "EditorHost.h"

#include <fst/aeffectx.h>

#include <cstdint>
#include <string>
#include <vector>

// A minimal VST 2 host: loads a plug-in library, calls its VSTPluginMain with our host callback and
// wraps the dispatcher calls the tests need. One plug-in instance per object.
class Vst2Host : public EditorHost
{
public:
    explicit Vst2Host(const std::string& libraryPath);
    ~Vst2Host() override;

    Vst2Host(const Vst2Host&) = delete;
    Vst2Host& operator=(const Vst2Host&) = delete;

    bool loaded() const override { return effect != nullptr; }
    AEffect* get() const { return effect; }
    const std::string& loadError() const override { return error; }

    t_fstPtrInt dispatch(int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr,
                         float opt = 0.0f);
    std::string dispatchString(int opcode, int index = 0, size_t capacity = 256);

    void startProcessing(float sampleRate, int blockSize);
    void stopProcessing();

    // Parameters through the effect's own entry points.
    float getParameter(int index) const;
    void setParameter(int index, float value);

    // effGetChunk / effSetChunk: the whole plug-in, or only the current program.
    std::vector<char> getChunk(bool currentProgramOnly);
    void setChunk(const std::vector<char>& chunk, bool currentProgramOnly);

    // A raw MIDI message (up to 3 bytes) at a sample offset of the next block.
    struct MidiEvent
    {
        int deltaFrames;
        unsigned char bytes[3];
    };
    // Hands the events over with effProcessEvents, then runs one processReplacing block of n samples.
    // The plug-in's MIDI output for that block is collected in midiOutput.
    void processBlock(int numSamples, const std::vector<MidiEvent>& events = {});
    std::vector<MidiEvent> midiOutput;

    // Host transport reported to the plug-in through audioMasterGetTime.
    VstTimeInfo timeInfo{};
    bool provideTime = false;

    // Parameter changes the plug-in reported through audioMasterAutomate.
    struct Automation
    {
        int index;
        float value;
    };
    std::vector<Automation> automations;
    int beginEdits = 0, endEdits = 0;

    // The editor embedded in a host window: effEditOpen with the window's handle; the size the editor asks
    // for (effEditGetRect, later audioMasterSizeWindow) is given to the window. False without an editor.
    bool openEditor(HostWindow& window) override;
    // effEditIdle and the window's own events, for about `milliseconds`.
    void idle(int milliseconds) override;
    // effEditClose; the window stays for the caller to destroy, as hosts do right after.
    void closeEditor() override;
    int editorWidth() const override { return width; }
    int editorHeight() const override { return height; }
    std::size_t parameterChangesReported() const override { return automations.size(); }

private:
    static t_fstPtrInt hostCallback(AEffect* fx, int opcode, int index, t_fstPtrInt value, void* ptr,
                                    float opt);

    HostWindow* editorWindow = nullptr;
    int width = 0, height = 0;
    void* library = nullptr;
    AEffect* effect = nullptr;
    std::string error;
};
