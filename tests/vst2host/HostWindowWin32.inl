// The Windows side of HostWindow: not built yet; every window reads as not valid, so the editor tests skip.
#include <windows.h>

struct HostWindow::Native
{
};

HostWindow::HostWindow(int, int) : native(new Native) {}
HostWindow::~HostWindow()
{
    delete native;
}
bool HostWindow::valid() const noexcept
{
    return false;
}
void* HostWindow::nativeHandle() const noexcept
{
    return nullptr;
}
void HostWindow::resize(int, int) {}
void HostWindow::pumpEvents() {}
void HostWindow::destroy() {}
void HostWindow::mouseMove(int, int) {}
void HostWindow::mouseDown(int, int) {}
void HostWindow::mouseUp(int, int) {}
void HostWindow::click(int, int) {}
void HostWindow::press(Key) {}
void HostWindow::typeText(const char*) {}
std::vector<std::uint32_t> HostWindow::grab(int, int, int, int)
{
    return {};
}
HostWindow::Bounds HostWindow::findTopLevelWindow(int, int)
{
    return {};
}
int HostWindow::countTopLevelWindows()
{
    return 0;
}
