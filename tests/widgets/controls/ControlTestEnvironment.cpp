#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

#include <memory>

namespace
{
// Without a window manager (Xvfb) the first pop-up window makes X requests the server refuses
// (BadAtom); Xlib's default handler would end the process, so the tests ignore X errors.
void ignoreXErrors()
{
#if JUCE_LINUX
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler")))
            set([](void*, void*) { return 0; });
#endif
}

// The widget tests run with JUCE's GUI set up once for the whole executable (message manager,
// desktop, image cache), as in the plug-in.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        juce::Desktop::getInstance(); // loads the X library
        ignoreXErrors();
    }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
} // namespace
