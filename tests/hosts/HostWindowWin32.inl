// The Windows side of HostWindow: a borderless top-level window at the screen's origin, so its client
// coordinates are screen coordinates; input goes in through SendInput, as a user's would.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace
{
constexpr const char* windowClassName = "VantleTestHostWindow";

LRESULT CALLBACK hostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool registerWindowClass()
{
    static const bool registered = []
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = hostWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = windowClassName;
        return RegisterClassExA(&wc) != 0;
    }();
    return registered;
}

void settle()
{
    Sleep(15);
}

void sendMouse(DWORD flags, int x, int y)
{
    // Absolute coordinates are normalised to 0..65535 over the primary screen; rounding up lands on the
    // intended pixel.
    const int screenWidth = std::max(1, GetSystemMetrics(SM_CXSCREEN));
    const int screenHeight = std::max(1, GetSystemMetrics(SM_CYSCREEN));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((x * 65536 + screenWidth - 1) / screenWidth);
    input.mi.dy = static_cast<LONG>((y * 65536 + screenHeight - 1) / screenHeight);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

void sendKey(WORD virtualKey, bool extended, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0u) | (release ? KEYEVENTF_KEYUP : 0u);
    SendInput(1, &input, sizeof(INPUT));
}

// Shown top-level windows of this process; Wine has desktop and system windows of its own.
template <typename Visit> void forEachOwnTopLevelWindow(Visit visit)
{
    struct Context
    {
        Visit* visit;
    } context{&visit};
    EnumWindows(
        [](HWND hwnd, LPARAM parameter) -> BOOL
        {
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(hwnd))
                (*reinterpret_cast<Context*>(parameter)->visit)(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
}
} // namespace

struct HostWindow::Native
{
    HWND window = nullptr;
};

HostWindow::HostWindow(int width, int height) : native(new Native)
{
    if (!registerWindowClass())
        return;
    native->window = CreateWindowExA(0, windowClassName, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (native->window == nullptr)
        return;
    ShowWindow(native->window, SW_SHOW);
    SetForegroundWindow(native->window);
    UpdateWindow(native->window);
    pumpEvents();
}

HostWindow::~HostWindow()
{
    destroy();
    delete native;
}

bool HostWindow::valid() const noexcept
{
    return native->window != nullptr;
}

void* HostWindow::nativeHandle() const noexcept
{
    return native->window;
}

void HostWindow::resize(int width, int height)
{
    if (!valid() || width <= 0 || height <= 0)
        return;
    SetWindowPos(native->window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostWindow::pumpEvents()
{
    // Everything queued for this thread, the plug-in's own windows included: its message loop is ours.
    // Bounded, so a window that posts to itself on every message cannot hold the host here.
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void HostWindow::destroy()
{
    if (!valid())
        return;
    DestroyWindow(native->window);
    native->window = nullptr;
}

void HostWindow::mouseMove(int x, int y)
{
    if (!valid())
        return;
    // The window sits at the screen's origin, so window and screen coordinates agree.
    SetCursorPos(x, y);
    sendMouse(0, x, y);
    settle();
}

void HostWindow::mouseDown(int x, int y)
{
    mouseMove(x, y);
    if (!valid())
        return;
    sendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
    settle();
}

void HostWindow::mouseUp(int x, int y)
{
    mouseMove(x, y);
    if (!valid())
        return;
    sendMouse(MOUSEEVENTF_LEFTUP, x, y);
    settle();
}

void HostWindow::click(int x, int y)
{
    mouseDown(x, y);
    mouseUp(x, y);
}

void HostWindow::press(Key key)
{
    const WORD virtualKey = key == Key::down    ? VK_DOWN
                            : key == Key::up    ? VK_UP
                            : key == Key::enter ? VK_RETURN
                                                : VK_ESCAPE;
    const bool extended = key == Key::down || key == Key::up;
    sendKey(virtualKey, extended, false);
    sendKey(virtualKey, extended, true);
    settle();
}

void HostWindow::typeText(const char* text)
{
    if (text == nullptr)
        return;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const SHORT scan = VkKeyScanA(*c);
        if (scan == -1)
            continue;
        const WORD virtualKey = LOBYTE(scan);
        const bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift)
            sendKey(VK_SHIFT, false, false);
        sendKey(virtualKey, false, false);
        sendKey(virtualKey, false, true);
        if (shift)
            sendKey(VK_SHIFT, false, true);
    }
    settle();
}

std::vector<std::uint32_t> HostWindow::grab(int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    if (!valid() || width <= 0 || height <= 0)
        return pixels;
    // The screen, not the window: the editor's own child window is what shows there.
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return pixels;
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory != nullptr && bitmap != nullptr && bits != nullptr)
    {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY))
        {
            GdiFlush();
            const auto* source = static_cast<const std::uint32_t*>(bits);
            // A 32-bit DIB holds 0x00RRGGBB per pixel.
            pixels.assign(source, source + static_cast<size_t>(width) * static_cast<size_t>(height));
            for (auto& p : pixels)
                p &= 0xFFFFFF;
        }
        SelectObject(memory, previous);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (memory != nullptr)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HostWindow::Bounds HostWindow::findTopLevelWindow(int width, int height)
{
    // The client area, as on X without a window manager a window has no frame of its own.
    Bounds found;
    forEachOwnTopLevelWindow(
        [&](HWND hwnd)
        {
            RECT client{};
            if (!GetClientRect(hwnd, &client) || client.right != width || client.bottom != height)
                return;
            POINT origin{0, 0};
            ClientToScreen(hwnd, &origin);
            found = {origin.x, origin.y, width, height};
        });
    return found;
}

int HostWindow::countTopLevelWindows()
{
    int shown = 0;
    forEachOwnTopLevelWindow([&](HWND) { ++shown; });
    return shown;
}
