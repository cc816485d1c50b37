#pragma once

#include <cstdint>

// What the link tells the editor: a kind and the fields that kind uses; every other field stays 0.
// Trivially copyable and of fixed size, so the MIDI input and audio threads queue events without
// allocating.
struct LinkEvent
{
    enum class Kind : std::uint8_t
    {
        noteOn,              // channel, number (the note), value (the velocity, above 0)
        noteOff,             // channel, number (the note)
        controller,          // channel, number (the controller), value
        pitchBend,           // channel, value (0..16383, 8192 the centre)
        parameterChanged,    // parameter (record offset 0..1023, or 1024..1029), value
        programLoaded,       // the edit program was replaced as a whole
        globalsArrived,      // the synthesizer's global settings arrived
        globalsRequested,    // the global settings were asked for
        bankReceiveDone,     // a bank receive has ended
        bankReceiveProgress, // bank, program: the dump a bank receive has just stored
        bankChanged,         // a mirrored bank changed
        slidersChanged,      // the touch-slider values changed
        latchChanged,        // number: latch 1 or 2
        writeVerified,       // bank, program: the synthesizer holds what a checked write sent
        writeNotConfirmed,   // bank, program: it could not be shown to
        receiveStalled,      // bank, program: the dump a bank receive waits for in vain
        keyCommand           // code: a command of the key play panel
    };

    Kind kind = Kind::programLoaded;
    int channel = 0; // 1..16
    int number = 0;
    int parameter = 0;
    int value = 0;
    int bank = 0;
    int program = 0;
    int code = 0;

    static constexpr LinkEvent of(Kind kind) noexcept
    {
        LinkEvent e;
        e.kind = kind;
        return e;
    }

    // ---- channel messages from the synthesizer or the host
    static constexpr LinkEvent noteOn(int channel, int note, int velocity) noexcept
    {
        return channelMessage(Kind::noteOn, channel, note, velocity);
    }
    static constexpr LinkEvent noteOff(int channel, int note) noexcept
    {
        return channelMessage(Kind::noteOff, channel, note, 0);
    }
    static constexpr LinkEvent controller(int channel, int number, int value) noexcept
    {
        return channelMessage(Kind::controller, channel, number, value);
    }
    static constexpr LinkEvent pitchBend(int channel, int value) noexcept
    {
        return channelMessage(Kind::pitchBend, channel, 0, value);
    }

    // ---- parameters and programs
    static constexpr LinkEvent parameterChanged(int parameter, int value) noexcept
    {
        LinkEvent e = of(Kind::parameterChanged);
        e.parameter = parameter;
        e.value = value;
        return e;
    }
    static constexpr LinkEvent programLoaded() noexcept { return of(Kind::programLoaded); }
    static constexpr LinkEvent globalsArrived() noexcept { return of(Kind::globalsArrived); }
    static constexpr LinkEvent globalsRequested() noexcept { return of(Kind::globalsRequested); }
    static constexpr LinkEvent slidersChanged() noexcept { return of(Kind::slidersChanged); }
    static constexpr LinkEvent latchChanged(int latch) noexcept
    {
        LinkEvent e = of(Kind::latchChanged);
        e.number = latch;
        return e;
    }

    // ---- banks
    static constexpr LinkEvent bankChanged() noexcept { return of(Kind::bankChanged); }
    static constexpr LinkEvent bankReceiveDone() noexcept { return of(Kind::bankReceiveDone); }
    static constexpr LinkEvent bankReceiveProgress(int bank, int program) noexcept
    {
        return slot(Kind::bankReceiveProgress, bank, program);
    }
    static constexpr LinkEvent writeVerified(int bank, int program) noexcept
    {
        return slot(Kind::writeVerified, bank, program);
    }
    static constexpr LinkEvent writeNotConfirmed(int bank, int program) noexcept
    {
        return slot(Kind::writeNotConfirmed, bank, program);
    }
    static constexpr LinkEvent receiveStalled(int bank, int program) noexcept
    {
        return slot(Kind::receiveStalled, bank, program);
    }

    // ---- the key play panel
    static constexpr LinkEvent keyCommand(int code) noexcept
    {
        LinkEvent e = of(Kind::keyCommand);
        e.code = code;
        return e;
    }

    friend constexpr bool operator==(const LinkEvent&, const LinkEvent&) = default;

private:
    static constexpr LinkEvent channelMessage(Kind kind, int channel, int number, int value) noexcept
    {
        LinkEvent e = of(kind);
        e.channel = channel;
        e.number = number;
        e.value = value;
        return e;
    }
    static constexpr LinkEvent slot(Kind kind, int bank, int program) noexcept
    {
        LinkEvent e = of(kind);
        e.bank = bank;
        e.program = program;
        return e;
    }
};
