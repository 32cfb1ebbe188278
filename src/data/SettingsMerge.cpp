/*
 * Merges another PC's settings file into the held settings key by key, walking the same table as
 * the reader and writer. It reports whether anything was taken and whether the file now lags
 * behind. IsWholeSettingsFile checks a file before it is merged.
 */
#include "data/SettingsMerge.h"

#include <type_traits>

#include "data/SettingsFields.h"

CSettingsMerge MergeSettings(const CSettingsValues& base, const CSettingsValues& theirs, CSettingsData& ours,
                             CTackletData& oursTempl) {
    CSettingsMerge merge;
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        // A key never read (the save timing) is this PC's own.
        if (field.read == SettingsField::kNotRead) return;
        auto& our = get(ours, oursTempl);
        const auto& was = get(base.settings, base.templ);
        const auto& their = get(theirs.settings, theirs.templ);
        using Member = std::remove_cvref_t<decltype(our)>;
        if constexpr (std::is_same_v<Member, PvLogFont>) {
            const std::string ourFace(FaceNameOf(our)), theirFace(FaceNameOf(their));
            // The face is compared as a name only; the PvLogFont's other parts come through their
            // own integer rows.
            if (theirFace != FaceNameOf(was) && ourFace == FaceNameOf(was)) {
                SetFaceName(our, theirFace);
                merge.changed = true;
            } else if (ourFace != theirFace) {
                merge.fileBehind = true;
            }
        } else {
            // Base 30, theirs 60, ours 30 takes 60; ours 45 stays and marks the file behind, as
            // does theirs 30 with ours 45.
            if (their != was && our == was) {
                our = their;
                merge.changed = true;
            } else if (our != their) {
                merge.fileBehind = true;
            }
        }
    });
    return merge;
}

bool IsWholeSettingsFile(const CIniFile& ini) {
    const std::string_view bytes = ini.Contents();
    if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) return false;
    // An empty FORMAT value counts the same as an absent key.
    return !ini.GetSection("SV_FORMAT").GetView("FORMAT", "").empty();
}
