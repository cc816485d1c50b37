#pragma once

// One parameter edit (index 0..1029) on its way to the processor's edit entry. Who made it decides
// what the entry sends and whether a timer must end the host's gesture; the widget that made it knows
// where the user's gesture stands and says so.
struct Edit
{
    enum class Origin
    {
        // A user edit in the editor: the entry sends it to the synthesizer.
        editor,
        // A parameter the synthesizer reported (its own knobs): nothing is sent back, and as the
        // synthesizer tells no gesture's end, the entry ends the host's gesture once the values stop.
        synthesizer,
        // A program the link selected and has sent itself: the entry only tells the host.
        programSent,
        // A program change from the synthesizer: the entry selects it as automation would, which sends
        // it to the synthesizer when program changes are automated.
        programReceived,
    };

    enum class Phase
    {
        begin,  // the first value of a gesture (the host's gesture opens)
        change, // a value within an open gesture
        end,    // the gesture is over; the value is not applied again
        step,   // one value on its own (a click, a wheel step, a menu choice, a key)
    };

    int parameter = 0;
    int value = 0;
    Origin origin = Origin::editor;
    Phase phase = Phase::step;

    bool carriesValue() const noexcept { return phase != Phase::end; }
    bool endsGesture() const noexcept { return phase == Phase::end || phase == Phase::step; }
    bool operator==(const Edit&) const = default;
};

// The processor's edit entry: every parameter edit from the editor and the link goes through it.
class CableListener
{
public:
    virtual ~CableListener() = default;
    virtual void applyEdit(const Edit& edit) = 0;
};
