#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <string>
#include <vector>

// The program library: any number of 1024-byte program records kept outside the synthesizer's banks, in
// list order, with the view the library page shows of them: a category filter, a find-by-name text, the
// rows that pass both, the selected row and the number of records per category.
//
// Records enter through addRecord (one program, refused when a byte-identical copy is already there) and
// through an import: importRecords gathers the distinct whole records of a byte run, takeImport appends or
// replaces the library with them. No GUI; used on the message thread only.
class ProgramLibrary
{
public:
    static constexpr int recordSize = vantle::record::size;
    static constexpr int nameOffset = 402;
    static constexpr int nameLength = 16;
    static constexpr int categoryOffset = 426;
    static constexpr int categoryCount = 26;
    static constexpr int countSlots = 30;
    static constexpr int noSelection = -1;

    enum class Filter
    {
        all,
        category
    };

    ProgramLibrary();

    int size() const noexcept { return static_cast<int>(records.getSize() / recordSize); }
    bool isEmpty() const noexcept { return size() == 0; }
    const juce::MemoryBlock& getRecords() const noexcept { return records; }
    // A copy of record `index`, empty outside the library.
    juce::MemoryBlock getRecord(int index) const;
    // The name as the list shows it: bytes 402..417, a byte 32..127 as that character, any other as "A".
    juce::String getName(int index) const;
    int getCategory(int index) const;
    bool contains(const juce::MemoryBlock& record) const;

    // ---- the view
    // Rebuilds the visible rows (all records, or those of the filter category; then those whose name
    // holds the search text), clears the selection and the scroll position and recounts the categories
    // over the whole library.
    void refresh(Filter mode);
    void setFilterCategory(int category) noexcept { filterCategory = category; }
    int getFilterCategory() const noexcept { return filterCategory; }
    Filter getFilterMode() const noexcept { return filterMode; }
    // The find-by-name text (matched anywhere in the name, ignoring case); an empty text shows every row
    // the filter lets through. Refreshes with the current filter mode.
    void setSearchText(const juce::String& text);
    const juce::String& getSearchText() const noexcept { return searchText; }

    const std::vector<int>& getVisible() const noexcept { return visible; }
    int getVisibleCount() const noexcept { return static_cast<int>(visible.size()); }
    // The record shown on a row, or -1.
    int recordAtRow(int row) const noexcept;
    const std::array<int, countSlots>& getCategoryCounts() const noexcept { return categoryCounts; }

    // Selects a visible row (another row number selects nothing); false when nothing is selected.
    bool selectRow(int row);
    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedRecord() const noexcept { return selectedRecord; }
    int getTopRow() const noexcept { return topRow; }
    void setTopRow(int row) noexcept { topRow = row; }

    // ---- changes
    // Writes the name into a copy of the record (vantle::record::storedName) and appends it unless an
    // identical record is in the library. Then refreshes with the current filter and selects the new record
    // when it is visible. False for a duplicate.
    bool addRecord(const juce::MemoryBlock& record, const juce::String& name);
    // Removes a record and refreshes with the current filter.
    void removeRecord(int index);
    // A non-empty name replaces the record's name; the category (0..25) always goes into byte 426.
    void renameRecord(int index, const juce::String& name, int category);
    // Empties the library and refreshes with the filter off.
    void clear();
    // The `removeCount` records from `index` on give way to the whole records of `insert`, so an undo
    // puts entries back at the places they had; refreshes with the current filter. Counts beyond the
    // library are cut to it; an index outside 0..size() changes nothing.
    void splice(int index, int removeCount, const juce::MemoryBlock& insert);

    // Gathers the whole records of `bytes` from `start` on, each distinct record once.
    void importRecords(const juce::MemoryBlock& bytes, int start);
    int getImportCount() const noexcept { return static_cast<int>(importBuffer.getSize() / recordSize); }
    // Appends the gathered records (or replaces the library with them), then refreshes with the filter off.
    void takeImport(bool append);

    // ---- files
    // The records of a library file's bytes: a file that does not start with the library header, or holds
    // no whole record, gives nothing; else (length - 13) / 1024 whole records.
    static juce::MemoryBlock recordsOfLibraryFile(const juce::MemoryBlock& fileBytes);
    // Reads a library file into the library (replacing it) and refreshes with the filter off. A missing,
    // foreign or empty file leaves the library as it was and returns false.
    bool load(const juce::File& file);
    // Writes the library file (safely: the old file is replaced whole or not at all). An empty library
    // writes nothing and returns false.
    bool save(const juce::File& file) const;

    // Writes a name into a record's name bytes (vantle::record::storedName), growing a short record to
    // 1024 bytes first.
    static void writeName(juce::MemoryBlock& record, const juce::String& name);
    static juce::String displayName(const juce::uint8* record);

private:
    void recordsChanged();
    bool passes(int index) const;

    juce::MemoryBlock records;
    juce::MemoryBlock importBuffer;
    // Lower-case display names, one per record, for the search.
    std::vector<std::string> foldedNames;
    Filter filterMode = Filter::all;
    int filterCategory = 0;
    juce::String searchText;
    std::string foldedSearch;
    bool searchUnmatchable = false;
    std::vector<int> visible;
    std::array<int, countSlots> categoryCounts{};
    int selectedRow = noSelection;
    int selectedRecord = noSelection;
    int topRow = 0;

    JUCE_LEAK_DETECTOR(ProgramLibrary)
};
