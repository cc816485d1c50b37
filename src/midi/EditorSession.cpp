/*
 * Copies the window geometry field by field between the session holder and the settings file. Only
 * the main bounds, the panel and keyboard sizes and the two keyboard zooms travel.
 */
#include "midi/EditorSession.h"

#include "files/SettingsFiles.h"

namespace sf = vantle::settings;

bool EditorSession::loadGeometry()
{
    const auto stored = sf::loadGeometry();
    if (!stored)
        return false;
    // Starting from the held geometry keeps monitorArea, both panel scales and keyboardHeight,
    // which the file does not carry.
    auto g = getGeometry();
    g.mainBounds = {stored->mainX, stored->mainY, stored->mainWidth, stored->mainHeight};
    // Only the panel and keyboard sizes are read; their positions are set to 0, 0.
    g.panelBounds = {0, 0, stored->panelWidth, stored->panelHeight};
    g.keyboardBounds = {0, 0, stored->keyboardWidth, stored->keyboardHeight};
    g.keyboardZoom = stored->keyboardZoom1;
    g.savedKeyboardZoom = stored->keyboardZoom2;
    setGeometry(g);
    return true;
}

bool EditorSession::saveGeometry() const
{
    const auto g = getGeometry();
    sf::EditorGeometry stored;
    stored.mainX = g.mainBounds.x;
    stored.mainY = g.mainBounds.y;
    stored.mainWidth = g.mainBounds.width;
    stored.mainHeight = g.mainBounds.height;
    stored.panelWidth = g.panelBounds.width;
    stored.panelHeight = g.panelBounds.height;
    stored.keyboardWidth = g.keyboardBounds.width;
    stored.keyboardHeight = g.keyboardBounds.height;
    stored.keyboardZoom1 = g.keyboardZoom;
    stored.keyboardZoom2 = g.savedKeyboardZoom;
    return sf::saveGeometry(stored);
}
