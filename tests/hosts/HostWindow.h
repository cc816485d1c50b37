#pragma once

#include <cstdint>
#include <vector>

// A host's editor window as a DAW makes it: a plain top-level native window at the screen's top-left
// corner that the plug-in's editor is embedded in. Input reaches it through the window system, as a
// user's would (XTest on Linux), so the plug-in sees real events in its own event handling; its pixels
// can be read back.
class HostWindow
{
public:
    enum class Key
    {
        down,
        up,
        enter,
        escape
    };

    HostWindow(int width, int height);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool valid() const noexcept;
    // The handle a host passes with effEditOpen.
    void* nativeHandle() const noexcept;
    void resize(int width, int height);
    // Handles the window system's pending events for this window (a host's event loop does this).
    void pumpEvents();
    // Destroys the window now, as a host does right after it has closed the editor.
    void destroy();

    // Input at window coordinates.
    void mouseMove(int x, int y);
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    void click(int x, int y);
    void press(Key key);
    void typeText(const char* text);

    // The window's pixels as 0xRRGGBB, row by row; empty when they cannot be read.
    std::vector<std::uint32_t> grab(int x, int y, int width, int height);
    // The number of top-level windows on the screen (popup menus and other windows add to it).
    int countTopLevelWindows();
    struct Bounds
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Where a shown top-level window of this size is on the screen; nothing found gives a width of 0.
    Bounds findTopLevelWindow(int width, int height);

private:
    struct Native;
    Native* native;
};
