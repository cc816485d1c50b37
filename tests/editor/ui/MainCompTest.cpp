/*
 * Tests MainComp, the editor's top component, which is built over the test link, session and a
 * fake history. The tests cover the opening size from saved geometry, which is limited by the
 * monitor and the allowed scales, and geometry kept across reopening and a new link instance. They
 * also cover link events for parameters, globals, key commands, wheels, latches and transfers.
 * Other tests check overlays that cover the panel without modal state, the bank view's place at
 * several zooms and the panel's resize corner. open builds a fresh MainComp each call, and
 * resetting main closes it, which writes its geometry to the session.
 */
#include "editor/MainComp.h"
#include "editor/EditorSizing.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/EditorHarness.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;

class MainCompTest : public EditorTest
{
protected:
    // Only the entry is made here; open builds MainComp later so a test can set the saved geometry
    // first.
    void SetUp() override
    {
        EditorTest::SetUp();
        entry = std::make_unique<RecordingEditEntry>(link.get());
    }
    void TearDown() override
    {
        // MainComp is destroyed before the entry whose pointer it holds.
        main.reset();
        entry.reset();
        EditorTest::TearDown();
    }

    MainComp& open()
    {
        main = std::make_unique<MainComp>(link->getRoles(), session, entry.get(), history, history);
        return *main;
    }
    // The expected numbers in these tests fit scale = (panel height − 70) / 640. For example, 454
    // gives 0.6, 710 gives 1.0 and 1030 gives 1.5. The monitor defaults to 1920 by 1080.
    void setSaved(int mainW, int mainH, int panelH, int monitorW = 1920, int monitorH = 1080)
    {
        auto g = session.getGeometry();
        g.mainBounds = {0, 0, mainW, mainH};
        g.panelBounds = {0, 0, mainW, panelH};
        g.monitorArea = {0, 0, monitorW, monitorH};
        session.setGeometry(g);
    }
    int monitorHeight() const { return session.getGeometry().monitorArea.height; }
    int monitorWidth() const { return session.getGeometry().monitorArea.width; }

    std::unique_ptr<RecordingEditEntry> entry;
    FakeHistory history;
    std::unique_ptr<MainComp> main;
};

TEST_F(MainCompTest, SavedSizeOfZeroOpensAtTheDefaultWithinTheMonitor)
{
    // Zero sizes fall back to 1200 by 730, each limited to the monitor minus 10, with the panel at
    // 710 and the keyboard directly below it.
    setSaved(0, 0, 0);
    open();
    EXPECT_EQ(main->getWidth(), juce::jmin(1200, monitorWidth() - 10));
    EXPECT_EQ(main->getHeight(), juce::jmin(730, monitorHeight() - 10));
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 1.0f);
    EXPECT_EQ(main->getPanel().getHeight(), 710);
    EXPECT_EQ(main->getKeyboard().getY(), 710);
    EXPECT_EQ(main->getPanel().getResizeCorner().getPercent(), 100);
}

TEST_F(MainCompTest, SavedScalesAreLimited)
{
    // 70 + 32 gives 0.05, which is below the allowed range, and it falls back to 1.0 rather than
    // to the lowest scale.
    setSaved(1200, 730, 70 + 32); // scale 0.05
    open();
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 1.0f);
    main.reset();

    // 70 + 1280 gives 2.0, which is capped at 1.5, so the panel is 70 + 1.5 × 640 = 1030 tall and
    // the corner reads 150.
    setSaved(1200, 730, 70 + 1280); // scale 2.0
    open();
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 1.5f);
    EXPECT_EQ(main->getPanel().getHeight(), 1030);
    EXPECT_EQ(main->getPanel().getResizeCorner().getPercent(), 150);
}

TEST_F(MainCompTest, AbsurdSavedGeometryOpensAtSaneBounds)
{
    // A negative width, a huge height and a negative panel height still open with a positive
    // width, a height within the monitor and scale 1.
    setSaved(-5000, 999999, -77);
    open();
    EXPECT_GT(main->getWidth(), 0);
    EXPECT_LE(main->getHeight(), juce::jmax(1, monitorHeight() - 10));
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 1.0f);
}

