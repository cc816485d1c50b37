/*
 * Keeps library records as one contiguous block of 1024-byte records, with `foldedNames` holding
 * one lower-cased name per record in the same order for searching. A filtered view (visible
 * row-to-record indices, per-category counts, selection, top row) is rebuilt by refresh, which
 * reads `foldedNames` by record index, so every change to `records` brings `foldedNames` into step
 * before refresh runs. Imports take two steps: importRecords removes duplicates into
 * `importBuffer`, and takeImport moves that buffer into the library. Library files are read
 * through FileMan and must start with the library header.
 */
#include "files/ProgramLibrary.h"

#include "files/FileFormats.h"
#include "files/FileMan.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace
{
constexpr size_t recordBytes = static_cast<size_t>(ProgramLibrary::recordSize);

// Bytes outside 32..127 are shown as 'A'.
char displayChar(juce::uint8 byte) noexcept
{
    return (byte >= 32 && byte <= 127) ? static_cast<char>(byte) : 'A';
}

// Folds the displayed characters rather than the raw bytes, so a search matches what the user
// sees; a 0 byte folds to 'a'.
std::string foldedNameOf(const juce::uint8* record)
{
    std::string name(static_cast<size_t>(ProgramLibrary::nameLength), ' ');
    for (size_t i = 0; i < name.size(); ++i)
        name[i] = static_cast<char>(
            std::tolower(static_cast<unsigned char>(displayChar(record[ProgramLibrary::nameOffset + i]))));
    return name;
}
} // namespace

ProgramLibrary::ProgramLibrary()
{
    refresh(Filter::all);
}

juce::MemoryBlock ProgramLibrary::getRecord(int index) const
{
    if (index < 0 || index >= size())
        return {};
    return {static_cast<const char*>(records.getData()) + static_cast<size_t>(index) * recordBytes,
            recordBytes};
}

juce::String ProgramLibrary::displayName(const juce::uint8* record)
{
    char name[nameLength + 1] = {};
    for (int i = 0; i < nameLength; ++i)
        name[i] = displayChar(record[nameOffset + i]);
    return juce::String(name, static_cast<size_t>(nameLength));
}

juce::String ProgramLibrary::getName(int index) const
{
    if (index < 0 || index >= size())
        return {};
    return displayName(static_cast<const juce::uint8*>(records.getData()) +
                       static_cast<size_t>(index) * recordBytes);
}

int ProgramLibrary::getCategory(int index) const
{
    if (index < 0 || index >= size())
        return 0;
    // The raw byte, 0..255; it can exceed the category range.
    return static_cast<const juce::uint8*>(
        records.getData())[static_cast<size_t>(index) * recordBytes + categoryOffset];
}

// Exact byte comparison by linear scan; a block that is not 1024 bytes never matches.
bool ProgramLibrary::contains(const juce::MemoryBlock& record) const
{
    if (record.getSize() != recordBytes)
        return false;
    const auto* base = static_cast<const char*>(records.getData());
    for (int i = 0; i < size(); ++i)
        if (std::memcmp(base + static_cast<size_t>(i) * recordBytes, record.getData(), recordBytes) == 0)
            return true;
    return false;
}

// ---- the view

bool ProgramLibrary::passes(int index) const
{
    // Category filter first, then the unmatchable flag, then a substring test on the folded name;
    // an empty search lets every record through.
    if (filterMode == Filter::category && getCategory(index) != filterCategory)
        return false;
    if (searchUnmatchable)
        return false;
    return foldedSearch.empty() ||
           foldedNames[static_cast<size_t>(index)].find(foldedSearch) != std::string::npos;
}

// Category counts cover every record whatever the filter or search; a category byte at or above
// countSlots is not counted. Selection and scroll position always reset.
void ProgramLibrary::refresh(Filter mode)
{
    filterMode = mode;
    visible.clear();
    categoryCounts.fill(0);
    for (int i = 0; i < size(); ++i)
    {
        const int category = getCategory(i);
        if (category < countSlots)
            ++categoryCounts[static_cast<size_t>(category)];
        if (passes(i))
            visible.push_back(i);
    }
    selectedRow = noSelection;
    selectedRecord = noSelection;
    topRow = 0;
}

void ProgramLibrary::setSearchText(const juce::String& text)
{
    searchText = text;
    foldedSearch.clear();
    searchUnmatchable = false;
    for (auto c : text.toLowerCase())
    {
        // Names are plain ASCII as shown, so a text with any other character matches none.
        if (c > 127)
            searchUnmatchable = true;
        // The character is kept even when unmatchable, so foldedSearch still mirrors the
        // lower-cased text.
        foldedSearch.push_back(static_cast<char>(c));
    }
    refresh(filterMode);
}

int ProgramLibrary::recordAtRow(int row) const noexcept
{
    return (row >= 0 && row < getVisibleCount()) ? visible[static_cast<size_t>(row)] : noSelection;
}

bool ProgramLibrary::selectRow(int row)
{
    selectedRecord = recordAtRow(row);
    // An out-of-range row clears the selection and returns false.
    selectedRow = selectedRecord == noSelection ? noSelection : row;
    return selectedRow != noSelection;
}

// ---- changes

void ProgramLibrary::writeName(juce::MemoryBlock& record, const juce::String& name)
{
    // A short record is zero-padded to 1024 bytes first, so the name write stays inside it.
    if (record.getSize() < recordBytes)
        record.setSize(recordBytes, true);
    vantle::record::writeName(name, static_cast<juce::uint8*>(record.getData()) + nameOffset);
}

