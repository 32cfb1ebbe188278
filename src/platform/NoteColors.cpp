#include "platform/NoteColors.h"

#include "data/NotePalette.h"

// NotePalette keeps its colours in the layout of a COLORREF.
static_assert(NotePalette::Rgb(1, 2, 3) == RGB(1, 2, 3));

namespace NoteColors {

COLORREF Ear(int index) { return NotePalette::Ear(index); }

COLORREF Background(int index) { return NotePalette::Background(index); }

COLORREF Text(int index) { return NotePalette::Text(index); }

}  // namespace NoteColors
