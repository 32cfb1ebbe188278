// The colours behind a note record's colour indices, as 0x00BBGGRR (the
// layout of a Windows COLORREF): the note window paints with them and the
// dialogs show them as swatches.
#pragma once

#include <cstdint>

namespace NotePalette {

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

inline constexpr int kEarColorCount = 5;         // COLOR: red, green, blue, orange, black
inline constexpr int kBackgroundColorCount = 6;  // BKCOLOR: white, red, green, blue, orange, grey (all pale)
inline constexpr int kTextColorCount = 3;        // TXCOLOR: black, red, blue

// Ear colour (COLOR); any other index gives the last entry, black.
std::uint32_t Ear(int index);
// Background colour (BKCOLOR); any other index gives the last entry, grey.
std::uint32_t Background(int index);
// Text colour (TXCOLOR) as the note draws it; any other index gives black.
std::uint32_t Text(int index);
// The text colour swatch of the note defaults: any other index gives the
// last entry, blue, as the swatches of the ear and background colours do.
std::uint32_t TextSwatch(int index);

}  // namespace NotePalette