TEST_F(MainCompTest, GeometrySurvivesClosingAndReopening)
{
    // After a resize to 1100 by 690, closing saves the new width, while the panel height stays 454
    // and so the scale stays 0.6.
    setSaved(1000, 700, 454); // scale 0.6
    open();
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 0.6f);
    main->setSize(1100, 690);
    main.reset();
    const auto saved = session.getGeometry();
    EXPECT_EQ(saved.mainBounds.width, 1100);
    EXPECT_EQ(saved.panelBounds.height, 454);
    open();
    EXPECT_EQ(main->getWidth(), 1100);
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 0.6f);
}

TEST_F(MainCompTest, GeometrySurvivesRestartingTheHost)
{
    setSaved(1000, 700, 454); // scale 0.6
    open();
    main->setSize(1050, 680);
    main.reset(); // writes the geometry file
    link.reset();
    link = std::make_unique<MidiCntrState>(); // a new instance reads it at its first editor
    entry = std::make_unique<RecordingEditEntry>(link.get());
    open();
    // The restored width is limited to the monitor minus 10, as at any opening.
    EXPECT_EQ(main->getWidth(), juce::jmin(1050, monitorWidth() - 10));
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 0.6f);
    EXPECT_EQ(main->getPanel().getHeight(), 454);
}

TEST_F(MainCompTest, SplashOncePerInstance)
{
    // The splash opens with the first editor and closes by itself; a second editor on the same
    // instance shows none.
    open();
    ASSERT_NE(main->getAboutPanel(), nullptr);
    EXPECT_TRUE(required(main->getAboutPanel(), "about panel").isAutoClose());
    main.reset();
    open();
    EXPECT_EQ(main->getAboutPanel(), nullptr);
}

TEST_F(MainCompTest, ParameterEventReachesLayerB)
{
    open();
    auto* a = controlOf(main->getPanel(), 0, Type::lowPassFilter, 88);
    auto* b = controlOf(main->getPanel(), 1, Type::lowPassFilter, 88);
    const int aBefore = a->getCurrentValue();
    // Alternating 1, 0 and 1 on parameter 600 moves only layer B's four-pole control, and
    // drainEvents applies each value before the check.
    for (int value : {1, 0, 1})
    {
        link->postEvent(LinkEvent::parameterChanged(600, value));
        main->drainEvents();
        EXPECT_EQ(b->getCurrentValue(), value);
        EXPECT_EQ(a->getCurrentValue(), aBefore);
    }
}

TEST_F(MainCompTest, EventsAreDrainedAsynchronouslyInOrder)
{
    open();
    // Three values are posted and none is drained by hand. The pump waits for 30, which shows last
    // only if the queue is drained in posting order.
    link->postEvent(LinkEvent::parameterChanged(0, 10));
    link->postEvent(LinkEvent::parameterChanged(0, 20));
    link->postEvent(LinkEvent::parameterChanged(0, 30));
    ASSERT_TRUE(pumpFor(
        [&] { return controlOf(main->getPanel(), 0, Type::oscillators, 0)->getCurrentValue() == 30; }));
}

TEST_F(MainCompTest, StatusTextsOfTheGlobals)
{
    open();
    // The arrival of the globals shows the on-line text, and a new request for them returns to
    // OFF-LINE.
    main->handleEvent(LinkEvent::globalsArrived());
    EXPECT_EQ(main->getKeyboard().getStatusText(), "DSI:  PROPHET 12 KBD ON-LINE");
    main->handleEvent(LinkEvent::globalsRequested());
    EXPECT_EQ(main->getKeyboard().getStatusText(), "OFF-LINE");
}

TEST_F(MainCompTest, KeyCommandsShowPages)
{
    open();
    main->handleEvent(LinkEvent::keyCommand(734)); // key 8
    EXPECT_EQ(main->getPanel().getCurrentPage(), 10);
    // Key 0 leaves page 10 showing.
    main->handleEvent(LinkEvent::keyCommand(726)); // key 0
    EXPECT_EQ(main->getPanel().getCurrentPage(), 10);
    // stateCode applies the key command at once, without a pump.
    main->stateCode(LinkEvent::keyCommand(727)); // key 1, at once
    EXPECT_EQ(main->getPanel().getCurrentPage(), 1);
}

