#include "widgets/keyboard/KeyboardPlay.h"
#include "widgets/keyboard/KeyboardActions.h"
#include "widgets/keyboard/PianoKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace play = vantle::keyboardPlay;

namespace
{
// Keyboard actions with nothing behind them: they keep the octave, velocity and channel and write down
// every message, so the keyboard's own rules show without a MIDI link.
class RecordingActions : public KeyboardActions
{
public:
    struct Sent
    {
        char kind; // 'n' note-on, 'f' note-off, 'b' bend, 'm' modulation, 'k' key command
        int channel, data1, data2;
        bool operator==(const Sent&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Sent& s)
        {
            return os << s.kind << " ch " << s.channel << " " << s.data1 << " " << s.data2;
        }
    };

    int sendChannel = 1;
    int keptOctave = 2;
    int keptVelocity = 100;
    std::vector<Sent> sent;

    int channel() const override { return sendChannel; }
    int octave() const override { return keptOctave; }
    void setOctave(int o) override { keptOctave = o; }
    int velocity() const override { return keptVelocity; }
    void setVelocity(int v) override { keptVelocity = v; }
    void sendNoteOn(int ch, int note, int v) override { sent.push_back({'n', ch, note, v}); }
    void sendNoteOff(int ch, int note) override { sent.push_back({'f', ch, note, 0}); }
    void sendPitchWheel(int ch, int value) override { sent.push_back({'b', ch, value, 0}); }
    void sendModulationWheel(int ch, int value) override { sent.push_back({'m', ch, value, 0}); }
    void postKeyCommand(int command) override { sent.push_back({'k', 0, command, 0}); }
};

using Sent = RecordingActions::Sent;

// What goes out is decided on the widgets' side of the actions: notes outside 0..127 never leave, a
// note-on never carries velocity 0, and a note-off goes out on the channel its note-on used.
TEST(KeyboardPlay, OnlyPlayableMessagesReachTheActions)
{
    struct Case
    {
        std::string name;
        std::function<void(RecordingActions&)> act;
        std::vector<Sent> expected;
    };
    const std::vector<Case> cases{
        {"note-on on the channel in force", [](auto& a) { play::noteOn(a, 60, 100); }, {{'n', 1, 60, 100}}},
        {"velocity 0 plays 1", [](auto& a) { play::noteOn(a, 0, 0); }, {{'n', 1, 0, 1}}},
        {"negative velocity plays 1", [](auto& a) { play::noteOn(a, 127, -20); }, {{'n', 1, 127, 1}}},
        {"note above 127 is not sent", [](auto& a) { play::noteOn(a, 128, 100); }, {}},
        {"negative note is not sent", [](auto& a) { play::noteOn(a, -1, 100); }, {}},
        {"note-off on the channel in force", [](auto& a) { play::noteOff(a, 61); }, {{'f', 1, 61, 0}}},
        {"note-off on the note-on's channel",
         [](auto& a)
         {
             const int used = play::noteOn(a, 62, 90);
             a.sendChannel = 9;
             play::noteOff(a, used, 62);
         },
         {{'n', 1, 62, 90}, {'f', 1, 62, 0}}},
        {"note-off outside the range is not sent", [](auto& a) { play::noteOff(a, 4, 200); }, {}},
        {"bend on the channel in force",
         [](auto& a)
         {
             a.sendChannel = 16;
             play::pitchBend(a, 8192);
         },
         {{'b', 16, 8192, 0}}},
        {"modulation on the channel in force", [](auto& a) { play::modulation(a, 64); }, {{'m', 1, 64, 0}}},
        {"key command", [](auto& a) { play::postKeyCommand(a, 625); }, {{'k', 0, 625, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingActions actions;
        c.act(actions);
        EXPECT_EQ(actions.sent, c.expected);
    }
}

// The keys need nothing but their actions: a key plays at the kept octave and velocity and releases the
// note it sent on its channel, whatever the octave and channel are by then.
TEST(KeyboardPlay, AKeyPlaysThroughItsActionsAlone)
{
    RecordingActions actions;
    actions.keptOctave = 3;
    actions.keptVelocity = 77;
    actions.sendChannel = 4;
    PianoKey key(actions, 5);
    ASSERT_TRUE(key.press(10));
    actions.keptOctave = 0;
    actions.sendChannel = 2;
    key.release();
    EXPECT_EQ(actions.sent, (std::vector<Sent>{{'n', 4, 41, 77}, {'f', 4, 41, 0}}));
}
} // namespace
