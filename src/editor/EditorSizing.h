#pragma once

#include "editor/PanelLayout.h"

#include <algorithm>
#include <cmath>

// The editor's size and zoom rules: the main size from the saved geometry, the panel scale and height,
// the keyboard's zoom and height, the resize corner's limits and the window's size limits. Plain
// arithmetic with no GUI dependency, so every absurd saved value can be tested without a display.
namespace EditorSizing
{
constexpr int defaultWidth = 1200;
constexpr int defaultHeight = 730;
constexpr int minSavedSize = 100; // a saved size below this is no size
constexpr int monitorMargin = 10;
constexpr float minScale = 0.1f;
constexpr float maxScale = 1.5f;
constexpr int minCornerHeight = 200;
constexpr int defaultKeyboardHeight = 172;
constexpr int minKeyboardHeight = 50;
constexpr float minKeyboardZoom = 0.2f;

// The window's limits. The height limit admits the largest zoom: a panel at 1.5 plus the keyboard.
constexpr int minEditorWidth = 454, maxEditorWidth = 4000;
constexpr int minEditorHeight = 298;
constexpr int panelHeightFor(float scale) noexcept
{
    return static_cast<int>(scale * static_cast<float>(PanelLayout::designPanelHeight)) +
           PanelLayout::panelExtraHeight;
}
constexpr int maxEditorHeight = std::max(1082, panelHeightFor(maxScale) + defaultKeyboardHeight);

// The scale shown by a panel of a height: (height - 70) / 640.
constexpr float scaleForPanelHeight(int height) noexcept
{
    return static_cast<float>(height - PanelLayout::panelExtraHeight) /
           static_cast<float>(PanelLayout::designPanelHeight);
}

// A NaN or infinite stored value counts as no value.
inline bool isUsable(float v) noexcept
{
    return std::isfinite(v);
}

// One side of the main size: the saved side, the default when it is below 100, and the monitor's side
// minus 10 when larger than the monitor.
constexpr int mainSide(int saved, int fallback, int monitorSide) noexcept
{
    int side = saved < minSavedSize ? fallback : saved;
    if (monitorSide > 0 && side > monitorSide)
        side = std::max(monitorSide - monitorMargin, 1);
    return side;
}

// The scale a new editor opens with: 1.0 for anything below 0.1 (or unusable), at most 1.5.
inline float openingScale(float stored) noexcept
{
    if (!isUsable(stored) || stored < minScale)
        return 1.0f;
    return std::min(stored, maxScale);
}

// The scale kept in the geometry is not stored itself: it follows from the saved panel height.
inline float scaleFromSavedPanelHeight(int panelHeight) noexcept
{
    return openingScale(scaleForPanelHeight(panelHeight));
}

// The scale restored when a lifted section goes back: as at opening, 1.0 below 0.1 and at most 1.5.
inline float unzoomScale(float stored) noexcept
{
    return openingScale(stored);
}

// The largest scale the resize corner allows on a monitor of a height.
constexpr float maxScaleForMonitor(int monitorHeight) noexcept
{
    if (monitorHeight <= 1000)
        return 1.0f;
    if (monitorHeight <= 1200)
        return 1.2f;
    return maxScale;
}

// The panel height for a height requested by dragging the resize corner.
constexpr int cornerPanelHeight(int requested, int monitorHeight) noexcept
{
    return std::clamp(requested, minCornerHeight, panelHeightFor(maxScaleForMonitor(monitorHeight)));
}

// The percentage the resize corner shows for a scale.
constexpr int scalePercent(float scale) noexcept
{
    return static_cast<int>(scale * 100.0f);
}

inline float keyboardZoom(float saved) noexcept
{
    return (!isUsable(saved) || saved < minKeyboardZoom) ? 1.0f : saved;
}

constexpr int keyboardHeight(int saved) noexcept
{
    return saved < minKeyboardHeight ? defaultKeyboardHeight : saved;
}

static_assert(panelHeightFor(1.5f) == 1030 && panelHeightFor(1.2f) == 838 && panelHeightFor(1.0f) == 710);
static_assert(maxEditorHeight >= 1030 + defaultKeyboardHeight);
static_assert(cornerPanelHeight(150, 1100) == 200 && cornerPanelHeight(5000, 1100) == 838);
} // namespace EditorSizing