TEST_F(MainCompTest, WheelsFollowTheSynthesizersWheels)
{
    open();
    auto& pitch = main->getKeyboard().getPitchWheel();
    auto& modulation = main->getKeyboard().getModulationWheel();
    struct Case
    {
        LinkEvent event;
        float pitch, modulation;
    };
    // A pitch bend shows the top 7 of its 14 bits. 0x3FFF >> 7 is 127, 0x2000 >> 7 is 64 and
    // 0x007F >> 7 is 0. Controller 1 sets the modulation wheel to 99, and controller 7 leaves it
    // there.
    const Case cases[] = {
        {LinkEvent::pitchBend(16, 0x3FFF), 127.0f, 0.0f}, // the top 7 of the 14 bits
        {LinkEvent::pitchBend(1, 0x2000), 64.0f, 0.0f},
        {LinkEvent::pitchBend(1, 0x007F), 0.0f, 0.0f},
        {LinkEvent::controller(5, 1, 99), 0.0f, 99.0f},
        {LinkEvent::controller(5, 7, 12), 0.0f, 99.0f}, // only controller 1 moves the wheel
    };
    for (const auto& c : cases)
    {
        main->handleEvent(c.event);
        // Each case checks only the wheel its event kind drives.
        if (c.event.kind == LinkEvent::Kind::pitchBend)
            EXPECT_EQ(pitch.getValue(), c.pitch) << c.event.value;
        else
            EXPECT_EQ(modulation.getValue(), c.modulation) << c.event.number;
    }
}

TEST_F(MainCompTest, EachSliderLatchEventLightsItsOwnLamp)
{
    open();
    // Latch 2 first: shown on latch 1's lamp, it would leave its own dark.
    for (const int latch : {ParameterTable::sliderLatch2Index, ParameterTable::sliderLatch1Index})
    {
        // setLatch on the link queues the event that drainEvents then delivers to the panel.
        link->setLatch(latch, 1);
        main->drainEvents();
        EXPECT_EQ(controlOf(main->getPanel(), 0, Type::sliders, latch)->getCurrentValue(), 1) << latch;
    }
}

TEST_F(MainCompTest, UnknownEventsAndWildValuesAreIgnored)
{
    open();
    LinkEvent unknownKind;
    // 0xFF is outside the enum's kinds. The values below are negative, out of range or at the int
    // limit. A done event without a transfer must not open the progress overlay.
    unknownKind.kind = static_cast<LinkEvent::Kind>(0xFF);
    for (const auto& event :
         {unknownKind, LinkEvent::parameterChanged(-1, -1), LinkEvent::parameterChanged(2047, 255),
          LinkEvent::parameterChanged(0x7FFFFFFF, 0x7FFFFFFF), LinkEvent::latchChanged(10),
          LinkEvent::latchChanged(-1), LinkEvent::bankReceiveProgress(250, 255),
          LinkEvent::controller(1, 1, -5), LinkEvent::pitchBend(16, 0x7FFFFFFF), LinkEvent::keyCommand(-1),
          LinkEvent::writeVerified(-3, 500), LinkEvent::bankReceiveDone(), LinkEvent::bankChanged()})
        main->handleEvent(event);
    EXPECT_EQ(main->getTransfers().getProgress(), nullptr);
}

TEST_F(MainCompTest, ProgressTextsAndEndOfAReceive)
{
    open();
    // Starting a bank receive shows the overlay and puts the link into sequential receive with the
    // receiveBank mode. The label pairs the bank with the program index plus one, so 36 shows as
    // 37.
    main->getTransfers().start(TransferMode::receiveBank, 5);
    ASSERT_NE(main->getTransfers().getProgress(), nullptr);
    EXPECT_TRUE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::receiveBank);
    main->handleEvent(LinkEvent::bankReceiveProgress(5, 36));
    EXPECT_EQ(required(main->getTransfers().getProgress(), "progress overlay").getText(), "F2:37");
    EXPECT_EQ(required(main->getTransfers().getProgress(), "progress overlay").getCurrent(), 36);
    main->handleEvent(LinkEvent::bankReceiveProgress(1, 36));
    EXPECT_EQ(required(main->getTransfers().getProgress(), "progress overlay").getText(), "U2:37");
    // The done event removes the overlay and returns the link to idle.
    main->handleEvent(LinkEvent::bankReceiveDone());
    EXPECT_EQ(main->getTransfers().getProgress(), nullptr);
    EXPECT_FALSE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
}

