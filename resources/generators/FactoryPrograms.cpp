// The factory programs: 396 sounds designed by recipe, one recipe per program category, with seeded
// pseudo-random variation. Everything here is deterministic: the same code always yields the same bytes,
// on every platform (no floating point, no standard-library distributions, no hash ordering).

#include "generators/BuiltinData.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vantle
{
namespace
{
// ---------------------------------------------------------------------------------------------------
// Deterministic random numbers (SplitMix64).
class DesignRandom
{
public:
    // The seed is the whole state, so two generators built with the same seed give the same
    // sequence.
    explicit DesignRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t next()
    {
        // Each call advances the state by a fixed odd constant and mixes a copy through two
        // multiply-and-xorshift rounds. Unsigned 64-bit arithmetic wraps the same way everywhere,
        // so the results match on every platform.
        state += 0x9E3779B97F4A7C15ull;
        auto z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value in lo..hi, both included.
    int range(int lo, int hi)
    {
        // An empty or one-value range returns lo without drawing, so it does not move the
        // sequence. range(3, 3) consumes nothing, while range(-4, 4) draws once and maps next() %
        // 9 onto -4..4.
        if (hi <= lo)
            return lo;
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

    // One draw of 0..99: chance(60) is true for 60 of the 100 values, chance(0) never and
    // chance(100) always.
    bool chance(int percent) { return range(0, 99) < percent; }

    // Picks from a fixed array, including braced lists such as pick({4, 5}); a one-element array
    // returns without drawing, through range().
    template <typename T, std::size_t N> const T& pick(const T (&items)[N])
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(N) - 1))];
    }

    // The same rule for vectors; the name vocabularies go through this overload.
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::uint64_t state;
};

std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b)
{
    // Seeds a throwaway generator from both inputs and returns its first output, so each program
    // index gets its own stream; changing either input changes the derived seed.
    DesignRandom r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
    return r.next();
}

// ---------------------------------------------------------------------------------------------------
// Value range of each layer byte. Bytes with an upper limit of 0 are no parameter and stay 0; the name
// area (370..423) holds text characters 32..120.
struct ByteRange
{
    int lo;
    int hi;
};

// Finds a layer offset's allowed values by a linear search of the runs below, taking the first run
// that matches. Offsets in no run get {0, 0}, so Layer::set forces them to 0. For example, offset
// 85 gives 0..164, offset 41 lies between runs and gives 0..0, and the tempo byte 256 never goes
// below 30.
ByteRange rangeOf(int offset)
{
    struct Run
    {
        int first;
        int last;
        int lo;
        int hi;
    };
    static constexpr Run runs[] = {
        {0, 3, 0, 120},      {4, 7, 0, 100},     {8, 11, 0, 127},     {12, 15, 0, 19},    {16, 23, 0, 11},
        {24, 27, 0, 1},      {28, 31, 0, 127},   {32, 39, 0, 255},    {40, 40, 0, 127},   {44, 51, 0, 127},
        {52, 63, 0, 1},      {72, 72, 0, 3},     {73, 73, 0, 1},      {74, 74, 0, 12},    {75, 75, 0, 24},
        {76, 80, 0, 127},    {85, 85, 0, 164},   {86, 87, 0, 127},    {88, 88, 0, 1},     {89, 93, 0, 127},
        {94, 94, 0, 254},    {95, 95, 0, 48},    {96, 99, 0, 255},    {100, 103, 0, 11},  {104, 111, 0, 127},
        {112, 115, 0, 1},    {116, 123, 0, 127}, {124, 127, 0, 1},    {128, 131, 0, 255}, {132, 135, 0, 15},
        {136, 139, 0, 7},    {140, 143, 0, 127}, {144, 147, 0, 104},  {148, 155, 0, 1},   {156, 167, 0, 127},
        {168, 168, 0, 254},  {169, 169, 0, 127}, {170, 171, 0, 254},  {172, 195, 0, 127}, {196, 197, 0, 104},
        {198, 201, 0, 1},    {206, 221, 0, 27},  {222, 237, 0, 254},  {238, 253, 0, 104}, {254, 254, 0, 127},
        {256, 256, 30, 250}, {257, 257, 0, 1},   {258, 258, 0, 127},  {259, 259, 0, 1},   {260, 260, 0, 5},
        {294, 294, 0, 4},    {295, 295, 0, 2},   {296, 297, 0, 1},    {298, 298, 0, 10},  {299, 299, 0, 3},
        {300, 300, 0, 1},    {306, 369, 0, 127}, {370, 423, 32, 120}, {424, 424, 0, 120}, {425, 425, 0, 2},
    };
    for (const auto& run : runs)
        if (offset >= run.first && offset <= run.last)
            return {run.lo, run.hi};
    return {0, 0};
}

// ---------------------------------------------------------------------------------------------------
// Parameter offsets inside one layer.
namespace p
{
// Each name is the first byte of a group; member i of a group (an oscillator, LFO, delay, envelope
// or mod slot) is reached as name + i, for example p::pitch + 2 for the third oscillator's pitch.
constexpr int pitch = 0, fine = 4, level = 8, shape = 12, waveL = 16, waveR = 20, shapeMod = 28, fm = 32,
              am = 36, sub = 40, slop = 44, glide = 48, sync = 52, keyTrack = 56, noteReset = 60,
              glideMode = 72, glideOn = 73, bendUp = 74, bendDown = 75, air = 76, girth = 77, hack = 78,
              decimate = 79, drive = 80, lpfFreq = 85, lpfReso = 86, lpfKey = 87, lpf4Pole = 88, hpfFreq = 89,
              hpfReso = 90, hpfKey = 91, panSpread = 92, voiceVolume = 93, feedbackAmount = 94,
              feedbackTune = 95, dlyTime = 96, dlyTimeSync = 100, dlyAmount = 104, dlyFeedback = 108,
              dlySync = 112, dlyLp = 116, dlyHp = 120, dlyFilter = 124, lfoFreq = 128, lfoFreqSync = 132,
              lfoShape = 136, lfoAmount = 140, lfoDest = 144, lfoSync = 148, lfoNoteReset = 152,
              lfoSlew = 156, lfoPhase = 160, dlyPan = 164, envAmount = 168, envVelocity = 172, envDelay = 176,
              envAttack = 180, envDecay = 184, envSustain = 188, envRelease = 192, env3Dest = 196,
              env4Dest = 197, envRepeat = 198, modSrc = 206, modAmount = 222, modDest = 238, distortion = 254,
              bpm = 256, unisonOn = 257, unisonDetune = 258, unisonMode = 259, keyAssign = 260, arpMode = 294,
              arpRange = 295, arpOn = 296, arpLatch = 297, arpClock = 298, arpRepeats = 299, arpNotes = 306,
              arpVelocities = 338, textArea = 370, textAreaEnd = 423;
} // namespace p

// Envelopes, in the order of their bytes.
enum Env
{
    // The index added to the envelope groups, for example p::envAttack + vcaEnv for the VCA
    // attack.
    lpfEnv = 0,
    vcaEnv = 1,
    env3 = 2,
    env4 = 3
};

// Oscillator shapes.
enum Shape
{
    // The numbers stored in a shape byte; draws such as r.range(tines, meh) or r.range(redNoise,
    // violetNoise) rely on this numeric order.
    shapeOff = 0,
    saw = 1,
    pulse = 2,
    triangle = 3,
    sine = 4,
    tines = 5,
    mellow = 6,
    church = 7,
    muted = 8,
    nasal = 9,
    boing = 10,
    gothic = 11,
    ahhh = 12,
    shrill = 13,
    ohhhh = 14,
    buzzzz = 15,
    meh = 16,
    redNoise = 17,
    whiteNoise = 18,
    violetNoise = 19
};

// Modulation sources.
enum Source
{
    // Values stored in mod source bytes; a source of 0 is what freeModSlot reads as an empty slot.
    srcLfo1 = 5,
    srcLfo2 = 6,
    srcLfo3 = 7,
    srcLfo4 = 8,
    srcLpfEnv = 9,
    srcEnv3 = 11,
    srcEnv4 = 12,
    srcModWheel = 14,
    srcSlider1 = 15,
    srcSlider2 = 16,
    srcSlider1Press = 17,
    srcAftertouch = 19,
    srcBreath = 20,
    srcVelocity = 23,
    srcNoteNumber = 24,
    srcRandom = 25
};

// Modulation destinations.
enum Dest
{
    // Values stored in LFO, envelope and mod destination bytes; the numbering has gaps, and dstOff
    // is 0.
    dstOff = 0,
    dstOsc1Freq = 1,
    dstOsc2Freq = 2,
    dstOscAllFreq = 5,
    dstOsc2Level = 7,
    dstOsc4Level = 9,
    dstOsc1ShapeMod = 10,
    dstOsc2ShapeMod = 11,
    dstOscAllShapeMod = 14,
    dstSubLevel = 15,
    dstOsc2Fm = 17,
    dstOscAllFm = 20,
    dstOscAllAm = 25,
    dstOscAllSlop = 30,
    dstAir = 31,
    dstGirth = 32,
    dstHack = 33,
    dstDecimate = 34,
    dstDrive = 35,
    dstLpfCutoff = 36,
    dstLpfReso = 37,
    dstHpfCutoff = 38,
    dstVca = 40,
    dstPan = 41,
    dstFeedbackAmount = 43,
    dstFeedbackTune = 44,
    dstDelay1Amount = 45,
    dstDelayAllTime = 53,
    dstLfo1Freq = 62,
    dstLfo1Amount = 66,
    dstLfo2Amount = 67,
    dstLpfEnvAmount = 70,
    dstAllAttack = 78,
    dstAllDecay = 83,
    dstAllRelease = 88
};

enum Category
{
    // designs() is indexed by these values, so its rows must stay in this order; the value is also
    // written as the program's category byte.
    notAssigned = 0,
    keys,
    organs,
    strings,
    softLead,
    brightLead,
    resLead,
    syncCat,
    softBass,
    brightBass,
    resBass,
    subBass,
    brass,
    instruments,
    evolution,
    motion,
    synth,
    vox,
    bells,
    harmonics,
    sequence,
    percussion,
    noise,
    soundFx,
    pads,
    arpeggiator
};

// The standard oscillator pitch (the init program's), an octave below and above.
constexpr int basePitch = 24;

// ---------------------------------------------------------------------------------------------------
// One layer under construction. Every write is kept inside the byte's range.
class Layer
{
public:
    // The generator is held by reference and used by every later draw, so it must outlive the
    // layer; setDefaults already draws from it during construction.
    explicit Layer(DesignRandom& random) : rnd(random) { setDefaults(); }

    // All bytes start at 0, which is the final value of every byte that no write touches.
    std::array<std::uint8_t, 512> bytes{};
    DesignRandom& rnd;

