// The settings table walked as the reader, the bounds and fresh settings
// walk it: every row's value, bound and missing value come from the row.
#include "data/SettingsFields.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include "TestUtil.h"
#include "data/NotePalette.h"

namespace {

// Reads a file that holds only `value` for the row's key.
template <class Get>
std::int32_t ReadOne(const SettingsField& field, Get get, long long value) {
    CSettingsData settings;
    CTackletData templ;
    // The row's section header and a "key=value" line form the whole file, so only this one key is
    // read.
    const std::string section = std::string("[") + field.section + "]";
    const std::string line = std::string(field.key) + "=" + std::to_string(value);
    PropatyRead(CIniFile::Parse(IniLines({section.c_str(), line.c_str()})), settings, templ);
    // get reads the row's member from either the settings or the template, whichever the row
    // belongs to.
    return static_cast<std::int32_t>(get(settings, templ));
}

TEST(SettingsFields, EachRowGivesFreshValueBoundsAndMissingValue) {
    const CSettingsData fresh;
    int bounded = 0;
    // Each row comes with a getter of its own type, so the lambda takes it as auto and uses if
    // constexpr.
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        SCOPED_TRACE(std::string(field.section) + "/" + field.key);
        CTackletData templ;
        // Only getters over CSettingsData have a value in default-constructed settings to compare
        // with the row's initial value.
        if constexpr (kIsSettingsMember<decltype(get)>) EXPECT_EQ(get.get(fresh), field.initial);
        using Member = std::remove_cvref_t<decltype(get(fresh, templ))>;
        // Bounds and missing values are checked only for int32 members.
        if constexpr (std::is_same_v<Member, std::int32_t>) {
            if (field.Bounded()) {
                ++bounded;
                EXPECT_LT(field.min, field.max);
                // Out-of-range reads are clamped; with min 0 and max 100, reading INT32_MAX yields
                // 100.
                EXPECT_EQ(ReadOne(field, get, std::numeric_limits<std::int32_t>::max()), field.max);
                EXPECT_EQ(ReadOne(field, get, std::numeric_limits<std::int32_t>::min()), field.min);
                // The minimum itself must come back unchanged.
                EXPECT_EQ(ReadOne(field, get, field.min), field.min);
            }
            if (field.read == SettingsField::kDefault) {
                CSettingsData settings;
                // This file lacks the row's section and key, so a kDefault row falls back to its
                // MissingValue.
                PropatyRead(CIniFile::Parse(IniLines({"[OTHER]", "KEY=1"})), settings, templ);
                EXPECT_EQ(get(settings, templ), field.MissingValue());
            }
        }
    });
    // This keeps the test from passing when no row is bounded.
    EXPECT_GT(bounded, 0);
}

TEST(NotePalette, TheNoteAndTheSwatchDifferOnlyPastTheTextColours) {
    for (int index = 0; index < NotePalette::kTextColorCount; ++index)
        EXPECT_EQ(NotePalette::TextSwatch(index), NotePalette::Text(index)) << index;
    // Past the text colours, Text gives black while TextSwatch gives Rgb(0, 0, 255).
    EXPECT_EQ(NotePalette::Text(NotePalette::kTextColorCount), NotePalette::Rgb(0, 0, 0));
    EXPECT_EQ(NotePalette::TextSwatch(NotePalette::kTextColorCount), NotePalette::Rgb(0, 0, 255));
    // Negative indexes fall back the same way as indexes past the end.
    EXPECT_EQ(NotePalette::Text(-1), NotePalette::Rgb(0, 0, 0));
    EXPECT_EQ(NotePalette::TextSwatch(-1), NotePalette::Rgb(0, 0, 255));
}

}  // namespace
