#include "FuzzHarness.h"

#include "files/SettingsFiles.h"

#include <juce_events/juce_events.h>

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vantle::fuzz
{
std::unique_ptr<FuzzHarness> makeMidiInputHarness();
std::unique_ptr<FuzzHarness> makeSysexHarness();
std::unique_ptr<FuzzHarness> makeFileReadersHarness();
std::unique_ptr<FuzzHarness> makeLinkStartupHarness();
std::unique_ptr<FuzzHarness> makeStateChunksHarness();
std::unique_ptr<FuzzHarness> makeHostMidiHarness();

juce::StringArray harnessNames()
{
    return {"midi_input", "sysex", "file_readers", "link_startup", "state_chunks", "host_midi"};
}

std::unique_ptr<FuzzHarness> makeHarness(const juce::String& name)
{
    if (name == "midi_input")
        return makeMidiInputHarness();
    if (name == "sysex")
        return makeSysexHarness();
    if (name == "file_readers")
        return makeFileReadersHarness();
    if (name == "link_startup")
        return makeLinkStartupHarness();
    if (name == "state_chunks")
        return makeStateChunksHarness();
    if (name == "host_midi")
        return makeHostMidiHarness();
    return nullptr;
}

namespace
{
// ALSA reports on stderr each time a link looks for MIDI devices on a machine without a sequencer;
// a harness that starts a link per input would drown its own reports in that.
void ignoreAlsaMessages(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void prepareFuzzEnvironment()
{
    snd_lib_error_set_handler(ignoreAlsaMessages);
    juce::initialiseJuce_GUI();
    juce::MessageManager::getInstance();
    // A folder of this process's own stands in for the user's application-data folder, so no input
    // ever reads or replaces the real settings.
    const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("vantle-fuzz-home", "", false);
    home.createDirectory();
    ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    settings::overrideAppDataFolder(home.getChildFile(".config"));
    settings::getAppDataFolder().createDirectory();
    static std::string homePath;
    homePath = home.getFullPathName().toStdString();
    std::atexit(
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all(homePath, ignored);
        });
}
} // namespace vantle::fuzz
