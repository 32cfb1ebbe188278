// The limits and defaults of a note's values, written once: the note
// window, the dialogs, the file rows and the value bounds all take them
// from here.
#pragma once

#include <cstddef>
#include <cstdint>

// Opacity in percent (TRANSPARENT): what the transparency dialog offers,
// what a value read from a file is brought into, and a new note's value.
inline constexpr std::int32_t kMinTransparent = 20;
inline constexpr std::int32_t kMaxTransparent = 100;
inline constexpr std::int32_t kDefaultTransparent = 70;

// Longest note text in bytes of the files' code page: the note's edit
// control, the body editor and the text taken from a note window.
inline constexpr std::size_t kMaxNoteTextBytes = 4000;

// The initial note size offered by the note defaults.
inline constexpr std::int32_t kMinNoteWidth = 50;
inline constexpr std::int32_t kMinNoteHeight = 20;
inline constexpr std::int32_t kMaxNoteWidth = 600;
inline constexpr std::int32_t kMaxNoteHeight = 400;