void ProgramLibrary::recordsChanged()
{
    foldedNames.clear();
    foldedNames.reserve(static_cast<size_t>(size()));
    const auto* base = static_cast<const juce::uint8*>(records.getData());
    for (int i = 0; i < size(); ++i)
        foldedNames.push_back(foldedNameOf(base + static_cast<size_t>(i) * recordBytes));
}

bool ProgramLibrary::addRecord(const juce::MemoryBlock& record, const juce::String& name)
{
    juce::MemoryBlock copy(record);
    copy.setSize(recordBytes, true);
    writeName(copy, name);
    // The duplicate test runs on the renamed copy, so the same record under a new name is still
    // added.
    if (contains(copy))
        return false;
    records.append(copy.getData(), recordBytes);
    foldedNames.push_back(foldedNameOf(static_cast<const juce::uint8*>(copy.getData())));
    refresh(filterMode);
    const int added = size() - 1;
    // The new record is selected only when it passes the current filter; being the highest index,
    // it is then the last visible row.
    if (!visible.empty() && visible.back() == added)
        selectRow(getVisibleCount() - 1);
    return true;
}

void ProgramLibrary::removeRecord(int index)
{
    if (index < 0 || index >= size())
        return;
    records.removeSection(static_cast<size_t>(index) * recordBytes, recordBytes);
    // Erased at the same index so `foldedNames` stays aligned with `records`.
    foldedNames.erase(foldedNames.begin() + index);
    refresh(filterMode);
}

void ProgramLibrary::splice(int index, int removeCount, const juce::MemoryBlock& insert)
{
    if (index < 0 || index > size())
        return;
    // Removal is clamped to the records after index: with 10 records, index 8 and removeCount 5,
    // two are removed. The insert is cut to whole records (2500 bytes become 2048), and index ==
    // size() appends.
    const int removed = juce::jlimit(0, size() - index, removeCount);
    const size_t whole = insert.getSize() / recordBytes * recordBytes;
    // Returns without refresh, so the selection survives a no-op splice.
    if (removed == 0 && whole == 0)
        return;
    juce::MemoryBlock result(records.getData(), static_cast<size_t>(index) * recordBytes);
    result.append(insert.getData(), whole);
    const size_t tail = static_cast<size_t>(index + removed) * recordBytes;
    result.append(static_cast<const char*>(records.getData()) + tail, records.getSize() - tail);
    records = std::move(result);
    recordsChanged();
    refresh(filterMode);
}

void ProgramLibrary::renameRecord(int index, const juce::String& name, int category)
{
    if (index < 0 || index >= size())
        return;
    auto* record = static_cast<juce::uint8*>(records.getData()) + static_cast<size_t>(index) * recordBytes;
    // An empty name keeps the stored name; the category is always written, clamped to
    // 0..categoryCount-1. No refresh runs, so `visible` and `categoryCounts` reflect the old
    // category until the next refresh.
    if (name.isNotEmpty())
    {
        juce::MemoryBlock copy(record, recordBytes);
        writeName(copy, name);
        std::memcpy(record, copy.getData(), recordBytes);
        foldedNames[static_cast<size_t>(index)] = foldedNameOf(record);
    }
    record[categoryOffset] = static_cast<juce::uint8>(juce::jlimit(0, categoryCount - 1, category));
}

void ProgramLibrary::clear()
{
    records.reset();
    foldedNames.clear();
    refresh(Filter::all);
}

void ProgramLibrary::importRecords(const juce::MemoryBlock& bytes, int start)
{
    importBuffer.reset();
    // A negative start or less than one whole record after it leaves `importBuffer` empty; a
    // trailing partial record is dropped.
    if (start < 0 || bytes.getSize() < static_cast<size_t>(start) + recordBytes)
        return;
    const auto* base = static_cast<const char*>(bytes.getData()) + start;
    const size_t count = (bytes.getSize() - static_cast<size_t>(start)) / recordBytes;
    // The views point into `bytes` and are used only within this loop. Duplicates are removed
    // within the import only, not against records already in the library.
    std::unordered_set<std::string_view> seen;
    seen.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string_view record(base + i * recordBytes, recordBytes);
        if (seen.insert(record).second)
            importBuffer.append(record.data(), recordBytes);
    }
}

void ProgramLibrary::takeImport(bool append)
{
    // Replacing clears the library first; either way the filter returns to all.
    if (!append)
        records.reset();
    records.append(importBuffer.getData(), importBuffer.getSize());
    importBuffer.reset();
    recordsChanged();
    refresh(Filter::all);
}

// ---- files

juce::MemoryBlock ProgramLibrary::recordsOfLibraryFile(const juce::MemoryBlock& fileBytes)
{
    // The header is compared here, which parseLibraryFile does not do; anything shorter than 13
    // bytes gives no records.
    if (fileBytes.getSize() < static_cast<size_t>(vantle::fileTagSize) ||
        std::memcmp(fileBytes.getData(), vantle::libraryHeader, static_cast<size_t>(vantle::fileTagSize)) !=
            0)
        return {};
    return vantle::parseLibraryFile(fileBytes);
}

bool ProgramLibrary::load(const juce::File& file)
{
    // A FileMan without a runner, used only to read the file with its size limit.
    FileMan reader;
    auto loaded = recordsOfLibraryFile(reader.readFileBytes(file));
    // A file that is missing, has the wrong header or holds no whole record leaves the library
    // unchanged.
    if (loaded.isEmpty())
        return false;
    records = std::move(loaded);
    recordsChanged();
    refresh(Filter::all);
    return true;
}

bool ProgramLibrary::save(const juce::File& file) const
{
    // An empty library is not written and the result is false.
    if (isEmpty())
        return false;
    return FileMan::writeLibraryFile(file, records);
}