    // Every write is clamped into the byte's range, so recipes may pass out-of-range values:
    // set(p::lpfFreq, 200) stores 164 and set(p::bpm, 0) stores 30.
    void set(int offset, int value)
    {
        const auto r = rangeOf(offset);
        bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(std::clamp(value, r.lo, r.hi));
    }

    int get(int offset) const { return bytes[static_cast<std::size_t>(offset)]; }

    // One draw of -spread..spread is added to the current value and the sum is clamped.
    void vary(int offset, int spread) { set(offset, get(offset) + rnd.range(-spread, spread)); }

    void osc(int i, int pitch, int shape, int level)
    {
        set(p::pitch + i, pitch);
        set(p::shape + i, shape);
        set(p::level + i, level);
    }

    // Fine tune is centred on 50, so detune(1, -4) stores 46; the byte's range keeps the result
    // within 0..100.
    void detune(int i, int cents) { set(p::fine + i, 50 + cents); }

    // Writes four stages of envelope e; its delay byte is left as it was.
    void env(int e, int attack, int decay, int sustain, int release)
    {
        set(p::envAttack + e, attack);
        set(p::envDecay + e, decay);
        set(p::envSustain + e, sustain);
        set(p::envRelease + e, release);
    }

    // Envelope amount: signed for the filter envelope and envelopes 3 and 4, 0..127 for the VCA.
    void envAmount(int e, int amount) { set(p::envAmount + e, e == vcaEnv ? amount : 127 + amount); }

    void lfo(int i, int freq, int shape, int amount, int dest)
    {
        set(p::lfoFreq + i, freq);
        set(p::lfoShape + i, shape);
        set(p::lfoAmount + i, amount);
        set(p::lfoDest + i, dest);
    }

    // Switches LFO i to tempo sync and stores the division; the free-running frequency byte keeps
    // its value.
    void syncLfo(int i, int division)
    {
        set(p::lfoSync + i, 1);
        set(p::lfoFreqSync + i, division);
    }

    // The amount is signed around 127: an amount of 20 stores 147, 0 stores 127, and the 0..254
    // range caps it at ±127.
    void mod(int slot, int source, int amount, int dest)
    {
        set(p::modSrc + slot, source);
        set(p::modAmount + slot, 127 + amount);
        set(p::modDest + slot, dest);
    }

    // The first modulation slot that is still free (slots 0 and 1 carry the common performance routings).
    int freeModSlot() const
    {
        // With the two default routings in place, the first free slot is normally 2.
        for (int s = 0; s < 16; ++s)
            if (get(p::modSrc + s) == 0)
                return s;
        // When all 16 slots are taken, the last one is reused.
        return 15;
    }

    void addMod(int source, int amount, int dest) { mod(freeModSlot(), source, amount, dest); }

    // Writes the synced time, level, feedback and sync switch; the free-running time byte keeps
    // its default.
    void delay(int i, int timeSync, int amount, int feedback, bool synced)
    {
        set(p::dlyTimeSync + i, timeSync);
        set(p::dlyAmount + i, amount);
        set(p::dlyFeedback + i, feedback);
        set(p::dlySync + i, synced ? 1 : 0);
    }

    // Turns unison on in mode 0 with the given key assignment; the defaults leave unison off, with
    // mode 1 and key assignment 4.
    void mono(int keyAssignment)
    {
        set(p::unisonOn, 1);
        set(p::unisonMode, 0);
        set(p::keyAssign, keyAssignment);
    }

    // Turns glide on with the same time on all four oscillators.
    void glide(int amount)
    {
        set(p::glideOn, 1);
        for (int i = 0; i < 4; ++i)
            set(p::glide + i, amount);
    }

    // Keeps active oscillators and their pitches within range after an octave move.
    void transpose(int semitones)
    {
        // Each pitch is clamped to 0..120 separately, so a shift that pushes one oscillator past
        // an end also narrows the interval between oscillators.
        for (int i = 0; i < 4; ++i)
            set(p::pitch + i, get(p::pitch + i) + semitones);
    }

private:
    // Every draw here happens for every layer before its recipe runs, so adding, removing or
    // reordering a draw shifts all recipe values after it and changes the generated data.
    void setDefaults()
    {
        // Oscillators: one sawtooth, the others silent, all in tune and tracking the keyboard.
        for (int i = 0; i < 4; ++i)
        {
            set(p::pitch + i, basePitch);
            set(p::fine + i, 50);
            set(p::waveL + i, i);
            set(p::waveR + i, i + 7);
            set(p::shapeMod + i, 64);
            set(p::slop + i, rnd.range(6, 16));
            set(p::keyTrack + i, 1);
        }
        // Oscillator 1 becomes a sawtooth at level 110; oscillators 2 to 4 keep shape and level 0,
        // so they stay silent.
        osc(0, basePitch, saw, 110);
        set(p::bendUp, 2);
        set(p::bendDown, 2);

        set(p::lpfFreq, 110);
        set(p::lpfKey, 64);
        set(p::lpf4Pole, 1);
        set(p::panSpread, 24);
        set(p::voiceVolume, rnd.range(108, 122));
        set(p::feedbackAmount, 127);

        // Delays: the init program's times, silent until a recipe turns them up.
        static constexpr int times[] = {120, 240, 80, 60};
        static constexpr int timeSyncs[] = {7, 9, 5, 3};
        static constexpr int pans[] = {64, 40, 88, 64};
        // Every LFO starts at frequency 90 and division 7; lfo() below then sets LFO 1's frequency
        // again.
        for (int i = 0; i < 4; ++i)
        {
            set(p::dlyTime + i, times[i]);
            set(p::dlyTimeSync + i, timeSyncs[i]);
            set(p::dlyFeedback + i, 30);
            set(p::dlyLp + i, 110);
            set(p::dlyHp + i, 10);
            set(p::dlyPan + i, pans[i]);
            set(p::lfoFreq + i, 90);
            set(p::lfoFreqSync + i, 7);
        }

        // LFO 1 is the vibrato that the mod wheel opens; aftertouch brightens the filter.
        lfo(0, rnd.range(96, 118), 0, 0, dstOscAllFreq);
        // Slots 0 and 1 hold the default performance routings; a recipe that writes mod(0, …) or
        // mod(1, …) replaces them.
        mod(0, srcModWheel, rnd.range(14, 30), dstLfo1Amount);
        mod(1, srcAftertouch, rnd.range(12, 30), dstLpfCutoff);
        // The other slots keep source 0 with the amount at its centre, 127, so they stay free for
        // freeModSlot.
        for (int s = 2; s < 16; ++s)
            set(p::modAmount + s, 127);

        // The three signed amounts go to their centre, 127, and the VCA amount goes first to 0 and
        // then to its full 127.
        for (int e = 0; e < 4; ++e)
            envAmount(e, 0);
        envAmount(vcaEnv, 127);
        set(p::envVelocity + lpfEnv, rnd.range(20, 40));
        set(p::envVelocity + vcaEnv, rnd.range(30, 55));
        // Envelopes 3 and 4 have sustain 0 and a centred amount, so they do nothing until a recipe
        // sets them.
        env(lpfEnv, 0, 60, 80, 30);
        env(vcaEnv, 0, 60, 127, 30);
        env(env3, 0, 60, 0, 30);
        env(env4, 0, 60, 0, 30);

        set(p::bpm, 120);
        set(p::unisonDetune, rnd.range(10, 30));
        set(p::unisonMode, 1);
        set(p::keyAssign, 4);

        set(p::arpClock, 6);
        // All 32 steps get note 60 and velocity 120, the same pattern as the init program.
        for (int i = 0; i < 32; ++i)
        {
            set(p::arpNotes + i, 60);
            set(p::arpVelocities + i, 120);
        }
        // Spaces (32, the low end of the text range) fill the text area, so a layer whose name is
        // never written reads blank rather than holding zero bytes outside the range.
        for (int o = p::textArea; o <= p::textAreaEnd; ++o)
            set(o, ' ');
        set(record::splitPoint, 60);
    }
};

// ---------------------------------------------------------------------------------------------------
// Recipes. Each one shapes a layer that starts from the defaults above; `variant` selects a sub-type
// for categories whose names depend on it (instruments, percussion).

void designKeys(Layer& l, int)
{
    auto& r = l.rnd;
    static constexpr int bodies[] = {tines, mellow, sine, triangle};
    // Values are drawn into named locals one statement at a time because C++ leaves the order of
    // argument evaluation unspecified; two draws inside one call could come out in either order.
    const auto osc1Level = r.range(100, 118);
    const auto osc1Shape = r.pick(bodies);
    l.osc(0, basePitch, osc1Shape, osc1Level);
    const auto osc2Level = r.range(40, 80);
    const auto osc2Shape = r.pick(bodies);
    // One draw chooses between unison and an octave above, made after the second body shape.
    const auto osc2Pitch = r.chance(50) ? basePitch : basePitch + 12;
    l.osc(1, osc2Pitch, osc2Shape, osc2Level);
    l.detune(1, r.range(-4, 4));
    // The bark's level and pitch are drawn only when the chance succeeds, so every later value
    // depends on this outcome; otherwise oscillator 3 stays silent.
    if (r.chance(60))
    {
        const auto barkLevel = r.range(10, 30);
        // Pitches 48, 55 or 60, which are 24, 31 or 36 semitones above the base.
        const auto barkPitch = basePitch + r.pick({24, 31, 36});
        l.osc(2, barkPitch, sine, barkLevel); // the tine's bark
    }
    l.set(p::lpfFreq, r.range(70, 110));
    l.set(p::lpfReso, r.range(0, 20));
    l.set(p::lpfKey, r.range(64, 100));
    // 20..50 above the centre, stored as 147..177.
    l.envAmount(lpfEnv, r.range(20, 50));
    const auto lpfRelease = r.range(25, 40);
    const auto lpfSustain = r.range(30, 60);
    const auto lpfDecay = r.range(40, 70);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, lpfRelease);
    const auto vcaRelease = r.range(28, 45);
    const auto vcaSustain = r.range(50, 90);
    const auto vcaDecay = r.range(60, 85);
    const auto vcaAttack = r.range(0, 1);
    l.env(vcaEnv, vcaAttack, vcaDecay, vcaSustain, vcaRelease);
    l.set(p::envVelocity + lpfEnv, r.range(40, 70));
    l.set(p::envVelocity + vcaEnv, r.range(50, 80));
    const auto delay1Feedback = r.range(20, 40);
    const auto delay1Amount = r.range(10, 25);
    // Delay 1 gets time-sync value 6 but its sync switch stays off, so the value is stored without
    // being active.
    l.delay(0, 6, delay1Amount, delay1Feedback, false);
    if (r.chance(50))
    {
        const auto lfo2Amount = r.range(20, 50);
        const auto lfo2Freq = r.range(70, 110);
        l.lfo(1, lfo2Freq, 0, lfo2Amount, dstPan); // triangle tremolo across the stereo field
    }
    l.set(p::girth, r.range(0, 25));
}

