#include "StatusWidgetHarness.h"

// Every test of these widgets runs with JUCE's GUI initialised.
static ::testing::Environment* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new vantle::test::GuiEnvironment);