TEST_F(MainCompTest, CancelEndsTheTransfer)
{
    open();
    main->getTransfers().start(TransferMode::receiveUserBanks, 0);
    ASSERT_NE(main->getTransfers().getProgress(), nullptr);
    // Cancel ends the transfer in the same way the done event does.
    required(main->getTransfers().getProgress(), "progress overlay").getCancelButton().triggerClick();
    EXPECT_EQ(main->getTransfers().getProgress(), nullptr);
    EXPECT_FALSE(link->isSequentialReceive());
}

TEST_F(MainCompTest, ANewEditorShowsTheOverlayOfARunningTransfer)
{
    open();
    // The transfer outlives the closed editor, and the new editor shows its overlay. end stops it
    // so it does not carry into later tests.
    main->getTransfers().start(TransferMode::receiveBank, 2);
    main.reset();
    open();
    ASSERT_NE(main->getTransfers().getProgress(), nullptr);
    main->handleEvent(LinkEvent::bankReceiveProgress(2, 4));
    EXPECT_EQ(required(main->getTransfers().getProgress(), "progress overlay").getText(), "U3:5");
    main->getTransfers().end();
}

TEST_F(MainCompTest, MessageBoxOpensCentredAndClosesOnOk)
{
    open();
    main->setSize(1200, 730);
    main->showMessage("Nothing was loaded.");
    auto* box = main->getMessageBox();
    ASSERT_NE(box, nullptr);
    // The 460 by 100 box is centred: (1200 − 460) / 2 = 370 and (730 − 100) / 2 = 315. Only OK is
    // shown.
    EXPECT_EQ(box->getBox(), juce::Rectangle<int>((1200 - 460) / 2, (730 - 100) / 2, 460, 100));
    EXPECT_FALSE(box->getCancelButton().isVisible());
    box->getOkButton().triggerClick();
    EXPECT_EQ(main->getMessageBox(), nullptr);
    // The pump lets messages queued by the close run before teardown.
    pumpMessages(20);
}