void designOrgan(Layer& l, int)
{
    auto& r = l.rnd;
    static constexpr int voices[] = {sine, triangle, church, mellow};
    const auto osc1Level = r.range(70, 110);
    const auto osc1Shape = r.pick(voices);
    l.osc(0, basePitch, osc1Shape, osc1Level);
    const auto osc2Level = r.range(50, 90);
    const auto osc2Shape = r.pick(voices);
    l.osc(1, basePitch + 12, osc2Shape, osc2Level);
    // A call that holds only one draw can take it inline, since no order between draws is left
    // open there.
    l.osc(2, basePitch + 19, sine, r.range(30, 70));
    const auto osc4Level = r.range(0, 50);
    // Oscillators sit at the base, 12 above, 19 above, and 24, 28 or 31 above.
    const auto osc4Pitch = basePitch + r.pick({24, 28, 31});
    l.osc(3, osc4Pitch, sine, osc4Level);
    // Slop is drawn again at 0..6, replacing the default 6..16 and costing four more draws.
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, r.range(0, 6));
    // Cutoff 130..164, the top of the byte's range, with the 4-pole switch set to 0.
    l.set(p::lpfFreq, r.range(130, 164));
    l.set(p::lpf4Pole, 0);
    // Zero decay and full sustain on both envelopes, and VCA velocity 0 below, so key strength
    // does not change the level.
    l.env(lpfEnv, 0, 0, 127, 10);
    l.env(vcaEnv, 0, 0, 127, r.range(5, 15));
    l.set(p::envVelocity + vcaEnv, 0);
    l.set(p::hack, r.range(0, 20));
    l.set(p::drive, r.range(0, 30));
    const auto lfo2Amount = r.range(20, 40);
    const auto lfo2Freq = r.range(100, 140);
    l.lfo(1, lfo2Freq, 0, lfo2Amount, dstPan); // the rotating speaker
    if (r.chance(50))
    {
        // Percussion on the upper harmonic: envelope 3 opens osc 4 briefly at the key strike.
        l.set(p::env3Dest, dstOsc4Level);
        // A positive amount of 40..80, stored as 167..207; with sustain 0 the boost to oscillator
        // 4 fades after the decay.
        l.envAmount(env3, r.range(40, 80));
        l.env(env3, 0, r.range(25, 45), 0, 10);
    }
}

void designStrings(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, saw, r.range(95, 110));
    const auto osc2Level = r.range(85, 100);
    // chance(70) takes one draw whichever shape results.
    const auto osc2Shape = r.chance(70) ? saw : pulse;
    l.osc(1, basePitch, osc2Shape, osc2Level);
    // Oscillators 1 and 2 are detuned in opposite directions by 3..6 around 50; a draw of 5 for
    // both gives 55 and 45.
    l.detune(0, r.range(3, 6));
    l.detune(1, -r.range(3, 6));
    // A third saw an octave up appears only on success, with its level drawn inside that branch.
    if (r.chance(50))
        l.osc(2, basePitch + 12, saw, r.range(20, 50));
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, r.range(15, 30));
    l.set(p::lpfFreq, r.range(90, 130));
    l.set(p::lpfReso, r.range(0, 15));
    l.envAmount(lpfEnv, r.range(5, 20));
    const auto lpfSustain = r.range(90, 110);
    const auto lpfAttack = r.range(40, 70);
    // Slow attacks: 40..70 on the filter and 25..70 on the VCA.
    l.env(lpfEnv, lpfAttack, 70, lpfSustain, 60);
    const auto vcaRelease = r.range(55, 80);
    const auto vcaSustain = r.range(110, 127);
    const auto vcaAttack = r.range(25, 70);
    l.env(vcaEnv, vcaAttack, 80, vcaSustain, vcaRelease);
    l.set(p::panSpread, r.range(60, 110));
    l.set(p::girth, r.range(10, 30));
    const auto lfo2Amount = r.range(10, 25);
    const auto lfo2Freq = r.range(20, 40);
    // LFO 2 at a slow 20..40 moves the shape mod of all oscillators.
    l.lfo(1, lfo2Freq, 0, lfo2Amount, dstOscAllShapeMod);
    const auto delay1Feedback = r.range(30, 50);
    const auto delay1Amount = r.range(10, 25);
    l.delay(0, 7, delay1Amount, delay1Feedback, false);
}

void designSoftLead(Layer& l, int)
{
    auto& r = l.rnd;
    const auto osc1Level = r.range(105, 120);
    const auto osc1Shape = r.chance(50) ? triangle : sine;
    // Oscillator 1 sits an octave up, with oscillator 2 two octaves up and quieter.
    l.osc(0, basePitch + 12, osc1Shape, osc1Level);
    l.osc(1, basePitch + 24, sine, r.range(30, 60));
    l.detune(1, r.range(1, 4));
    // One draw picks key assignment 4 or 5; mono() also turns unison on in mode 0.
    l.mono(r.pick({4, 5}));
    l.glide(r.range(20, 50));
    l.set(p::lpfFreq, r.range(80, 120));
    l.set(p::lpfReso, r.range(10, 30));
    l.envAmount(lpfEnv, r.range(10, 25));
    const auto vcaRelease = r.range(20, 40);
    const auto vcaSustain = r.range(110, 127);
    const auto vcaAttack = r.range(2, 10);
    l.env(vcaEnv, vcaAttack, 70, vcaSustain, vcaRelease);
    l.set(p::air, r.range(10, 40));
    const auto delay1Feedback = r.range(30, 50);
    const auto delay1Amount = r.range(20, 35);
    l.delay(0, 6, delay1Amount, delay1Feedback, true);
}

void designBrightLead(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch + 12, saw, 115);
    const auto osc2Level = r.range(95, 115);
    const auto osc2Shape = r.chance(60) ? saw : pulse;
    l.osc(1, basePitch + 12, osc2Shape, osc2Level);
    l.detune(1, r.range(3, 6));
    if (r.chance(50))
        l.osc(2, basePitch + 24, saw, r.range(20, 60));
    // Either a wide unison (mode 1, detune 20..50) or mono with key assignment 4; the two branches
    // make different numbers of draws.
    if (r.chance(60))
    {
        l.set(p::unisonOn, 1);
        l.set(p::unisonMode, 1);
        l.set(p::unisonDetune, r.range(20, 50));
    }
    else
    {
        l.mono(4);
    }
    // Glide in 40% of programs; its time is drawn only then.
    if (r.chance(40))
        l.glide(r.range(10, 30));
    // Bend up becomes 2, 7 or 12 while bend down keeps the default 2.
    l.set(p::bendUp, r.pick({2, 7, 12}));
    l.set(p::lpfFreq, r.range(120, 160));
    l.set(p::lpfReso, r.range(10, 35));
    l.envAmount(lpfEnv, r.range(15, 40));
    const auto lpfSustain = r.range(60, 100);
    const auto lpfDecay = r.range(40, 70);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 30);
    const auto vcaRelease = r.range(20, 35);
    const auto vcaSustain = r.range(115, 127);
    l.env(vcaEnv, 0, 60, vcaSustain, vcaRelease);
    l.set(p::drive, r.range(20, 60));
    l.set(p::distortion, r.range(0, 30));
    const auto delay1Feedback = r.range(30, 50);
    const auto delay1Amount = r.range(20, 40);
    l.delay(0, 5, delay1Amount, delay1Feedback, true);
}

void designResLead(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch + 12, r.chance(50) ? saw : pulse, 115);
    l.osc(1, basePitch, saw, r.range(40, 80));
    l.mono(r.pick({4, 5}));
    l.set(p::lpfFreq, r.range(50, 90));
    l.set(p::lpfReso, r.range(85, 120));
    // A 4-pole filter in 70% of programs, 2-pole otherwise.
    l.set(p::lpf4Pole, r.chance(70) ? 1 : 0);
    l.envAmount(lpfEnv, r.range(40, 80));
    const auto lpfSustain = r.range(30, 60);
    const auto lpfDecay = r.range(40, 70);
    const auto lpfAttack = r.range(0, 5);
    l.env(lpfEnv, lpfAttack, lpfDecay, lpfSustain, 30);
    l.env(vcaEnv, 0, 60, 120, r.range(20, 35));
    // Replaces the default aftertouch routing in slot 1 with mod wheel to resonance.
    l.mod(1, srcModWheel, r.range(20, 40), dstLpfReso);
    const auto delay1Feedback = r.range(30, 60);
    const auto delay1Amount = r.range(15, 35);
    l.delay(0, 6, delay1Amount, delay1Feedback, true);
}

void designSync(Layer& l, int)
{
    auto& r = l.rnd;
    // Oscillator 1 stays quiet (0..40) while oscillator 2, 12..24 semitones up, carries the sound.
    l.osc(0, basePitch, saw, r.range(0, 40));
    l.osc(1, basePitch + r.range(12, 24), saw, 115);
    // Sync is switched on for oscillator 2 only.
    l.set(p::sync + 1, 1);
    l.set(p::env3Dest, dstOsc2Freq);
    l.envAmount(env3, r.range(40, 90));
    const auto env3Sustain = r.range(0, 30);
    const auto env3Decay = r.range(50, 80);
    l.env(env3, 0, env3Decay, env3Sustain, 30);
    // Replaces slot 0's default vibrato routing with mod wheel to oscillator 2's frequency.
    l.mod(0, srcModWheel, r.range(20, 45), dstOsc2Freq);
    l.set(p::lpfFreq, r.range(120, 164));
    l.set(p::lpfReso, r.range(0, 20));
    // Mono in half the programs, decided before the VCA release is drawn.
    if (r.chance(50))
        l.mono(4);
    l.env(vcaEnv, 0, 60, 120, r.range(20, 40));
    l.set(p::drive, r.range(0, 40));
}

void designSoftBass(Layer& l, int)
{
    auto& r = l.rnd;
    // Oscillator 1 an octave below the base, as a triangle or a sine.
    l.osc(0, basePitch - 12, r.chance(50) ? triangle : sine, 120);
    const auto osc2Level = r.range(60, 90);
    // Oscillator 2 one or two octaves down.
    const auto osc2Pitch = r.chance(50) ? basePitch - 24 : basePitch - 12;
    l.osc(1, osc2Pitch, sine, osc2Level);
    l.set(p::sub, r.range(40, 80));
    l.set(p::lpfFreq, r.range(40, 70));
    l.set(p::lpfReso, r.range(0, 15));
    l.envAmount(lpfEnv, r.range(10, 30));
    const auto lpfSustain = r.range(40, 70);
    const auto lpfDecay = r.range(40, 60);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 15);
    const auto vcaRelease = r.range(10, 20);
    const auto vcaSustain = r.range(110, 127);
    l.env(vcaEnv, 0, 60, vcaSustain, vcaRelease);
    l.mono(4);
    // Glide 0..15 in half the programs; a 0 still switches glide on.
    if (r.chance(50))
        l.glide(r.range(0, 15));
}

