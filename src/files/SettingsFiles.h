#pragma once

#include "files/FileFormats.h"
#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <optional>

// The plug-in's own files outside the host project: the MIDI and editor settings block, the mirror of the
// synthesizer's eight banks, the editor geometry, the default library and the MIDI port choice. They all
// live in the settings folder "Vantlettings" inside the user's application-data folder; the start-up
// preset lives in "Library/Prophet 12" of the same application-data folder.
//
// Every file is replaced through a temporary file in the same folder that is renamed over the old one,
// so a crash or a full disk while saving leaves either the old file or the new one, never a torn or
// missing file. Readers never read past a file's end.
namespace vantle::settings
{
juce::File getAppDataFolder();
// Points every settings path at another folder in place of the user's application-data folder. Test
// programs call it once at start, before anything reads a file: on Windows the application-data folder
// comes from the shell, not from the environment, so only this keeps tests away from the user's files.
void overrideAppDataFolder(const juce::File& folder);
juce::File getSettingsFolder();    // <app data>/Vantlettings
juce::File getSettingsFile();      // ph12plugstV2.dat
juce::File getBankDataFile();      // Ph12_data.dat
juce::File getGeometryFile();      // pro12ltwh.dat
juce::File getLibraryFile();       // p12Lib.p12l
juce::File getPortsFile();         // pro12plports.dat
juce::File getOptionsFile();       // pro12opts.dat
juce::File getStartupPresetFile(); // <app data>/Library/Prophet 12/preset.prop12patch

// The whole file, or an empty block when it does not exist or cannot be read.
juce::MemoryBlock readWholeFile(const juce::File& file);
// Replaces the file's content (creating its folder when missing). Returns false when it could not be
// written; the old content is then still there.
bool replaceFileContent(const juce::File& file, const void* data, size_t size);
bool replaceFileContent(const juce::File& file, const juce::MemoryBlock& data);
// Several plug-in instances share these files, and each stores only what it changed itself: it reads
// the file as it is now, `merge` applies its own changes to those bytes (an empty block when the file
// is missing or unreadable) and returns whether there is anything to write, and the result replaces the
// file. Read, merge and write happen under one lock of the process, so two instances saving at once
// never lose each other's changes. Returns false only when a write failed.
bool mergeIntoFile(const juce::File& file, const std::function<bool(juce::MemoryBlock& content)>& merge);

// ---- settings block (ph12plugstV2.dat)
inline constexpr int settingsBlockSize = 400;
// 400 bytes of 0 except bytes 0, 1, 2 = 255 and byte 3 = 100.
juce::MemoryBlock defaultSettingsBlock();
// Reads the settings file. When it does not exist the defaults are written to it at once; a file shorter
// than 400 bytes gives the defaults (kept in memory only). Always 400 bytes.
juce::MemoryBlock loadSettingsBlock();
bool saveSettingsBlock(const juce::MemoryBlock& block);
// Stores the bytes of `block` whose flag in `changed` is set into the settings file as it is now, the
// other bytes as the file has them. A missing or short file gets the whole block. Nothing is written
// when no byte is flagged and the file is whole. False when the write failed.
bool mergeSettingsBlock(const juce::MemoryBlock& block, const std::array<bool, settingsBlockSize>& changed);

// Big-endian 32-bit integers inside the settings block; reads outside the block give 0, writes outside
// it do nothing.
int readInt32(const juce::MemoryBlock& block, int offset);
void writeInt32(juce::MemoryBlock& block, int offset, int value);

// ---- bank data (Ph12_data.dat): "Proph12 Data>", 8 banks of 99 records, "<Proph12 Data"
inline constexpr int containerTagSize = fileTagSize;
inline constexpr int bankBytes = record::bankSize;
inline constexpr int mirroredBankCount = 8;
inline constexpr int bankDataSize = containerTagSize + mirroredBankCount * bankBytes + containerTagSize;
// A stored file of at most this many bytes is not used at all.
inline constexpr int bankDataMinimumSize = 1000;

// The number of whole banks (0..8) a stored bank data file of `fileSize` bytes holds; 0 when the file
// is to be ignored.
int wholeBanksInBankData(juce::int64 fileSize);
// Bank i of the stored data (bankBytes bytes); empty when the data does not hold it whole.
juce::MemoryBlock bankFromBankData(const juce::MemoryBlock& data, int bank);
// The container for eight banks; each bank's bytes are cut or zero-filled to bankBytes.
juce::MemoryBlock makeBankData(const std::array<juce::MemoryBlock, mirroredBankCount>& banks);
// The byte in bank data where record `slot` of bank `bank` starts.
inline constexpr int bankDataRecordStart(int bank, int slot)
{
    return containerTagSize + bank * bankBytes + slot * record::size;
}

// ---- port settings (pro12plports.dat): input name 0F output name 10 "NONE" 11 choice 12
struct PortSettings
{
    juce::String inputName{"NONE"};
    juce::String outputName{"NONE"};
    juce::String thirdName{"NONE"};
    juce::String sysexChoiceText{"0"};
    int sysexBufferChoice = 0; // the value read from the file when non-zero, else 0

    juce::StringArray asList() const { return {inputName, outputName, thirdName, sysexChoiceText}; }
};
// The file's bytes: each character's low 8 bits, each string followed by its marker.
juce::MemoryBlock buildPortSettingsFile(const PortSettings& settings);
// Reads the markers back. Missing markers leave the defaults for what they delimit; markers out of order
// give the defaults for everything.
PortSettings parsePortSettingsFile(const juce::MemoryBlock& bytes);

// ---- start-up preset: "Prophet12VantleSettings" ... then the 1024-byte record at byte 33
inline constexpr int startupPresetHeaderSize = 23;
inline constexpr int startupPresetRecordOffset = 33;
// The record of the start-up preset file, when the file exists, starts with the expected 23 characters
// and is long enough to hold the whole record.
std::optional<juce::MemoryBlock> readStartupPresetRecord();
std::optional<juce::MemoryBlock> startupPresetRecordFrom(const juce::MemoryBlock& fileBytes);

// ---- editor geometry (pro12ltwh.dat): 100 bytes of 16-bit big-endian numbers
struct EditorGeometry
{
    int mainX = 0, mainY = 0, mainWidth = 0, mainHeight = 0;
    int panelWidth = 0, panelHeight = 0;       // the panel position is always stored as 0, 0
    int keyboardWidth = 0, keyboardHeight = 0; // the keyboard position is always stored as 0, 0
    double keyboardZoom1 = 0.0, keyboardZoom2 = 0.0;
};
inline constexpr int geometryFileSize = 100;
juce::MemoryBlock buildGeometryFile(const EditorGeometry& geometry);
// Nothing when the bytes are 2 or fewer; missing values of a short file read as 0.
std::optional<EditorGeometry> parseGeometryFile(const juce::MemoryBlock& bytes);
std::optional<EditorGeometry> loadGeometry();
bool saveGeometry(const EditorGeometry& geometry);

// ---- editor options (pro12opts.dat): one byte, 1 while "Show Changes" is on
inline constexpr int optionsFileSize = 1;
// Off when the file is missing, not exactly one byte long or holds any other value.
bool loadShowChanges();
bool saveShowChanges(bool on);
} // namespace vantle::settings
