#pragma once

#include "FuzzCheck.h"

#include "files/SettingsFiles.h"

namespace vantle::fuzz
{
// Files the plug-in keeps in its settings folder.
inline bool isKnownSettingsFile(const juce::String& name)
{
    return name == "ph12plugstV2.dat" || name == "Ph12_data.dat" || name == "pro12ltwh.dat" ||
           name == "p12Lib.p12l" || name == "pro12plports.dat";
}

// Reading and writing left nothing behind outside the settings folder (and the start-up preset's own
// folder), and nothing inside it but the plug-in's own files: no stray temporary file of a replaced file.
inline void checkOnlyOwnFilesWritten()
{
    const auto appData = settings::getAppDataFolder();
    for (const auto& entry : appData.findChildFiles(juce::File::findFilesAndDirectories, false, "*"))
        VANTLE_FUZZ_CHECK(entry == settings::getSettingsFolder() || entry.getFileName() == "Library");
    for (const auto& entry :
         settings::getSettingsFolder().findChildFiles(juce::File::findFilesAndDirectories, false, "*"))
        VANTLE_FUZZ_CHECK(entry.existsAsFile() && isKnownSettingsFile(entry.getFileName()));
}
} // namespace vantle::fuzz