void designBrightBass(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch - 12, saw, 120);
    l.osc(1, basePitch - 12, pulse, r.range(70, 110));
    // The pulse is detuned 2..5 above centre against the saw.
    l.detune(1, r.range(2, 5));
    l.set(p::lpfFreq, r.range(60, 100));
    l.set(p::lpfReso, r.range(10, 30));
    l.envAmount(lpfEnv, r.range(40, 70));
    const auto lpfSustain = r.range(20, 50);
    const auto lpfDecay = r.range(35, 60);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 15);
    const auto vcaRelease = r.range(10, 20);
    const auto vcaSustain = r.range(110, 127);
    l.env(vcaEnv, 0, 60, vcaSustain, vcaRelease);
    l.set(p::drive, r.range(20, 50));
    l.mono(r.pick({4, 5}));
}

void designResBass(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch - 12, r.chance(50) ? saw : pulse, 120);
    // Oscillator 2 keeps shape off and level 0.
    l.osc(1, basePitch - 12, shapeOff, 0);
    l.set(p::lpfFreq, r.range(25, 60));
    l.set(p::lpfReso, r.range(80, 115));
    l.envAmount(lpfEnv, r.range(50, 90));
    const auto lpfSustain = r.range(0, 30);
    const auto lpfDecay = r.range(25, 50);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 15);
    l.env(vcaEnv, 0, 60, 120, r.range(8, 16));
    l.mono(r.pick({4, 5}));
    l.glide(r.range(10, 30));
    // Glide mode 2 is written after glide() has switched glide on.
    l.set(p::glideMode, 2);
}

void designSubBass(Layer& l, int)
{
    auto& r = l.rnd;
    // Pitch 12 or 0, one or two octaves below the base.
    l.osc(0, basePitch - r.pick({12, 24}), sine, 127);
    l.osc(1, basePitch - 12, triangle, r.range(40, 70));
    l.set(p::sub, r.range(60, 110));
    l.set(p::lpfFreq, r.range(30, 55));
    l.envAmount(lpfEnv, r.range(0, 10));
    l.env(vcaEnv, 0, 60, 127, r.range(10, 25));
    l.set(p::girth, r.range(40, 80));
    l.mono(4);
}

void designBrass(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, saw, 110);
    l.osc(1, basePitch, saw, r.range(90, 105));
    // Opposite detunes of 2..4 on the two saws.
    l.detune(0, -r.range(2, 4));
    l.detune(1, r.range(2, 4));
    // A pulse an octave below in half the programs.
    if (r.chance(50))
        l.osc(2, basePitch - 12, pulse, r.range(30, 60));
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, r.range(15, 30));
    l.set(p::lpfFreq, r.range(55, 90));
    l.set(p::lpfReso, r.range(5, 20));
    l.envAmount(lpfEnv, r.range(40, 70));
    const auto lpfRelease = r.range(30, 45);
    const auto lpfSustain = r.range(60, 90);
    const auto lpfDecay = r.range(50, 70);
    const auto lpfAttack = r.range(8, 25);
    l.env(lpfEnv, lpfAttack, lpfDecay, lpfSustain, lpfRelease);
    const auto vcaRelease = r.range(30, 45);
    const auto vcaSustain = r.range(110, 127);
    const auto vcaAttack = r.range(3, 15);
    l.env(vcaEnv, vcaAttack, 70, vcaSustain, vcaRelease);
    l.set(p::envVelocity + lpfEnv, r.range(50, 80));
    l.set(p::panSpread, r.range(40, 80));
}

// Instruments: 0 flute, 1 plucked string, 2 mallet, 3 reed.
void designInstrument(Layer& l, int variant)
{
    auto& r = l.rnd;
    // designProgram draws the variant from 0..3, so only those four cases occur.
    switch (variant)
    {
    case 0:
    {
        l.osc(0, basePitch + 12, r.chance(50) ? sine : triangle, 115);
        // Red noise at a low level beside the tone.
        l.osc(1, basePitch, redNoise, r.range(10, 20));
        l.set(p::lpfFreq, r.range(80, 100));
        const auto vcaRelease = r.range(20, 35);
        const auto vcaAttack = r.range(10, 20);
        l.env(vcaEnv, vcaAttack, 70, 115, vcaRelease);
        // Replaces slot 1's default routing with aftertouch to LFO 1 amount.
        l.mod(1, srcAftertouch, r.range(20, 35), dstLfo1Amount);
        break;
    }
    case 1:
    {
        l.osc(0, basePitch, r.chance(50) ? tines : triangle, 115);
        l.osc(1, basePitch + 12, saw, r.range(20, 50));
        l.set(p::lpfFreq, r.range(50, 80));
        l.envAmount(lpfEnv, r.range(40, 70));
        // Sustain 0 on both envelopes, so the note dies away while the key is held.
        l.env(lpfEnv, 0, r.range(35, 55), 0, 35);
        const auto vcaRelease = r.range(30, 50);
        const auto vcaDecay = r.range(50, 70);
        l.env(vcaEnv, 0, vcaDecay, 0, vcaRelease);
        break;
    }
    case 2:
    {
        l.osc(0, basePitch + 12, sine, 120);
        // The second sine sits three octaves above the base.
        l.osc(1, basePitch + 36, sine, r.range(20, 40));
        l.set(p::lpfFreq, r.range(110, 150));
        const auto vcaRelease = r.range(35, 55);
        const auto vcaDecay = r.range(40, 60);
        l.env(vcaEnv, 0, vcaDecay, 0, vcaRelease);
        l.set(p::envVelocity + vcaEnv, r.range(60, 90));
        break;
    }
    default:
    {
        l.osc(0, basePitch, pulse, 115);
        // Only oscillator 1's shape mod is set.
        l.set(p::shapeMod, r.range(30, 50));
        l.osc(1, basePitch + 12, nasal, r.range(20, 50));
        l.set(p::lpfFreq, r.range(70, 100));
        l.envAmount(lpfEnv, r.range(10, 25));
        const auto vcaRelease = r.range(20, 30);
        const auto vcaAttack = r.range(5, 10);
        l.env(vcaEnv, vcaAttack, 70, 110, vcaRelease);
        // Replaces slot 1's default routing with breath to cutoff.
        l.mod(1, srcBreath, r.range(30, 60), dstLpfCutoff);
        break;
    }
    }
    // Runs for every variant after its case, so the VCA velocity always ends at 50..80 and takes
    // the last draw.
    l.set(p::envVelocity + vcaEnv, r.range(50, 80));
}

void designEvolution(Layer& l, int)
{
    auto& r = l.rnd;
    for (int i = 0; i < 3; ++i)
    {
        const auto level = r.range(70, 100);
        // Shapes 5..16, from tines to meh.
        const auto shape = r.range(tines, meh);
        // The third oscillator sits an octave up.
        l.osc(i, basePitch + (i == 2 ? 12 : 0), shape, level);
        l.set(p::waveL + i, r.range(0, 11));
        l.set(p::waveR + i, r.range(0, 11));
        l.set(p::slop + i, r.range(20, 40));
    }
    const auto vcaRelease = r.range(80, 120);
    const auto vcaSustain = r.range(100, 127);
    const auto vcaAttack = r.range(60, 110);
    l.env(vcaEnv, vcaAttack, 90, vcaSustain, vcaRelease);
    l.env(lpfEnv, r.range(60, 100), 90, 100, 90);
    l.envAmount(lpfEnv, r.range(10, 30));
    // LFOs 2 to 4 each draw amount, shape, then frequency, and feed destinations 10, 11 and 12 in
    // turn.
    for (int i = 1; i < 4; ++i)
    {
        const auto amount = r.range(30, 70);
        const auto shape = r.range(0, 3);
        const auto freq = r.range(5, 30);
        l.lfo(i, freq, shape, amount, dstOsc1ShapeMod + i - 1);
    }
    // Envelope 4 sweeps the shape mod of all oscillators with a slow attack.
    l.set(p::env4Dest, dstOscAllShapeMod);
    l.envAmount(env4, r.range(30, 70));
    l.env(env4, r.range(80, 120), 110, 60, 100);
    l.set(p::panSpread, r.range(90, 127));
    const auto delay1Feedback = r.range(50, 70);
    const auto delay1Amount = r.range(30, 50);
    // Two synced delays, with time values 9 and 7.
    l.delay(0, 9, delay1Amount, delay1Feedback, true);
    const auto delay2Feedback = r.range(40, 60);
    const auto delay2Amount = r.range(20, 35);
    l.delay(1, 7, delay2Amount, delay2Feedback, true);
}

void designMotion(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, r.chance(50) ? saw : pulse, 110);
    const auto osc2Level = r.range(50, 80);
    const auto osc2Shape = r.range(tines, meh);
    // Oscillator 2 sits 7 semitones up with a shape from 5..16.
    l.osc(1, basePitch + 7, osc2Shape, osc2Level);
    l.set(p::lpfFreq, r.range(50, 90));
    l.set(p::lpfReso, r.range(30, 60));
    const auto lfo2Amount = r.range(40, 80);
    const auto lfo2Shape = r.pick({0, 1, 3});
    // Frequency 90 stays as the free-running value, but syncLfo then ties LFO 2 to divisions 3..7
    // and LFO 3 to divisions 7..11.
    l.lfo(1, 90, lfo2Shape, lfo2Amount, dstLpfCutoff);
    l.syncLfo(1, r.range(3, 7));
    l.lfo(2, 90, 0, r.range(20, 50), dstPan);
    l.syncLfo(2, r.range(7, 11));
    // In half the programs the filter envelope repeats, with sustain 0.
    if (r.chance(50))
    {
        l.set(p::envRepeat + lpfEnv, 1);
        l.envAmount(lpfEnv, r.range(30, 60));
        l.env(lpfEnv, 0, r.range(20, 40), 0, 20);
    }
    const auto vcaRelease = r.range(30, 60);
    const auto vcaAttack = r.range(5, 30);
    l.env(vcaEnv, vcaAttack, 80, 120, vcaRelease);
    const auto delay1Feedback = r.range(40, 60);
    const auto delay1Amount = r.range(30, 50);
    const auto delay1Time = r.pick({5, 6, 7});
    l.delay(0, delay1Time, delay1Amount, delay1Feedback, true);
    // Tempo 96..132 drives the synced LFOs and delay.
    l.set(p::bpm, r.range(96, 132));
}

