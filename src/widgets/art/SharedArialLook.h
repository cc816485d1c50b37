#pragma once

#include "widgets/art/ArialLook.h"

// The Arial look, installed as the default for as long as anybody holds it through a
// juce::SharedResourcePointer: one per process, shared by every open editor, so that text JUCE draws
// itself (menus, tooltips, text boxes, alerts) is set in the same typeface as ours, and editors of
// several plug-in instances may close in any order.
class SharedArialLook : public ArialLook
{
public:
    SharedArialLook() { installAsDefault(); }
};