// Overlays block the panel by covering it and taking the keyboard focus, never through the framework's
// modal state (a plug-in wrapper keeps a modal editor alive after the host has closed it).
TEST_F(MainCompTest, OverlaysCoverThePanelWithoutModalState)
{
    open();
    TestWindow window(1200, 730);
    main->setSize(1200, 730);
    window.add(*main);
    struct Case
    {
        const char* what;
        std::function<juce::Component*()> show;
        std::function<void()> close;
    };
    // Each case returns the overlay it shows and closes it afterwards. The splash case returns the
    // splash already up from open.
    const Case cases[] = {
        {"splash", [&] { return static_cast<juce::Component*>(main->getAboutPanel()); },
         [&] { main->setAboutShown(false, 0); }},
        {"message box",
         [&]
         {
             main->showMessage("NO MIDI OUT PORT OPEN");
             return static_cast<juce::Component*>(main->getMessageBox());
         },
         [&] { required(main->getMessageBox(), "message box").getOkButton().triggerClick(); }},
        {"progress",
         [&]
         {
             main->getTransfers().start(TransferMode::receiveBank, 1);
             return static_cast<juce::Component*>(main->getTransfers().getProgress());
         },
         [&] {
             required(main->getTransfers().getProgress(), "progress overlay")
                 .getCancelButton()
                 .triggerClick();
         }},
        {"about",
         [&]
         {
             main->setAboutShown(true, 0);
             return static_cast<juce::Component*>(main->getAboutPanel());
         },
         [&] { main->setAboutShown(false, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (main->getAboutPanel() == nullptr) // the splash is up before the test can give the focus away
        {
            auto& strip = main->getKeyboard().getKeyPlay();
            strip.grabKeyboardFocus();
            ASSERT_TRUE(pumpFor([&] { return strip.hasKeyboardFocus(false); }));
        }
        auto* overlay = c.show();
        ASSERT_NE(overlay, nullptr);
        // No overlay may use the framework's modal state. Each one must cover the whole of
        // MainComp's local bounds.
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_EQ(overlay->getBounds(), main->getLocalBounds());
        if (c.what != std::string("splash"))
        {
            EXPECT_TRUE(pumpFor([&] { return overlay->hasKeyboardFocus(true); }))
                << "the focus of the covered key play strip";
        }
        // A click on the top bar lands on the overlay, and a key goes no further than it.
        auto* hit = main->getComponentAt(40, 20);
        // Point 40, 20 lies on the top bar, and it must hit the overlay or one of its children.
        // keyPressed returning true means the key is consumed there.
        EXPECT_TRUE(hit == overlay || overlay->isParentOf(hit));
        EXPECT_TRUE(overlay->keyPressed(juce::KeyPress('z')));
        c.close();
        pumpMessages(20);
    }
    // main outlives the local window, so it is taken out of the window before the window is
    // destroyed.
    window.content().removeChildComponent(main.get());
}

TEST_F(MainCompTest, ClosingWithQueuedKeyCommandsNeverReachesTheClosedEditor)
{
    open();
    // The key command is queued with an update pending, and then the editor closes before it is
    // handled. The reopened editor must stay on page 1, while a key posted after reopening reaches
    // it.
    link->postKeyCommand(734); // key 8, queued and an update pending
    main.reset();
    pumpMessages(50);
    open();
    pumpMessages(50);
    EXPECT_EQ(main->getPanel().getCurrentPage(), 1) << "stale events are not replayed";
    link->postKeyCommand(734);
    ASSERT_TRUE(pumpFor([&] { return main->getPanel().getCurrentPage() == 10; }));
}

// The bank view lies between the top bar and the keyboard panel at every zoom, and stays there when the
// keyboard panel is dragged or clicked; the panel shrinks to its top bar meanwhile and gets its height
// back (and keeps it in the saved geometry) when the view closes.
class BankViewZoomTest : public MainCompTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(BankViewZoomTest, TheBankViewLiesBetweenTheTopBarAndTheKeyboardPanel)
{
    // The panel height for each zoom comes from EditorSizing::panelHeightFor. The monitor is 1440
    // tall so that even 1.5 fits the saved size.
    const float scale = GetParam();
    const int panelHeight = EditorSizing::panelHeightFor(scale);
    setSaved(1200, panelHeight + EditorSizing::defaultKeyboardHeight, panelHeight, 1920, 1440);
    open();
    main->setAboutShown(false, 0);
    // The opening size keeps to the test display; the host may still make the editor this tall.
    main->setSize(1200, panelHeight + EditorSizing::defaultKeyboardHeight);
    TestWindow window(main->getWidth(), main->getHeight());
    window.add(*main);
    main->setTopLeftPosition(0, 0);
    pumpMessages(20);
    ASSERT_FLOAT_EQ(main->getPanel().getScale(), scale);
    auto& keyboard = main->getKeyboard();
    auto& view = main->getCommands().getBankView();
    auto expectBetween = [&](const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_TRUE(view.isVisible());
        EXPECT_EQ(main->getPanel().getHeight(), 54) << "only the top bar is left of the panel";
        // While the view shows, the panel keeps only its 54-pixel top bar, and the view fills the
        // full width from 54 down to the keyboard's top.
        EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 54, main->getWidth(), keyboard.getY() - 54));
        EXPECT_FALSE(view.getBounds().intersects(keyboard.getBounds()));
        EXPECT_GE(view.getGrid().getHeight(), 0);
        EXPECT_LE(view.getGrid().getBottom(), view.getHeight());
    };

    main->command(TopBarCommands::banks);
    EXPECT_EQ(keyboard.getY(), panelHeight) << "the keyboard panel stays where it was";
    expectBetween("shown");

    // Dragged up by its title strip, then clicked: the keyboard panel comes to the front, the bank view
    // ends where it begins.
    const int x = 300, grabY = panelHeight + 5;
    auto& content = window.content();
    window.mouseDown(content, x, grabY);
    window.mouseMoveTo(content, x, grabY - 40);
    EXPECT_EQ(keyboard.getY(), panelHeight - 40);
    expectBetween("while dragging");
    window.mouseMoveTo(content, x, grabY - 160);
    window.mouseUp(content, x, grabY - 160);
    EXPECT_EQ(keyboard.getY(), panelHeight - 160);
    expectBetween("dragged");
    window.click(keyboard, x, 5);
    expectBetween("clicked");

    // A new size lays the keyboard under the panel's own height again.
    main->setSize(main->getWidth() - 100, main->getHeight());
    EXPECT_EQ(keyboard.getY(), panelHeight);
    expectBetween("resized");
    main->resized();
    EXPECT_EQ(session.getGeometry().panelBounds.height, panelHeight);

    // Toggling the banks command again hides the view and gives the panel back its height and its
    // resize corner.
    main->command(TopBarCommands::banks);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(main->getPanel().getHeight(), panelHeight);
    EXPECT_TRUE(main->getPanel().getResizeCorner().isVisible());
    window.content().removeChildComponent(main.get());
}

INSTANTIATE_TEST_SUITE_P(Zooms, BankViewZoomTest, ::testing::Values(0.6f, 1.0f, 1.5f));

class CornerTest : public MainCompTest
{
protected:
    void SetUp() override
    {
        MainCompTest::SetUp();
        open();
        main->setAboutShown(false, 0); // the splash is modal
        pumpMessages(20);
    }
    // Presses the corner 5 pixels into its grip at y 7, moves by dy and releases there. A
    // temporary window carries the events, and main is taken out of it before it is destroyed.
    void drag(int dy)
    {
        auto& corner = main->getPanel().getResizeCorner();
        TestWindow window(main->getWidth(), main->getHeight());
        window.add(*main);
        main->setTopLeftPosition(0, 0);
        const int x = CorButton::gripStartX + 5;
        window.mouseDown(corner, x, 7);
        window.mouseMoveTo(corner, x, 7 + dy);
        window.mouseUp(corner, x, 7 + dy);
        window.content().removeChildComponent(main.get());
    }
    void setMonitorHeight(int h)
    {
        auto g = session.getGeometry();
        g.monitorArea.height = h;
        session.setGeometry(g);
    }
};

TEST_F(CornerTest, BelowTwoHundredGivesTwoHundred)
{
    setMonitorHeight(1440);
    drag(-900);
    // The panel stops at 200, giving scale (200 − 70) / 640 = 0.203125 and a percent of 20.
    // MainComp's height is the keyboard plus the 200.
    EXPECT_EQ(main->getPanel().getHeight(), 200);
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 0.203125f);
    EXPECT_EQ(main->getPanel().getResizeCorner().getPercent(), 20);
    EXPECT_EQ(main->getHeight(), main->getKeyboard().getHeight() + 200);
}

TEST_F(CornerTest, On1100PixelMonitorThePanelGrowsTo838)
{
    setMonitorHeight(1100);
    // The release records the monitor again; hold the recorded height for the drag itself.
    auto& corner = main->getPanel().getResizeCorner();
    TestWindow window(1200, 1000);
    window.add(*main);
    const int x = CorButton::gripStartX + 5;
    window.mouseDown(corner, x, 7);
    setMonitorHeight(1100); // the press recorded nothing; the drag reads this
    window.mouseMoveTo(corner, x, 7 + 900);
    // A 900-pixel drag on an 1100-pixel monitor stops at 838, which gives scale (838 − 70) / 640 =
    // 1.2.
    EXPECT_EQ(main->getPanel().getHeight(), 838);
    EXPECT_FLOAT_EQ(main->getPanel().getScale(), 1.2f);
    window.mouseUp(corner, x, 7 + 900);
    window.content().removeChildComponent(main.get());
}
} // namespace
} // namespace vantle::test