void designSynth(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, r.chance(60) ? saw : pulse, 110);
    const auto osc2Level = r.range(60, 100);
    const auto osc2Shape = r.chance(50) ? saw : pulse;
    // Oscillator 2 at 0, 7 or 12 semitones above the base.
    const auto osc2Pitch = basePitch + r.pick({0, 7, 12});
    l.osc(1, osc2Pitch, osc2Shape, osc2Level);
    l.detune(1, r.range(2, 6));
    l.set(p::lpfFreq, r.range(70, 130));
    l.set(p::lpfReso, r.range(5, 40));
    l.envAmount(lpfEnv, r.range(20, 50));
    // The stab branch draws six values, the sustained branch six in a different order, so later
    // draws differ between them.
    if (r.chance(50))
    {
        // A stab: the sound dies away while the key is held.
        const auto lpfSustain = r.range(0, 30);
        const auto lpfDecay = r.range(40, 60);
        l.env(lpfEnv, 0, lpfDecay, lpfSustain, 30);
        const auto vcaRelease = r.range(25, 40);
        const auto vcaSustain = r.range(0, 40);
        const auto vcaDecay = r.range(40, 60);
        l.env(vcaEnv, 0, vcaDecay, vcaSustain, vcaRelease);
    }
    else
    {
        const auto lpfSustain = r.range(50, 90);
        const auto lpfAttack = r.range(0, 20);
        l.env(lpfEnv, lpfAttack, 60, lpfSustain, 40);
        const auto vcaRelease = r.range(30, 50);
        const auto vcaSustain = r.range(110, 127);
        const auto vcaAttack = r.range(0, 10);
        l.env(vcaEnv, vcaAttack, 70, vcaSustain, vcaRelease);
    }
    l.set(p::panSpread, r.range(30, 90));
    const auto delay1Feedback = r.range(20, 40);
    const auto delay1Amount = r.range(10, 30);
    l.delay(0, 6, delay1Amount, delay1Feedback, true);
}

void designVox(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, ahhh, 110);
    l.osc(1, basePitch, ohhhh, r.range(70, 100));
    l.detune(1, r.range(3, 6));
    // Only oscillator 1's wave L and R bytes change.
    l.set(p::waveL, 7);
    l.set(p::waveR, 9);
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, r.range(15, 25));
    l.set(p::lpfFreq, r.range(80, 120));
    const auto vcaRelease = r.range(50, 80);
    const auto vcaAttack = r.range(30, 60);
    l.env(vcaEnv, vcaAttack, 80, 120, vcaRelease);
    const auto lfo2Amount = r.range(20, 40);
    const auto lfo2Freq = r.range(15, 35);
    l.lfo(1, lfo2Freq, 0, lfo2Amount, dstOscAllShapeMod);
    // Envelope 3 moves oscillator 1's shape mod with a slow attack.
    l.set(p::env3Dest, dstOsc1ShapeMod);
    l.envAmount(env3, r.range(20, 50));
    l.env(env3, r.range(40, 80), 80, 60, 60);
    l.set(p::panSpread, r.range(60, 110));
    const auto delay1Feedback = r.range(40, 60);
    const auto delay1Amount = r.range(20, 40);
    l.delay(0, 7, delay1Amount, delay1Feedback, false);
}

void designBell(Layer& l, int)
{
    auto& r = l.rnd;
    // The root is 36 or 48.
    const auto root = basePitch + r.pick({12, 24});
    l.osc(0, root, r.chance(50) ? sine : tines, 115);
    const auto osc2Level = r.range(40, 70);
    // Oscillator 2 sits above the root; root 48 plus 28 gives 76.
    const auto osc2Pitch = root + r.pick({19, 24, 27, 28});
    l.osc(1, osc2Pitch, sine, osc2Level);
    // FM amount on oscillator 2, 40..140.
    l.set(p::fm + 1, r.range(40, 140));
    l.set(p::lpfFreq, r.range(120, 164));
    l.set(p::lpf4Pole, 0);
    const auto vcaRelease = r.range(70, 100);
    const auto vcaSustain = r.range(0, 10);
    const auto vcaDecay = r.range(85, 110);
    l.env(vcaEnv, 0, vcaDecay, vcaSustain, vcaRelease);
    l.set(p::envVelocity + vcaEnv, r.range(50, 70));
    // Slot 2 is the first slot the defaults leave free; velocity drives oscillator 2's FM there.
    l.mod(2, srcVelocity, r.range(20, 40), dstOsc2Fm);
    const auto delay1Feedback = r.range(40, 60);
    const auto delay1Amount = r.range(30, 50);
    l.delay(0, 7, delay1Amount, delay1Feedback, true);
    const auto delay2Feedback = r.range(30, 50);
    const auto delay2Amount = r.range(15, 30);
    l.delay(1, 5, delay2Amount, delay2Feedback, true);
}

void designHarmonics(Layer& l, int)
{
    auto& r = l.rnd;
    // Semitone offsets above the base.
    static constexpr int partials[] = {0, 12, 19, 24, 28, 31};
    static constexpr int colours[] = {shrill, nasal, buzzzz, gothic, church};
    for (int i = 0; i < 3; ++i)
    {
        const auto level = r.range(60, 100);
        const auto colour = r.pick(colours);
        const auto partial = r.pick(partials);
        l.osc(i, basePitch + partial, colour, level);
    }
    for (int i = 0; i < 4; ++i)
    {
        // Both values are always drawn, so an oscillator whose switch comes out 0 still uses up a
        // depth draw; AM ends up at 0 or at 30..120.
        const auto on = r.range(0, 1);
        const auto depth = r.range(30, 120);
        l.set(p::am + i, on * depth);
    }
    const auto lfo2Amount = r.range(30, 60);
    const auto lfo2Freq = r.range(10, 30);
    l.lfo(1, lfo2Freq, 0, lfo2Amount, dstOscAllShapeMod);
    const auto vcaRelease = r.range(40, 60);
    const auto vcaAttack = r.range(20, 60);
    l.env(vcaEnv, vcaAttack, 80, 110, vcaRelease);
    l.set(p::hpfFreq, r.range(10, 30));
    l.set(p::panSpread, r.range(50, 100));
}

// Builds a pattern of 32 arpeggiator notes from a short phrase around middle C, with accents.
void writePattern(Layer& l)
{
    auto& r = l.rnd;
    static constexpr int scale[] = {0, 3, 5, 7, 10, 12, 15, -2, -5};
    // Eight phrase notes of 60 plus a scale offset, in 55..75.
    int phrase[8];
    for (auto& n : phrase)
        n = 60 + r.pick(scale);
    for (int i = 0; i < 32; ++i)
    {
        // Only steps 16..31 may jump an octave; the chance is drawn only for those steps, because
        // && stops at the first false test.
        const auto lift = (i >= 16 && r.chance(30)) ? 12 : 0;
        // Step i plays phrase[i % 8], so the phrase repeats four times; step 19 plays phrase[3],
        // possibly 12 higher.
        l.set(p::arpNotes + i, phrase[i % 8] + lift);
        // Steps 0, 4, 8, … get accents of 110..127 and the others 70..105, with one draw per step
        // either way.
        l.set(p::arpVelocities + i, (i % 4 == 0) ? r.range(110, 127) : r.range(70, 105));
    }
}

void designSequence(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, r.chance(50) ? saw : pulse, 115);
    l.osc(1, basePitch - 12, pulse, r.range(40, 80));
    l.set(p::lpfFreq, r.range(40, 80));
    l.set(p::lpfReso, r.range(40, 90));
    l.envAmount(lpfEnv, r.range(40, 70));
    const auto lpfSustain = r.range(0, 20);
    const auto lpfDecay = r.range(25, 45);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 20);
    const auto vcaRelease = r.range(20, 30);
    const auto vcaSustain = r.range(0, 30);
    const auto vcaDecay = r.range(40, 60);
    l.env(vcaEnv, 0, vcaDecay, vcaSustain, vcaRelease);
    // Arpeggiator on in mode 3.
    l.set(p::arpOn, 1);
    l.set(p::arpMode, 3);
    l.set(p::arpLatch, r.chance(40) ? 1 : 0);
    // 6 appears twice in the list, so it is chosen half the time.
    l.set(p::arpClock, r.pick({6, 6, 7, 9}));
    l.set(p::bpm, r.range(100, 140));
    writePattern(l);
    const auto delay1Feedback = r.range(30, 55);
    const auto delay1Amount = r.range(25, 40);
    const auto delay1Time = r.pick({5, 6});
    l.delay(0, delay1Time, delay1Amount, delay1Feedback, true);
}

// Percussion: 0 kick, 1 snare, 2 hat, 3 tom, 4 clap.
void designPercussion(Layer& l, int variant)
{
    auto& r = l.rnd;
    // Drawn before the switch for every variant; designProgram gives a variant from 0..4.
    l.set(p::envVelocity + vcaEnv, r.range(60, 90));
    switch (variant)
    {
    case 0:
        // Kick: a full-level sine at 12..24, with envelope 3 sweeping all oscillator pitches.
        l.osc(0, basePitch - 12 + r.range(0, 12), sine, 127);
        l.set(p::env3Dest, dstOscAllFreq);
        l.envAmount(env3, r.range(60, 100));
        l.env(env3, 0, r.range(20, 35), 0, 10);
        l.env(vcaEnv, 0, r.range(40, 60), 0, 20);
        l.set(p::lpfFreq, r.range(60, 90));
        break;
    case 1:
    {
        l.osc(0, basePitch + 12, triangle, r.range(60, 90));
        // Snare: a triangle an octave up under full white noise, with the high-pass raised.
        l.osc(1, basePitch, whiteNoise, 120);
        l.set(p::hpfFreq, r.range(30, 60));
        const auto vcaRelease = r.range(20, 30);
        const auto vcaDecay = r.range(30, 45);
        l.env(vcaEnv, 0, vcaDecay, 0, vcaRelease);
        break;
    }
    case 2:
    {
        // Hat: white or violet noise with a high high-pass and short decay.
        l.osc(0, basePitch, r.chance(50) ? whiteNoise : violetNoise, 120);
        l.set(p::hpfFreq, r.range(90, 120));
        const auto vcaRelease = r.range(10, 20);
        const auto vcaDecay = r.range(10, 25);
        l.env(vcaEnv, 0, vcaDecay, 0, vcaRelease);
        break;
    }
    case 3:
        // Tom: a sine at 24..36 with a smaller pitch sweep than the kick.
        l.osc(0, basePitch + r.range(0, 12), sine, 125);
        l.set(p::env3Dest, dstOscAllFreq);
        l.envAmount(env3, r.range(20, 40));
        l.env(env3, 0, r.range(30, 45), 0, 10);
        l.env(vcaEnv, 0, r.range(50, 65), 0, 30);
        break;
    default:
        l.osc(0, basePitch, whiteNoise, 120);
        l.set(p::lpfFreq, r.range(90, 120));
        l.set(p::hpfFreq, r.range(40, 60));
        // Clap: a repeating filter envelope with a short decay over white noise.
        l.set(p::envRepeat + lpfEnv, 1);
        l.envAmount(lpfEnv, r.range(30, 50));
        l.env(lpfEnv, 0, r.range(10, 18), 0, 10);
        l.env(vcaEnv, 0, r.range(35, 50), 0, 25);
        break;
    }
    // Slop is set to 0 for every variant, replacing the default 6..16.
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, 0);
}

