#pragma once

#include <cstddef>
#include <string>

class HostWindow;

// What the editor tests need from a plug-in host of ours, whatever the plug-in format: the editor
// embedded in a host window, the host's event loop run for a while, the editor closed again.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    // Whether the plug-in was loaded and an instance made; why not, if it was not.
    virtual bool loaded() const = 0;
    virtual const std::string& loadError() const = 0;

    // Embeds the editor in the window and gives the window the size the editor asks for. False without
    // an editor.
    virtual bool openEditor(HostWindow& window) = 0;
    // What a host's event loop does while the editor is open, for about `milliseconds`.
    virtual void idle(int milliseconds) = 0;
    // Closes the editor; the window stays for the caller to destroy, as hosts do right after.
    virtual void closeEditor() = 0;
    virtual int editorWidth() const = 0;
    virtual int editorHeight() const = 0;
    // How many parameter changes the plug-in has reported to the host so far (a knob turned in the
    // editor reports its parameter).
    virtual std::size_t parameterChangesReported() const = 0;
};
