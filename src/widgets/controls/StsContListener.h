#pragma once

// Told when the user selects a parameter control instead of editing it: a right click, or any click
// while the editor is shown too small to edit.
class StsContListener
{
public:
    virtual ~StsContListener() = default;
    virtual void controlSelected(int tag) = 0;
};