void designNoise(Layer& l, int)
{
    auto& r = l.rnd;
    const auto osc1Level = r.range(80, 127);
    // Noise shapes 17..19.
    const auto osc1Shape = r.range(redNoise, violetNoise);
    l.osc(0, basePitch, osc1Shape, osc1Level);
    // Level 0..80, so oscillator 2 may be silent.
    const auto osc2Level = r.range(0, 80);
    const auto osc2Shape = r.range(redNoise, violetNoise);
    l.osc(1, basePitch, osc2Shape, osc2Level);
    if (r.chance(40))
        l.osc(2, basePitch + 12, sine, r.range(20, 50));
    l.set(p::lpfFreq, r.range(60, 120));
    l.set(p::lpfReso, r.range(20, 70));
    const auto lfo2Amount = r.range(40, 80);
    // LFO shape 0 or 7.
    const auto lfo2Shape = r.pick({0, 7});
    const auto lfo2Freq = r.range(5, 30);
    l.lfo(1, lfo2Freq, lfo2Shape, lfo2Amount, dstLpfCutoff);
    const auto vcaRelease = r.range(60, 100);
    const auto vcaAttack = r.range(20, 80);
    l.env(vcaEnv, vcaAttack, 90, 100, vcaRelease);
    l.set(p::hpfFreq, r.range(0, 40));
    const auto delay1Feedback = r.range(40, 70);
    const auto delay1Amount = r.range(30, 60);
    l.delay(0, 8, delay1Amount, delay1Feedback, true);
}

void designSoundFx(Layer& l, int)
{
    auto& r = l.rnd;
    const auto osc1Shape = r.pick({saw, pulse, sine, buzzzz, shrill});
    const auto osc1Pitch = basePitch + r.range(0, 24);
    l.osc(0, osc1Pitch, osc1Shape, 115);
    const auto osc2Level = r.range(30, 90);
    // Any shape from saw to violet noise, 1..19.
    const auto osc2Shape = r.range(saw, violetNoise);
    const auto osc2Pitch = basePitch + r.range(0, 36);
    l.osc(1, osc2Pitch, osc2Shape, osc2Level);
    const auto feedbackSign = r.pick({-1, 1});
    const auto feedbackDepth = r.range(40, 100);
    // Centred on 127: sign -1 with depth 40 stores 87, and 127 + 100 = 227 still fits 0..254.
    l.set(p::feedbackAmount, 127 + feedbackSign * feedbackDepth);
    l.set(p::feedbackTune, r.range(0, 48));
    l.set(p::env3Dest, dstOscAllFreq);
    // Envelope 3 repeats while it sweeps all oscillator pitches.
    l.set(p::envRepeat + env3, 1);
    const auto sweepSign = r.pick({-1, 1});
    const auto sweepDepth = r.range(40, 120);
    // envAmount adds 127, so -120 stores 7 and +120 stores 247.
    l.envAmount(env3, sweepSign * sweepDepth);
    l.env(env3, 0, r.range(20, 80), 0, 20);
    const auto lfo2Dest = r.pick({dstOscAllFreq, dstLpfCutoff, dstPan});
    const auto lfo2Amount = r.range(30, 90);
    const auto lfo2Freq = r.range(60, 180);
    // LFO 2 with shape 7 at 60..180, sent to one of three destinations.
    l.lfo(1, lfo2Freq, 7, lfo2Amount, lfo2Dest);
    l.set(p::hack, r.range(30, 90));
    l.set(p::decimate, r.range(0, 90));
    // High delay feedback of 80..110 with a time value of 3..9.
    const auto delay1Feedback = r.range(80, 110);
    const auto delay1Amount = r.range(40, 70);
    const auto delay1Time = r.range(3, 9);
    l.delay(0, delay1Time, delay1Amount, delay1Feedback, true);
    l.env(vcaEnv, 0, 90, 110, r.range(50, 90));
}

void designPad(Layer& l, int)
{
    auto& r = l.rnd;
    // The inner range runs only when the chance fails, so this call takes one or two draws.
    l.osc(0, basePitch, r.chance(50) ? saw : r.range(tines, meh), 105);
    const auto osc2Level = r.range(70, 100);
    const auto osc2Shape = r.chance(50) ? saw : r.range(tines, meh);
    const auto osc2Pitch = basePitch + r.pick({0, 7, 12});
    l.osc(1, osc2Pitch, osc2Shape, osc2Level);
    l.detune(0, r.range(2, 5));
    l.detune(1, -r.range(2, 5));
    if (r.chance(50))
        l.osc(2, basePitch + 12, triangle, r.range(20, 50));
    for (int i = 0; i < 4; ++i)
        l.set(p::slop + i, r.range(20, 35));
    l.set(p::lpfFreq, r.range(70, 120));
    l.set(p::lpfReso, r.range(0, 25));
    l.envAmount(lpfEnv, r.range(5, 20));
    // Slow filter attack of 60..90 with full-length decay.
    l.env(lpfEnv, r.range(60, 90), 90, 100, 80);
    const auto vcaRelease = r.range(75, 110);
    const auto vcaSustain = r.range(110, 127);
    const auto vcaAttack = r.range(55, 95);
    l.env(vcaEnv, vcaAttack, 90, vcaSustain, vcaRelease);
    l.set(p::panSpread, r.range(80, 127));
    const auto lfo2Amount = r.range(15, 35);
    const auto lfo2Freq = r.range(10, 30);
    l.lfo(1, lfo2Freq, 0, lfo2Amount, dstOscAllShapeMod);
    l.set(p::air, r.range(10, 40));
    const auto delay1Feedback = r.range(40, 70);
    const auto delay1Amount = r.range(25, 45);
    l.delay(0, 9, delay1Amount, delay1Feedback, true);
    const auto delay2Feedback = r.range(30, 50);
    const auto delay2Amount = r.range(15, 30);
    l.delay(1, 7, delay2Amount, delay2Feedback, true);
}

void designArpeggio(Layer& l, int)
{
    auto& r = l.rnd;
    l.osc(0, basePitch, r.pick({saw, pulse, tines, triangle}), 115);
    const auto osc2Level = r.range(30, 70);
    const auto osc2Shape = r.pick({saw, sine, pulse});
    l.osc(1, basePitch + 12, osc2Shape, osc2Level);
    l.set(p::lpfFreq, r.range(60, 110));
    l.set(p::lpfReso, r.range(10, 50));
    l.envAmount(lpfEnv, r.range(30, 60));
    const auto lpfSustain = r.range(10, 40);
    const auto lpfDecay = r.range(30, 50);
    l.env(lpfEnv, 0, lpfDecay, lpfSustain, 25);
    const auto vcaRelease = r.range(25, 45);
    const auto vcaSustain = r.range(0, 50);
    const auto vcaDecay = r.range(40, 70);
    l.env(vcaEnv, 0, vcaDecay, vcaSustain, vcaRelease);
    l.set(p::arpOn, 1);
    // The arpeggiator's mode, range and clock are each drawn across most or all of their byte
    // ranges.
    l.set(p::arpMode, r.range(0, 4));
    l.set(p::arpRange, r.range(0, 2));
    l.set(p::arpClock, r.range(2, 9));
    l.set(p::arpRepeats, r.chance(25) ? 1 : 0);
    l.set(p::arpLatch, r.chance(30) ? 1 : 0);
    l.set(p::bpm, r.range(100, 135));
    const auto delay1Feedback = r.range(30, 55);
    const auto delay1Amount = r.range(25, 40);
    const auto delay1Time = r.pick({5, 6});
    l.delay(0, delay1Time, delay1Amount, delay1Feedback, true);
}

void designSketch(Layer& l, int)
{
    auto& r = l.rnd;
    // Row 0 of designs(), the not-assigned category, uses this recipe; the shape is anything from
    // saw to meh, 1..16.
    l.osc(0, basePitch, r.range(saw, meh), 110);
    if (r.chance(50))
    {
        const auto osc2Level = r.range(40, 90);
        // Shapes 1..4, from saw to sine.
        const auto osc2Shape = r.range(saw, sine);
        const auto osc2Pitch = basePitch + r.pick({0, 12, -12});
        l.osc(1, osc2Pitch, osc2Shape, osc2Level);
    }
    l.set(p::lpfFreq, r.range(90, 150));
    const auto vcaRelease = r.range(20, 50);
    const auto vcaSustain = r.range(90, 127);
    const auto vcaAttack = r.range(0, 20);
    l.env(vcaEnv, vcaAttack, 70, vcaSustain, vcaRelease);
}

using Recipe = void (*)(Layer&, int);

// ---------------------------------------------------------------------------------------------------
// Names. Lower-case y and z (and the few punctuation marks above them) are outside the character range of
// the name bytes, so no word below uses them.
struct Vocabulary
{
    std::vector<const char*> adjectives;
    std::vector<const char*> nouns;
};

struct CategoryDesign
{
    Recipe recipe;
    // designProgram draws the variant from 0..variants-1 and indexes words with it, so words needs
    // at least that many entries: 4 for instruments and 5 for percussion.
    int variants; // sub-types; each has its own noun list
    std::vector<Vocabulary> words;
    const char* shortName; // used in split and stack names
    // planPrograms reads canSplit and canStack to choose a category's layerings.
    bool canSplit;
    bool canStack;
};

