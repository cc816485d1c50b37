// The editor's session and the geometry file it is read from and written to.
#include "LinkFixture.h"

#include "midi/EditorSession.h"

using namespace vantle::test;
namespace sf = vantle::settings;

namespace
{
EditorSession::Geometry sampleGeometry()
{
    EditorSession::Geometry g;
    g.monitorArea = {0, 0, 1920, 1080};
    g.mainBounds = {10, 20, 1200, 730};
    g.panelBounds = {3, 4, 1200, 558};
    g.keyboardBounds = {5, 558, 1200, 172};
    g.panelScale = 0.75;
    g.initialPanelScale = 0.75;
    g.keyboardHeight = 172;
    g.keyboardZoom = 0.8;
    g.savedKeyboardZoom = 0.7;
    return g;
}
} // namespace

TEST_F(LinkTest, WithoutAGeometryFileTheSessionKeepsWhatItHolds)
{
    EditorSession session;
    const auto before = sampleGeometry();
    session.setGeometry(before);
    EXPECT_FALSE(session.loadGeometry());
    EXPECT_EQ(session.getGeometry(), before);
}

TEST_F(LinkTest, TheGeometryFileCarriesSizesAndZoomsFromOneSessionToTheNext)
{
    EditorSession first;
    first.setGeometry(sampleGeometry());
    ASSERT_TRUE(first.saveGeometry());
    EXPECT_EQ(sf::readWholeFile(sf::getGeometryFile()).getSize(), static_cast<size_t>(sf::geometryFileSize));

    EditorSession next;
    auto held = next.getGeometry();
    held.monitorArea = {0, 0, 800, 600};
    held.panelScale = 0.5;
    held.keyboardHeight = 99;
    next.setGeometry(held);
    ASSERT_TRUE(next.loadGeometry());

    const auto loaded = next.getGeometry();
    EXPECT_EQ(loaded.mainBounds, (EditorSession::Bounds{10, 20, 1200, 730}));
    // Panel and keyboard come back at the origin, with their sizes.
    EXPECT_EQ(loaded.panelBounds, (EditorSession::Bounds{0, 0, 1200, 558}));
    EXPECT_EQ(loaded.keyboardBounds, (EditorSession::Bounds{0, 0, 1200, 172}));
    EXPECT_DOUBLE_EQ(loaded.keyboardZoom, 0.8);
    EXPECT_DOUBLE_EQ(loaded.savedKeyboardZoom, 0.7);
    // What the file does not hold stays as the session had it.
    EXPECT_EQ(loaded.monitorArea, held.monitorArea);
    EXPECT_DOUBLE_EQ(loaded.panelScale, 0.5);
    EXPECT_EQ(loaded.keyboardHeight, 99);
}
