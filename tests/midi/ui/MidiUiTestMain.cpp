#include "midi/ui/MidiUiHarness.h"

// These tests open windows on the display (Xvfb in test runs).
namespace
{
[[maybe_unused]] auto* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new vantle::test::GuiEnvironment);
}
