#pragma once

// Told of what happens in the global settings panel: (closeCode, 0) when its close box is clicked.
class Global_Listener
{
public:
    virtual ~Global_Listener() = default;
    virtual void globalPanelEvent(int code, int value) = 0;
};
