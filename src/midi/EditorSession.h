#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// What the editor keeps in the processor between two openings of its window: the splash-once flag, the
// bank view's "Use Loaded Data" switch, whether the device scan panel is open, the on-screen keyboard's
// octave and velocity, and the window geometry. The processor holds it and the editor reads and writes
// it; the geometry file is read into it and written from it.
class EditorSession
{
public:
    // A rectangle in design pixels (the engine has no graphics module).
    struct Bounds
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Bounds&) const = default;
    };

    struct Geometry
    {
        Bounds monitorArea, mainBounds, panelBounds, keyboardBounds;
        double panelScale = 1.0, initialPanelScale = 1.0;
        int keyboardHeight = 0;
        double keyboardZoom = 1.0, savedKeyboardZoom = 1.0;
        bool operator==(const Geometry&) const = default;
    };

    static constexpr int defaultKeyboardOctave = 2;
    static constexpr int defaultKeyboardVelocity = 100;

    bool isOpenedBefore() const noexcept { return openedBefore.load(); }
    void setOpenedBefore(bool opened) noexcept { openedBefore = opened; }
    bool isUseLoadedData() const noexcept { return useLoadedData.load(); }
    void setUseLoadedData(bool use) noexcept { useLoadedData = use; }
    bool isScanPanelOpen() const noexcept { return scanPanelOpen.load(); }
    void setScanPanelOpen(bool open) noexcept { scanPanelOpen = open; }
    int getKeyboardOctave() const noexcept { return keyboardOctave.load(); }
    void setKeyboardOctave(int octave) noexcept { keyboardOctave = octave; }
    int getKeyboardVelocity() const noexcept { return keyboardVelocity.load(); }
    void setKeyboardVelocity(int velocity) noexcept { keyboardVelocity = velocity; }

    Geometry getGeometry() const
    {
        const juce::ScopedLock sl(geometryLock);
        return geometry;
    }
    void setGeometry(const Geometry& g)
    {
        const juce::ScopedLock sl(geometryLock);
        geometry = g;
    }

    // Reads the geometry file into the holder (main, panel and keyboard sizes and the keyboard zooms);
    // false, holder unchanged, when there is no usable file.
    bool loadGeometry();
    // Writes the holder to the geometry file.
    bool saveGeometry() const;

private:
    std::atomic<bool> openedBefore{false};
    std::atomic<bool> useLoadedData{false};
    std::atomic<bool> scanPanelOpen{false};
    std::atomic<int> keyboardOctave{defaultKeyboardOctave};
    std::atomic<int> keyboardVelocity{defaultKeyboardVelocity};
    mutable juce::CriticalSection geometryLock;
    Geometry geometry;
};
