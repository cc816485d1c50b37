/*
 * Turns parameter names into identifiers built only from ASCII letters, digits and '_'. fromName
 * builds one identifier from one name, fromNames calls it per name in order and resolves clashes
 * with numeric suffixes, and isValid checks that form.
 */
#include "HostParameterIds.h"

#include <set>

namespace
{
bool isAsciiLetter(juce::juce_wchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}
} // namespace

juce::String HostParameterIds::fromName(const juce::String& name)
{
    juce::String id;
    // A separator is held back until the next kept character, so runs at either end add nothing: "
    // A-b " gives "A_b".
    bool pendingSeparator = false;
    for (auto p = name.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (!isAsciiLetter(c) && !isAsciiDigit(c))
        {
            pendingSeparator = true;
            continue;
        }
        if (pendingSeparator && id.isNotEmpty())
            id << '_';
        pendingSeparator = false;
        id << c;
    }
    if (id.isEmpty())
        return "P";
    // An identifier must not start with a digit: "1st" gives "P_1st".
    if (isAsciiDigit(id[0]))
        id = "P_" + id;
    return id;
}

juce::StringArray HostParameterIds::fromNames(const juce::StringArray& names)
{
    juce::StringArray ids;
    ids.ensureStorageAllocated(names.size());
    std::set<juce::String> taken;
    for (const auto& name : names)
    {
        const juce::String base = fromName(name);
        juce::String id = base;
        // Suffixed results are checked too: names "A", "A", "A_2" give "A", "A_2", "A_2_2".
        for (int suffix = 2; taken.count(id) != 0; ++suffix)
            id = base + "_" + juce::String(suffix);
        taken.insert(id);
        ids.add(id);
    }
    return ids;
}

bool HostParameterIds::isValid(const juce::String& identifier)
{
    // Unlike fromName's output, a leading '_' is accepted here.
    if (identifier.isEmpty() || !(isAsciiLetter(identifier[0]) || identifier[0] == '_'))
        return false;
    for (auto p = identifier.getCharPointer(); !p.isEmpty(); ++p)
        if (!isAsciiLetter(*p) && !isAsciiDigit(*p) && *p != '_')
            return false;
    return true;
}
