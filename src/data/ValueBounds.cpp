/*
 * Clamps the numbers of note records, of the settings and of the note template into their ranges
 * as they are read. Note keys take their ranges from kValueBounds by name, and settings fields
 * from their own rows. A note's rectangle is rebuilt by BoundNoteRect so that its size and its
 * edges fit together, and fonts are bounded part by part.
 */
#include "data/ValueBounds.h"

#include <algorithm>
#include <type_traits>

#include "data/NoteFields.h"
#include "data/SettingsFields.h"
#include "data/SettingsFile.h"

namespace {

template <class T>
void Bound(std::string_view key, T& value) {
    // Passes the field through as int32 for the lookup, then casts the clamped result back to the
    // field's own type.
    value = static_cast<T>(BoundValue(key, static_cast<std::int32_t>(value)));
}

void BoundFont(PvLogFont& font) {
    Bound("FONTHEIGHT", font.lfHeight);
    Bound("FONTWEIGHT", font.lfWeight);
    Bound("FONTWIDTH", font.lfWidth);
    Bound("FONTESCAPEMENT", font.lfEscapement);
    Bound("FONTORIENTATION", font.lfOrientation);
}

}  // namespace

// Scans the table in order. A key absent from it, such as a colour index, comes back unchanged.
std::int32_t BoundValue(std::string_view key, std::int32_t value) {
    for (const ValueBound& b : kValueBounds) {
        if (key == b.key) return std::clamp(value, b.min, b.max);
    }
    return value;
}

PvRect BoundNoteRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    width = std::clamp<std::int64_t>(width, 0, kMaxNoteExtent);
    height = std::clamp<std::int64_t>(height, 0, kMaxNoteExtent);
    // The size is clamped first, so the upper bound for the edge leaves room for it. For example,
    // left 30000 with width 16384 becomes 16383, which puts the right edge at 32767.
    left = std::clamp<std::int64_t>(left, -kMaxCoordinate, kMaxCoordinate - width);
    top = std::clamp<std::int64_t>(top, -kMaxCoordinate, kMaxCoordinate - height);
    return PvRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
}

void BoundRecord(CTackletData& note) {
    VisitNoteFields([&](const NoteField& field, auto get) {
        auto& value = get(note);
        using T = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::int32_t>) value = BoundValue(field.key, value);
    });
    BoundFont(note.m_logFont);
    note.SetNoteRect(BoundNoteRect(note.REC_LEFT, note.REC_TOP, std::int64_t{note.REC_RIGHT} - note.REC_LEFT,
                                   std::int64_t{note.REC_BOTTOM} - note.REC_TOP));
}

void BoundSettings(CSettingsData& settings, CTackletData& templ) {
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        auto& value = get(settings, templ);
        using T = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (field.Bounded()) value = std::clamp(value, field.min, field.max);
        }
    });
    BoundFont(templ.m_logFont);
}
