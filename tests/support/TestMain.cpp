#include "files/SettingsFiles.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// Every test executable runs with HOME (and with it JUCE's user application-data folder) pointing at
// a fresh temporary folder, so a test can never touch the real user's settings or data files.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    // A folder of this process's own: parallel test processes must never share (and so delete) one.
    juce::Random random(juce::Time::getHighResolutionTicks() ^ reinterpret_cast<std::intptr_t>(&argc));
    fs::path base;
    do
        base = fs::temp_directory_path() /
               ("vantle-test-home-" + std::to_string(random.nextInt64() & 0x7fffffffffff));
    while (!fs::create_directory(base));
#if defined(_WIN32)
    _putenv_s("APPDATA", base.string().c_str());
    _putenv_s("USERPROFILE", base.string().c_str());
#else
    setenv("HOME", base.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
#endif
#if defined(_WIN32)
    vantle::settings::overrideAppDataFolder(juce::File(juce::String(base.string())));
#else
    vantle::settings::overrideAppDataFolder(
        juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return result;
}
