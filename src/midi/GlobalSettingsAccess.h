#pragma once

// The synthesizer's global settings as the link last received them, and the way to change them.
class GlobalSettingsAccess
{
public:
    static constexpr int globalBlockSize = 100;
    static constexpr int firstGlobalNrpn = 1024; // global parameter i travels as NRPN 1024 + i

    virtual ~GlobalSettingsAccess() = default;

    virtual int getGlobal(int index) const = 0; // 0 outside 0..99
    // Stores the value as global parameter `index` (0..99) and sends it as NRPN 1024 + index.
    virtual void setGlobalSetting(int index, int value) = 0;
    // Sends global parameter `index` as its NRPN without storing it.
    virtual void sendGlobalNrpn(int index, int value) = 0;
    virtual bool isGlobalsReceived() const = 0;
    virtual void requestGlobals() = 0;
};
