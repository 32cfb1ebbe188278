// The colours behind the colour indices of a note record, as Windows
// colours (the values and their fallbacks are data/NotePalette's).
#pragma once

#include <windows.h>

namespace NoteColors {

// Ear colour (COLOR); any other index gives black.
COLORREF Ear(int index);
// Background colour (BKCOLOR); any other index gives grey.
COLORREF Background(int index);
// Text colour (TXCOLOR); any other index gives black.
COLORREF Text(int index);

}  // namespace NoteColors
