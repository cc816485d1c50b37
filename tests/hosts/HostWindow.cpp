/*
 * Gives the tests a real X11 top-level window to embed a plug-in editor in, and drives it with
 * synthetic input. The constructor opens the display, installs a process-wide error handler,
 * creates the window at the root's origin and waits for it to be mapped. Input goes through XTest
 * at screen coordinates, which equal window coordinates because of that position, and each input
 * step ends with a short fixed pause. grab and the window queries read the root window, so they
 * see whatever the plug-in has put on screen. Every method checks the display or window first, so
 * a failed open leaves a window on which each call does nothing.
 */
#include "HostWindow.h"

#if defined(_WIN32)
#include "HostWindowWin32.inl"
#else
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace
{
// The plug-in's own window system code makes requests that fail without a window manager; Xlib's
// default handler would end the process.
int countingErrorHandler(Display*, XErrorEvent*)
{
    return 0;
}

// A fixed 15 ms pause that gives the server and the plug-in's event handling time to act on the
// last request; it is also the poll interval of the map wait below.
void settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}
} // namespace

struct HostWindow::Native
{
    // Null when no X server could be reached.
    Display* display = nullptr;
    // 0 before creation and after destroy(); valid() needs both members set.
    Window window = 0;
};

// Native is always allocated, so the destructor can dereference it even when the display failed to
// open and the constructor returns early.
HostWindow::HostWindow(int width, int height) : native(new Native)
{
    native->display = XOpenDisplay(nullptr);
    if (native->display == nullptr)
        return;
    // The handler is set for the whole process, so it also covers the plug-in's own connections.
    XSetErrorHandler(countingErrorHandler);
    const int screen = DefaultScreen(native->display);
    native->window =
        XCreateSimpleWindow(native->display, RootWindow(native->display, screen), 0, 0,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            BlackPixel(native->display, screen), BlackPixel(native->display, screen));
    // StructureNotifyMask is what lets the MapNotify below be delivered at all.
    XSelectInput(native->display, native->window, StructureNotifyMask | ExposureMask);
    XMapRaised(native->display, native->window);
    XSync(native->display, False);
    // Wait until the server has mapped it, so the editor embeds into a visible window.
    for (int i = 0; i < 200; ++i)
    {
        XEvent event;
        // The check does not block; after 200 tries (about 200 × 15 ms = 3 s) the constructor goes
        // on whether or not the window was mapped.
        if (XCheckTypedWindowEvent(native->display, native->window, MapNotify, &event))
            break;
        settle();
    }
}

HostWindow::~HostWindow()
{
    // The window is destroyed while the display is still open; destroy() does nothing if the test
    // already called it.
    destroy();
    if (native->display != nullptr)
        XCloseDisplay(native->display);
    delete native;
}

bool HostWindow::valid() const noexcept
{
    return native->display != nullptr && native->window != 0;
}

void* HostWindow::nativeHandle() const noexcept
{
    // The X window id is passed as a pointer-sized integer, 0 once destroyed.
    return reinterpret_cast<void*>(native->window);
}

