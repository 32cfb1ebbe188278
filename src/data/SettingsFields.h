// The keys of the settings file, each described once: its section and key,
// the member that holds it (of the settings or of the note template), the
// value of fresh settings, what a reader takes when the key is missing, and
// the bounds the value is brought into. The reader, the writer, the bounds,
// the merge and the fresh settings walk this table; the writer writes the
// keys in table order.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "data/NoteLimits.h"
#include "data/SettingsFile.h"

struct SettingsField {
    enum Read : unsigned {
        kKeep,      // a missing key keeps the held value
        kDefault,   // a missing key gives `missing`, or `initial` without one
        kNotRead,   // never read: always `initial` after reading
        kFontPart,  // read only with a face name, then with `initial`
    };
    const char* section;
    const char* key;
    Read read = kKeep;
    // A settings member's value in fresh settings (the template's members
    // take the note record's defaults; there it is only what kDefault and
    // kNotRead give).
    std::int32_t initial = 0;
    // What a missing key gives when it differs from `initial`.
    std::optional<std::int32_t> missing;
    // Bounds; none while min == max.
    std::int32_t min = 0;
    std::int32_t max = 0;

    constexpr bool Bounded() const { return min != max; }
    constexpr std::int32_t MissingValue() const { return missing.value_or(initial); }
};

// The member of a row: get(settings, templ) gives it (const or not).
template <class Get>
struct SettingsMember {
    Get get;
    template <class S, class T>
    auto& operator()(S& settings, T&) const { return get(settings); }
};
template <class Get>
struct TemplateMember {
    Get get;
    template <class S, class T>
    auto& operator()(S&, T& templ) const { return get(templ); }
};
// Deduction guides (not every compiler deduces an aggregate's arguments).
template <class Get>
SettingsMember(Get) -> SettingsMember<Get>;
template <class Get>
TemplateMember(Get) -> TemplateMember<Get>;
template <class M>
inline constexpr bool kIsSettingsMember = false;
template <class Get>
inline constexpr bool kIsSettingsMember<SettingsMember<Get>> = true;

// Calls visit(field, get) for every key in file order; get(settings, templ)
// gives the key's member. FONTFACENAME gives the template's whole PvLogFont.
template <class Visit>
void VisitSettingsFields(Visit&& visit) {
    using F = SettingsField;
    constexpr const char* kSystem = "SYSTEM";
#define PV_SETTING(member) SettingsMember{[](auto& s) -> auto& { return s.member; }}
#define PV_TEMPLATE(member) TemplateMember{[](auto& t) -> auto& { return t.member; }}
    visit(F{.section = kSystem, .key = "SAVETIMING", .read = F::kNotRead}, PV_SETTING(SAVETIMING));
    visit(F{.section = kSystem, .key = "TRANSPARENT", .read = F::kDefault, .initial = kDefaultTransparent,
            .min = kMinTransparent, .max = kMaxTransparent},
          PV_TEMPLATE(TRANSPARENT_));
    visit(F{.section = kSystem, .key = "COLOR"}, PV_TEMPLATE(COLOR));
    visit(F{.section = kSystem, .key = "FRAME"}, PV_TEMPLATE(FRAME));
    visit(F{.section = kSystem, .key = "BKCOLOR"}, PV_TEMPLATE(BKCOLOR));
    visit(F{.section = kSystem, .key = "GRAFLG"}, PV_TEMPLATE(GRAFLG));
    visit(F{.section = kSystem, .key = "GRAPTN"}, PV_TEMPLATE(GRAPTN));
    visit(F{.section = kSystem, .key = "TXCOLOR"}, PV_TEMPLATE(TXCOLOR));
    visit(F{.section = kSystem, .key = "PICKPOS"}, PV_TEMPLATE(PICKPOS));
    visit(F{.section = kSystem, .key = "FONTFACENAME"}, PV_TEMPLATE(m_logFont));
    visit(F{.section = kSystem, .key = "FONTHEIGHT", .read = F::kFontPart}, PV_TEMPLATE(m_logFont.lfHeight));
    visit(F{.section = kSystem, .key = "FONTWEIGHT", .read = F::kFontPart}, PV_TEMPLATE(m_logFont.lfWeight));
    visit(F{.section = kSystem, .key = "FONTITALIC", .read = F::kFontPart}, PV_TEMPLATE(m_logFont.lfItalic));
    visit(F{.section = kSystem, .key = "ARWFLAG"}, PV_TEMPLATE(m_arrow.ARWFLAG));
    visit(F{.section = kSystem, .key = "INIHEIGHT", .initial = 60, .min = kMinNoteHeight, .max = kMaxNoteHeight},
          PV_SETTING(INIHEIGHT));
    visit(F{.section = kSystem, .key = "INIWIDTH", .initial = 200, .min = kMinNoteWidth, .max = kMaxNoteWidth},
          PV_SETTING(INIWIDTH));
    visit(F{.section = kSystem, .key = "ARROWLINEWIDTH", .initial = 1}, PV_SETTING(ARROWLINEWIDTH));
    // The properties offer 10, 20 and 50 ms.
    visit(F{.section = kSystem, .key = "POSINTERVAL", .initial = 50, .min = 10, .max = 50}, PV_SETTING(POSINTERVAL));
    // Modifiers: 1 Alt, 2 Ctrl, 4 Shift, 8 the Windows key; keys are virtual-key codes.
    visit(F{.section = "HK_PAST", .key = "MODIFIERS", .read = F::kDefault, .initial = 8, .min = 0, .max = 15},
          PV_SETTING(HK_PAST_MODIFIERS));  // Win
    visit(F{.section = "HK_PAST", .key = "KEY", .read = F::kDefault, .initial = 'S', .min = 0, .max = 255},
          PV_SETTING(HK_PAST_KEY));
    // Win+Alt+V for fresh settings: Windows 10 and 11 keep Win+V for their
    // clipboard history, so it cannot be registered there. A file of an
    // earlier version without the key meant Win+V.
    visit(F{.section = "HK_PASTDT", .key = "MODIFIERS", .read = F::kDefault, .initial = 8 | 1, .missing = 8,
            .min = 0, .max = 15},
          PV_SETTING(HK_PASTDT_MODIFIERS));
    visit(F{.section = "HK_PASTDT", .key = "KEY", .read = F::kDefault, .initial = 'V', .min = 0, .max = 255},
          PV_SETTING(HK_PASTDT_KEY));
    visit(F{.section = "SV_FORMAT", .key = "FORMAT"}, PV_SETTING(FORMAT));
    // Added after the keys above: readers that do not know it pass it by.
    // Days in the trash: at least one, at most ten years.
    visit(F{.section = "TRASH", .key = "KEEPDAYS", .read = F::kDefault, .initial = 30, .min = 1, .max = 3650},
          PV_SETTING(TRASHDAYS));
#undef PV_SETTING
#undef PV_TEMPLATE
}