const std::vector<CategoryDesign>& designs()
{
    // Built once on the first call; row i belongs to Category value i, with 26 rows for
    // categoryCount.
    static const std::vector<CategoryDesign> table = {
        {designSketch,
         1,
         {{{"Blank", "Raw", "Plain", "Simple", "Basic", "Open", "Bare", "Clean", "First", "Scratch"},
           {"Saw", "Square", "Sine", "Wave", "Tone", "Patch", "Start", "Canvas", "Idea", "Draft"}}},
         "Init",
         false,
         false},
        {designKeys,
         1,
         {{{"Warm", "Soft", "Bright", "Vintage", "Velvet", "Glass", "Mellow", "Studio", "Classic", "Felt",
            "Amber", "Round", "Clean", "Dusk", "Night", "Tine"},
           {"E-Piano", "Piano", "Clav", "Tines", "Rhodes", "Wurli", "Suitcase", "Stage EP", "Electric"}}},
         "EP",
         true,
         true},
        {designOrgan,
         1,
         {{{"Church", "Chapel", "Gospel", "Blues", "Rock", "Drawbar", "Theatre", "Combo", "Reed", "Full",
            "Soft", "Smoke", "Velvet", "Mission"},
           {"Organ", "Drawbars", "Pipes", "Tonewheel", "Manual", "Console"}}},
         "Organ",
         true,
         true},
        {designStrings,
         1,
         {{{"Lush", "Silk", "Slow", "Warm", "Analog", "Chamber", "Wide", "Velvet", "Film", "Octave", "Bowed",
            "Tender", "Grand", "Golden"},
           {"Strings", "Ensemble", "Violins", "Cellos", "Section", "Orchestra"}}},
         "Str",
         true,
         true},
        {designSoftLead,
         1,
         {{{"Soft", "Round", "Whistle", "Smooth", "Gentle", "Mellow", "Sine", "Hollow", "Breath", "Calm",
            "Float", "Pure"},
           {"Lead", "Solo", "Line", "Melodie", "Whistle", "Song", "Tune"}}},
         "Lead",
         true,
         true},
        {designBrightLead,
         1,
         {{{"Bright", "Screaming", "Sharp", "Hot", "Neon", "Laser", "Solar", "Edge", "Steel", "Chrome"},
           {"Lead", "Solo", "Saw Lead", "Beam", "Blade", "Riff"}}},
         "Lead",
         true,
         true},
        {designResLead,
         1,
         {{{"Reso", "Acid", "Squelch", "Wet", "Resonant", "Peak", "Whine", "Liquid", "Hollow", "Vowel",
            "Nasal"},
           {"Lead", "Solo", "Line", "Squeal", "Filter", "Crier"}}},
         "Lead",
         false,
         false},
        {designSync,
         1,
         {{{"Hard", "Sweep", "Tearing", "Metal", "Ripping", "Scream", "Chrome", "Classic", "Bite", "Torn",
            "Grind", "Swept"},
           {"SYNC", "SYNC Lead", "SYNC Bass", "SYNC Saw", "SYNC Solo"}}},
         "SYNC",
         false,
         false},
        {designSoftBass,
         1,
         {{{"Soft", "Round", "Warm", "Deep", "Mellow", "Velvet", "Smooth", "Dark", "Plucked", "Thumb",
            "Pillow", "Muted"},
           {"Bass", "Low End", "Bottom", "Bass Line", "Bass Pluck"}}},
         "Bass",
         true,
         false},
        {designBrightBass,
         1,
         {{{"Bright", "Punch", "Snap", "Edge", "Saw", "Funk", "Hard", "Growl", "Driven", "Attack", "Click",
            "Pick"},
           {"Bass", "Bass Line", "Low Saw", "Bass Riff", "Bass Hit"}}},
         "Bass",
         true,
         false},
        {designResBass,
         1,
         {{{"Acid", "Reso", "Squelch", "Rubber", "Wah", "Bubble", "Liquid", "Zap", "Wet", "Rave"},
           {"Bass", "Bass Line", "Low Line", "Bass 303", "Bass Loop"}}},
         "Bass",
         false,
         false},
        {designSubBass,
         1,
         {{{"Sub", "Deep", "Dark", "Huge", "Floor", "Low", "Rumble", "Massive", "Under", "Dub", "Solid"},
           {"Sub", "Sub Bass", "Bass", "Bottom", "Octave", "Drone"}}},
         "Sub",
         true,
         true},
        {designBrass,
         1,
         {{{"Bright", "Big", "Soft", "Fanfare", "Horn", "Punch", "Golden", "Bold", "Swell", "Analog",
            "Regal"},
           {"Brass", "Horns", "Brass Hit", "Section", "Trumpets", "Brass Pad"}}},
         "Brass",
         true,
         true},
        {designInstrument,
         4,
         {{{"Soft", "Solo", "Warm", "Wooden", "Breath", "Old", "Folk", "Concert"},
           {"Flute", "Pan Flute", "Recorder", "Ocarina", "Piccolo", "Fife"}},
          {{"Soft", "Bright", "Folk", "Old", "Concert", "Silver"},
           {"Harp", "Koto", "Pluck", "Sitar", "Harpsichord", "Banjo", "Lute", "Mandolin"}},
          {{"Soft", "Wooden", "Bright", "Warm", "Island", "Concert", "Felt"},
           {"Marimba", "Vibraphone", "Kalimba", "Steel Drum", "Mallets", "Celeste"}},
          {{"Soft", "Solo", "Warm", "Dark", "Reed", "Old", "Folk"},
           {"Clarinet", "Oboe", "Bassoon", "Accordion", "Harmonica", "Muted Horn"}}},
         "Inst",
         true,
         false},
        {designEvolution,
         1,
         {{{"Slow", "Shifting", "Morphing", "Drifting", "Evolving", "Changing", "Glacial", "Tidal", "Turning",
            "Living"},
           {"Wave", "Tides", "Cloud", "Season", "Bloom", "Morph", "Current", "Flow", "Spiral"}}},
         "Evo",
         false,
         true},
        {designMotion,
         1,
         {{{"Pulse", "Moving", "Ticking", "Rolling", "Gated", "Stepping", "Running", "Shuffle", "Throbbing",
            "Wobble"},
           {"Motion", "Pulse", "Grid", "Wheel", "Gate", "Engine", "Machine", "Train"}}},
         "Motion",
         false,
         false},
        {designSynth,
         1,
         {{{"Classic", "Analog", "Retro", "Digital", "Fat", "Wide", "Bright", "Big", "Smooth", "Vintage",
            "Modern", "Bold"},
           {"Saw", "Stab", "Chords", "Hook", "Square", "Unison", "Pulse", "Hoover", "Hook Line"}}},
         "Saw",
         true,
         true},
        {designVox,
         1,
         {{{"Choir", "Angel", "Ghost", "Whisper", "Vocal", "Breath", "Formant", "Human", "Chant", "Dark",
            "Heaven"},
           {"Vox", "Choir", "Voices", "Ahh", "Ooh", "Chorus", "Aria"}}},
         "Vox",
         false,
         true},
        {designBell,
         1,
         {{{"Clear", "Glass", "Temple", "Tubular", "Chime", "Ice", "Silver", "Wind", "Music", "Dream",
            "Golden"},
           {"Bells", "Bell", "Chimes", "Gong", "Celesta", "Toll", "Tines"}}},
         "Bell",
         false,
         true},
        {designHarmonics,
         1,
         {{{"Harmonic", "Overtone", "Partial", "Spectral", "Hollow", "Nasal", "Shrill", "Glass", "Metal",
            "Prism", "Odd"},
           {"Tones", "Series", "Ladder", "Spectrum", "Partials", "Drone", "Colors"}}},
         "Harm",
         false,
         true},
        {designSequence,
         1,
         {{{"Step", "Loop", "Seq", "Pattern", "Repeat", "Moto", "Ostinato", "Run", "Circuit", "Berlin",
            "Tape"},
           {"Sequence", "Line", "Loop", "Steps", "Pattern", "Runner"}}},
         "Seq",
         false,
         false},
        {designPercussion,
         5,
         {{{"Analog", "Deep", "Tight", "Boom", "Punch", "Round"},
           {"Kick", "Kick Drum", "Bass Drum", "Thump"}},
          {{"Analog", "Tight", "Noise", "Crack", "Bright", "Crisp"}, {"Snare", "Snare Hit", "Rimshot"}},
          {{"Closed", "Open", "Metal", "Tight", "Bright", "Tick"}, {"Hat", "Hi-Hat", "Shaker", "Ride"}},
          {{"Low", "High", "Deep", "Analog", "Round", "Floor"}, {"Tom", "Toms", "Drum", "Conga", "Tabla"}},
          {{"Analog", "Big", "Tight", "Room", "Hand", "Noise"}, {"Clap", "Claps", "Snap"}}},
         "Perc",
         false,
         false},
        {designNoise,
         1,
         {{{"White", "Pink", "Red", "Violet", "Wind", "Rain", "Surf", "Static", "Storm", "Breath", "Steam",
            "Hiss"},
           {"Noise", "Wash", "Wind", "Sweep", "Static", "Storm", "Burst"}}},
         "Noise",
         false,
         false},
        {designSoundFx,
         1,
         {{{"Laser", "Alien", "Robot", "Siren", "Space", "Radio", "Sci-Fi", "Bleep", "Warp", "Sonar", "UFO",
            "Falling"},
           {"FX", "Zap", "Riser", "Drop", "Beacon", "Signal", "Alarm", "Orbit"}}},
         "FX",
         false,
         false},
        {designPad,
         1,
         {{{"Warm", "Lush", "Soft", "Dream", "Ambient", "Slow", "Glass", "Cloud", "Silk", "Dark", "Deep",
            "Floating", "Halo", "Aurora", "Velvet", "Winter"},
           {"Pad", "Pads", "Wash", "Sweep", "Atmosphere", "Space", "Bloom", "Veil", "Choir Pad"}}},
         "Pad",
         true,
         true},
        {designArpeggio,
         1,
         {{{"Arp", "Bouncing", "Running", "Sparkle", "Cascade", "Spiral", "Rising", "Falling", "Chase",
            "Skip"},
           {"Arp", "Arpeggio", "Arps", "Steps", "Runner", "Cascade"}}},
         "Arp",
         false,
         false},
    };
    return table;
}

bool isNameCharacter(char c)
{
    // The same 32..120 range that rangeOf gives the text area.
    return c >= 32 && c <= 120;
}

bool isUsableName(const std::string& name, const std::set<std::string>& used)
{
    // At most 16 characters, not empty and not used yet; "Split Bass/Organ" is exactly 16 and
    // passes.
    if (name.empty() || name.size() > 16 || used.count(name) != 0)
        return false;
    return std::all_of(name.begin(), name.end(), isNameCharacter);
}

enum class Layering
{
    normal,
    stack,
    split
};