void HostWindow::resize(int width, int height)
{
    // Sizes of zero or below are ignored, since casting them to unsigned would ask for enormous
    // windows.
    if (!valid() || width <= 0 || height <= 0)
        return;
    XResizeWindow(native->display, native->window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XSync(native->display, False);
}

void HostWindow::pumpEvents()
{
    if (native->display == nullptr)
        return;
    // Each pending event is taken off the queue and dropped; none is dispatched anywhere.
    while (XPending(native->display) > 0)
    {
        XEvent event;
        XNextEvent(native->display, &event);
    }
}

void HostWindow::destroy()
{
    if (!valid())
        return;
    XDestroyWindow(native->display, native->window);
    // The sync waits until the server has destroyed the window before returning; zeroing the id
    // then makes later calls no-ops.
    XSync(native->display, False);
    native->window = 0;
}

void HostWindow::mouseMove(int x, int y)
{
    if (!valid())
        return;
    // The window sits at the screen's origin, so window and screen coordinates agree.
    XTestFakeMotionEvent(native->display, DefaultScreen(native->display), x, y, CurrentTime);
    XFlush(native->display);
    settle();
}

namespace
{
void leftButton(Display* display, bool down)
{
    // Button 1 is the left button; True presses it, False releases it.
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XFlush(display);
    settle();
}
} // namespace

void HostWindow::mouseDown(int x, int y)
{
    // The pointer is moved first so the press lands at (x, y); valid() is checked again because
    // mouseMove returns silently on an invalid window.
    mouseMove(x, y);
    if (valid())
        leftButton(native->display, true);
}

void HostWindow::mouseUp(int x, int y)
{
    mouseMove(x, y);
    if (valid())
        leftButton(native->display, false);
}

void HostWindow::click(int x, int y)
{
    // A click costs four pauses of about 15 ms each: a move and a button event for down, then the
    // same for up.
    mouseDown(x, y);
    mouseUp(x, y);
}

void HostWindow::press(Key key)
{
    if (native->display == nullptr)
        return;
    // Any key other than down, up or enter becomes Escape.
    const KeySym symbol = key == Key::down    ? XK_Down
                          : key == Key::up    ? XK_Up
                          : key == Key::enter ? XK_Return
                                              : XK_Escape;
    const KeyCode code = XKeysymToKeycode(native->display, symbol);
    XTestFakeKeyEvent(native->display, code, True, CurrentTime);
    XTestFakeKeyEvent(native->display, code, False, CurrentTime);
    XFlush(native->display);
    settle();
}

void HostWindow::typeText(const char* text)
{
    if (native->display == nullptr || text == nullptr)
        return;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Each character is looked up as a one-character keysym name; characters with no keysym of
        // that name give keycode 0 and are skipped without notice.
        const char name[2] = {*c, '\0'};
        const KeyCode code = XKeysymToKeycode(native->display, XStringToKeysym(name));
        if (code == 0)
            continue;
        XTestFakeKeyEvent(native->display, code, True, CurrentTime);
        XTestFakeKeyEvent(native->display, code, False, CurrentTime);
    }
    // One flush and one pause cover the whole string.
    XFlush(native->display);
    settle();
}

std::vector<std::uint32_t> HostWindow::grab(int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    if (!valid() || width <= 0 || height <= 0)
        return pixels;
    // The screen, not the window: the editor's own child window is what shows there.
    XImage* image =
        XGetImage(native->display, RootWindow(native->display, DefaultScreen(native->display)), x, y,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed read, for example of an area off the screen, gives an empty vector.
    if (image == nullptr)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

HostWindow::Bounds HostWindow::findTopLevelWindow(int width, int height)
{
    Bounds found;
    if (native->display == nullptr)
        return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree lists the root's children from bottom to top in stacking order, so the loop keeps
    // the topmost shown window of the exact size.
    if (XQueryTree(native->display, RootWindow(native->display, DefaultScreen(native->display)), &root,
                   &parent, &children, &count) == 0)
        return found;
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes a;
        // Windows that are not viewable are skipped; x and y are relative to the root, which makes
        // them screen coordinates.
        if (XGetWindowAttributes(native->display, children[i], &a) != 0 && a.map_state == IsViewable &&
            a.width == width && a.height == height)
            found = {a.x, a.y, a.width, a.height};
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

int HostWindow::countTopLevelWindows()
{
    if (native->display == nullptr)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(native->display, RootWindow(native->display, DefaultScreen(native->display)), &root,
                   &parent, &children, &count) == 0)
        return 0;
    // The count includes this host window itself while it is mapped.
    int mapped = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(native->display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable)
            ++mapped;
    }
    if (children != nullptr)
        XFree(children);
    return mapped;
}
#endif
