#pragma once

// Where the global settings panel reads and writes the synthesizer's global settings: the block of
// setting bytes as last received or set, and a way to change one. The owner supplies it; the panel keeps
// no values of its own.
class GlobalSettingAccess
{
public:
    virtual ~GlobalSettingAccess() = default;

    // The setting's byte of the global block as stored (0 for an index outside the block).
    virtual int storedByte(int index) const = 0;
    // Stores a value already limited to the setting's range and sends it to the synthesizer.
    virtual void setSetting(int index, int value) = 0;
};
