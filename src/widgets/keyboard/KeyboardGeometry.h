#pragma once

#include <array>

// The keyboard pictures' geometry in design pixels: where each note sits on the miniature keyboards and
// how the 65 keys of the on-screen keyboard are laid out. The pictures are drawn to these numbers.
namespace vantle::keyboardGeometry
{
inline constexpr int semitones = 12;
inline constexpr int highestNote = 127;

// ---- the 269 x 18 miniature keyboard (octave chooser, split-zone display): 25 pixels an octave
inline constexpr int miniWidth = 269;
inline constexpr int miniHeight = 18;
inline constexpr int miniOctaveWidth = 25;
inline constexpr std::array<int, semitones> miniNoteOffsets{0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};

constexpr int miniNoteX(int note) noexcept
{
    return miniNoteOffsets[static_cast<size_t>(note % semitones)] + miniOctaveWidth * (note / semitones);
}

// ---- the 505 x 34 keyboard on which the split point is picked: 49 pixels an octave
inline constexpr int largeWidth = 505;
inline constexpr int largeHeight = 34;
inline constexpr int largeOctaveWidth = 49;
inline constexpr std::array<int, semitones> largeNoteOffsets{0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43};

constexpr int largeNoteX(int note) noexcept
{
    return largeNoteOffsets[static_cast<size_t>(note % semitones)] + largeOctaveWidth * (note / semitones);
}

// ---- the on-screen keyboard: 65 keys from C, white keys 25 x 152, black keys 16 x 100
inline constexpr int keyCount = 65;
inline constexpr int whiteKeyWidth = 25;
inline constexpr int whiteKeyHeight = 152;
inline constexpr int blackKeyWidth = 16;
inline constexpr int blackKeyHeight = 100;
inline constexpr int octaveWidth = 7 * whiteKeyWidth;
inline constexpr int padX = 232;
inline constexpr int padY = 20;
inline constexpr int padHeight = 151;
// Key kinds within an octave from C: 0 white, 1 black.
inline constexpr std::array<int, semitones> keyKinds{0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
// Left edges of C#, D#, F#, G#, A# within an octave.
inline constexpr std::array<int, 5> blackKeyOffsets{15, 44, 90, 116, 142};
// The black keys reach this far down; below it only white keys are hit.
inline constexpr int blackZoneHeight = blackKeyHeight;

constexpr bool isBlackKey(int index) noexcept
{
    return keyKinds[static_cast<size_t>(index % semitones)] == 1;
}

constexpr int whiteKeyCount() noexcept
{
    int n = 0;
    for (int i = 0; i < keyCount; ++i)
        n += isBlackKey(i) ? 0 : 1;
    return n;
}

// Which of the five black keys of its octave a black key is (0 for C#, 4 for A#).
constexpr int blackKeyOrdinal(int index) noexcept
{
    int n = 0;
    for (int i = 0; i < index % semitones; ++i)
        n += keyKinds[static_cast<size_t>(i)];
    return n;
}

static_assert(whiteKeyCount() == 38);
static_assert(miniNoteX(highestNote) <= miniWidth, "the miniature keyboard spans every MIDI note");
static_assert(miniNoteX(60) == 125 && miniNoteX(61) == 129);
static_assert(largeNoteX(12) == largeOctaveWidth && largeNoteX(60) == 245);
static_assert(blackKeyOrdinal(1) == 0 && blackKeyOrdinal(10) == 4);
} // namespace vantle::keyboardGeometry
