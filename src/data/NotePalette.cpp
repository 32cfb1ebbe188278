/*
 * Turns a note record's colour index into a packed colour from one of three fixed tables: ear,
 * background and text. Ear, Background and TextSwatch send an index outside their table to its
 * last entry, while Text sends it to its first.
 */
#include "data/NotePalette.h"

namespace NotePalette {
namespace {

constexpr std::uint32_t kEar[kEarColorCount] = {
    Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(253, 140, 2), Rgb(0, 0, 0),
};
constexpr std::uint32_t kBackground[kBackgroundColorCount] = {
    Rgb(255, 255, 255), Rgb(255, 200, 200), Rgb(200, 255, 200),
    Rgb(200, 200, 255), Rgb(255, 255, 180), Rgb(150, 150, 150),
};
constexpr std::uint32_t kText[kTextColorCount] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 0, 255)};

// An index outside 0..count-1 gives count-1: with count 5, both -1 and 7 give 4.
int LastSlot(int index, int count) { return (index >= 0 && index < count) ? index : count - 1; }

}  // namespace

std::uint32_t Ear(int index) { return kEar[LastSlot(index, kEarColorCount)]; }

std::uint32_t Background(int index) { return kBackground[LastSlot(index, kBackgroundColorCount)]; }

std::uint32_t Text(int index) { return (index >= 0 && index < kTextColorCount) ? kText[index] : kText[0]; }

std::uint32_t TextSwatch(int index) { return kText[LastSlot(index, kTextColorCount)]; }

}  // namespace NotePalette