// Picks a unique name. Normal names never contain "Split" or "Stack"; split names always contain
// "Split" and stack names "Stack", which is how a program's A/B mode can be read from its name.
std::string makeName(DesignRandom& r, const CategoryDesign& design, int variant, Layering layering,
                     const char* partnerShort, std::set<std::string>& used)
{
    // Split and stack names also take their words from this category's vocabulary for the variant.
    const auto& words = design.words[static_cast<std::size_t>(variant)];
    std::vector<std::string> candidates;
    // Always 40 attempts, each drawing an adjective and a noun even when rejected; every list has
    // more than one entry, so makeName always takes 80 draws before choosing.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        const std::string adjective = r.pick(words.adjectives);
        const std::string noun = r.pick(words.nouns);
        // "Pulse Pulse" or "Chime Chimes" say nothing twice.
        if (noun.rfind(adjective, 0) == 0 || adjective.rfind(noun, 0) == 0)
            continue;
        // A normal program adds one candidate per attempt, a stack two and a split three; the
        // first split candidate uses no drawn word, so every attempt repeats it.
        switch (layering)
        {
        case Layering::normal:
            candidates.push_back(adjective + " " + noun);
            break;
        case Layering::stack:
            candidates.push_back(adjective + " " + design.shortName + " Stack");
            candidates.push_back(noun + " Stack");
            break;
        case Layering::split:
            candidates.push_back(std::string("Split ") + partnerShort + "/" + design.shortName);
            candidates.push_back(adjective + " " + design.shortName + " Split");
            candidates.push_back(std::string(partnerShort) + "/" + design.shortName + " Split");
            break;
        }
    }
    // Candidates are tried in the order they were built, so the first attempt's candidate wins
    // whenever it is free.
    for (const auto& candidate : candidates)
        if (isUsableName(candidate, used))
            return candidate;

    // Every combination is taken: number the first candidate that leaves room for a suffix.
    for (const auto& candidate : candidates)
        for (int n = 2; n < 100; ++n)
        {
            // Suffixes run from " 2" to " 99"; a candidate of 15 or 16 characters cannot take one,
            // so the search moves on to the next candidate.
            const auto numbered = candidate + " " + std::to_string(n);
            if (isUsableName(numbered, used))
                return numbered;
        }
    // As a last resort, the name takes the count of names used so far, for example "Program 200"
    // after 200 names, and still carries "Split" or "Stack" when the layering asks for it.
    const char* word = layering == Layering::split   ? "Split "
                       : layering == Layering::stack ? "Stack "
                                                     : "Program ";
    return word + std::to_string(used.size());
}

void writeName(ProgramRecord& record, const std::string& name)
{
    // Writes exactly record::nameLength bytes: the name's characters, then spaces; a longer name
    // is cut at that length.
    for (int i = 0; i < record::nameLength; ++i)
        record[static_cast<std::size_t>(record::nameStart + i)] = static_cast<std::uint8_t>(
            i < static_cast<int>(name.size()) ? name[static_cast<std::size_t>(i)] : ' ');
}

// Gives a stacked layer B its own colour: another octave, another waveform, a different filter and attack.
void varyForStack(Layer& b)
{
    auto& r = b.rnd;
    // The highest pitch over all four oscillators, counting silent ones, which sit at the base
    // pitch.
    int highest = 0;
    for (int i = 0; i < 4; ++i)
        highest = std::max(highest, b.get(p::pitch + i));
    // Goes up an octave only if the highest pitch plus 12 stays at or below 84 and a 60% chance
    // succeeds. The chance is drawn only when the first test passes, so a high layer uses one draw
    // fewer. For example, a highest pitch of 36 lets the chance decide, while 76 always moves the
    // layer down to 64.
    b.transpose(highest + 12 <= 84 && r.chance(60) ? 12 : -12);
    static constexpr int colours[] = {saw, pulse, triangle, sine, tines, mellow, church, ahhh, ohhhh};
    // Only oscillator 1's shape byte (p::shape + 0) changes.
    b.set(p::shape, r.pick(colours));
    for (int i = 0; i < 4; ++i)
        b.vary(p::fine + i, 6);
    b.vary(p::lpfFreq, 15);
    // The VCA attack becomes 5..20 slower and oscillator 1's level 5..15 lower, both clamped.
    b.set(p::envAttack + vcaEnv, b.get(p::envAttack + vcaEnv) + r.range(5, 20));
    b.set(p::level, b.get(p::level) - r.range(5, 15));
    b.vary(p::panSpread, 20);
}

// The partner that a split program puts on the other side of the split point.
int splitPartner(DesignRandom& r, int category)
{
    // resBass is not listed, but its row cannot split, so it never reaches this function.
    const bool isBass = category == softBass || category == brightBass || category == subBass;
    if (isBass)
    {
        static constexpr int uppers[] = {keys, organs, strings, softLead, brightLead, brass, pads, synth};
        // A bass always gets an upper partner and any other category a bass, so exactly one side
        // of every split is a bass recipe.
        return r.pick(uppers);
    }
    static constexpr int lowers[] = {softBass, brightBass, subBass};
    return r.pick(lowers);
}

struct PlannedProgram
{
    int category;
    Layering layering;
};

// 15 programs for every category, and one more for each of the six busiest ones.
std::vector<PlannedProgram> planPrograms(DesignRandom& r)
{
    std::vector<PlannedProgram> plan;
    for (int c = 0; c < categoryCount; ++c)
    {
        // Six categories get 16 programs each: 26 × 15 + 6 = 396, the value of
        // factoryProgramCount.
        const auto extra =
            (c == pads || c == keys || c == brightLead || c == brightBass || c == strings || c == arpeggiator)
                ? 1
                : 0;
        const auto& design = designs()[static_cast<std::size_t>(c)];
        for (int k = 0; k < 15 + extra; ++k)
        {
            auto layering = Layering::normal;
            // For k below 16 this puts splits at k = 3 and 10 and stacks at k = 1, 6 and 11, so a
            // category that can do both gets two splits and three stacks.
            if (design.canSplit && k % 7 == 3)
                layering = Layering::split;
            else if (design.canStack && k % 5 == 1)
                layering = Layering::stack;
            plan.push_back({c, layering});
        }
    }
    // Mix the categories across the four banks (Fisher-Yates with our own generator).
    for (auto i = plan.size() - 1; i > 0; --i)
        std::swap(plan[i], plan[static_cast<std::size_t>(r.range(0, static_cast<int>(i)))]);
    return plan;
}

ProgramRecord designProgram(int index, const PlannedProgram& planned, std::set<std::string>& used)
{
    constexpr std::uint64_t designSeed =
        0x50524F504831324Full; // fixed for all time: changing it changes the data
    // Each program's draws depend only on its index, not on the programs before it; only the name
    // also depends on the set of names already used.
    DesignRandom r(mixSeed(designSeed, static_cast<std::uint64_t>(index)));
    const auto& design = designs()[static_cast<std::size_t>(planned.category)];
    // The variant is the first draw; a one-variant category draws nothing here.
    const auto variant = r.range(0, design.variants - 1);

    // Each layer gets its own generator from r's next two outputs, so the draws of layer A's
    // recipe move neither layer B's values nor the later draws of r.
    DesignRandom randomA(r.next());
    DesignRandom randomB(r.next());
    // Both layers run setDefaults with their own generators at construction, even when B is later
    // overwritten by a copy of A.
    Layer a(randomA);
    Layer b(randomB);

    int abMode = 0;
    int splitPoint = 60;
    const char* partnerShort = "";
    if (planned.layering == Layering::split)
    {
        // Layer A plays below the split point, layer B above it.
        const auto partner = splitPartner(r, planned.category);
        const auto& partnerDesign = designs()[static_cast<std::size_t>(partner)];
        partnerShort = partnerDesign.shortName;
        // A partner that is not a bass means the category itself is the bass, so the bass recipe
        // always fills layer A; the partner recipe always runs with variant 0.
        const bool categoryIsLower = partner != softBass && partner != brightBass && partner != subBass;
        if (categoryIsLower)
        {
            design.recipe(a, variant);
            partnerDesign.recipe(b, 0);
        }
        else
        {
            partnerDesign.recipe(a, 0);
            design.recipe(b, variant);
        }
        // abMode is 2 for a split, 1 for a stack and 0 otherwise; the split point 48..60 is drawn
        // only for splits.
        abMode = 2;
        splitPoint = r.range(48, 60);
    }
    else
    {
        design.recipe(a, variant);
        if (planned.layering == Layering::stack)
        {
            // The stack copies A, then varies B with B's own generator.
            b.bytes = a.bytes;
            varyForStack(b);
            abMode = 1;
        }
        else
        {
            // A normal program has identical layers.
            b.bytes = a.bytes;
        }
    }

    // Split names read lower/upper, so the bass partner comes first.
    std::string name;
    if (planned.layering == Layering::split)
    {
        // After the swap, shortName names the upper side and partnerShort the bass. For example,
        // softBass with a keys partner yields the candidates "Split Bass/EP", "<adjective> EP
        // Split" and "Bass/EP Split". When the partner is already the bass, nothing changes.
        const bool partnerIsLower = std::string(partnerShort) == "Bass" || std::string(partnerShort) == "Sub";
        // The copy keeps the category's own vocabulary; only its short name is replaced.
        auto swapped = design;
        if (!partnerIsLower)
        {
            swapped.shortName = partnerShort;
            partnerShort = design.shortName;
        }
        name = makeName(r, swapped, variant, planned.layering, partnerShort, used);
    }
    else
    {
        name = makeName(r, design, variant, planned.layering, "", used);
    }
    // Adding the name here makes later programs avoid it, so the names depend on the order in
    // which programs are designed.
    used.insert(name);

    // Zero-initialised, then filled with layer A and then layer B.
    ProgramRecord program{};
    std::copy(a.bytes.begin(), a.bytes.end(), program.begin());
    std::copy(b.bytes.begin(), b.bytes.end(), program.begin() + record::layerSize);
    // Program-wide bytes live in layer A; layer B carries the same copies.
    writeName(program, name);
    program[record::splitPoint] = static_cast<std::uint8_t>(splitPoint);
    program[record::abMode] = static_cast<std::uint8_t>(abMode);
    program[record::category] = static_cast<std::uint8_t>(planned.category);
    // Must come after the name, split point, A/B mode and category writes above, or layer B would
    // keep the bytes its own layer held at those offsets.
    for (int o = record::nameStart; o <= record::category; ++o)
        program[static_cast<std::size_t>(o + record::layerSize)] = program[static_cast<std::size_t>(o)];
    return program;
}
} // namespace

std::array<ProgramRecord, factoryProgramCount> buildFactoryPrograms()
{
    // The plan uses its own fixed seed, separate from the per-program seeds.
    DesignRandom planRandom(0x56414E544C45ull);
    const auto plan = planPrograms(planRandom);
    std::set<std::string> used;
    std::array<ProgramRecord, factoryProgramCount> programs{};
    // Programs are designed in index order with one shared set of used names; index i lands in
    // bank i / 99, slot i % 99, so index 150 is bank 1, slot 51.
    for (int i = 0; i < factoryProgramCount; ++i)
        programs[static_cast<std::size_t>(i)] = designProgram(i, plan[static_cast<std::size_t>(i)], used);
    return programs;
}
} // namespace vantle
