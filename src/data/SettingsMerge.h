// Three-way merge of the settings, key by key (the keys of SettingsFields.h):
// a key another PC changed in the settings file (theirs differs from the
// version last read or written, the base) is taken unless it was changed
// here too (ours differs from the base), when ours stays. The font's face
// name is one key; its height, weight and italic are keys of their own. The
// save timing, which a reader never takes from the file, stays this PC's.
#pragma once

#include "data/IniFile.h"

#include "data/SettingsFile.h"
#include "data/TackletData.h"

// The values one settings file holds: the settings and the note template.
struct CSettingsValues {
    CSettingsData settings;
    CTackletData templ;
};

struct CSettingsMerge {
    bool changed = false;     // a key of theirs was taken into ours
    bool fileBehind = false;  // ours now differs from theirs in some key: the file is to be written
};

// Merges theirs into `ours` (settings and note template).
CSettingsMerge MergeSettings(const CSettingsValues& base, const CSettingsValues& theirs, CSettingsData& ours,
                             CTackletData& oursTempl);

// Whether a settings file is whole: it ends with a line end and holds the
// text format, which every writer writes after the other settings. One
// that is not (still being written) is not merged.
bool IsWholeSettingsFile(const CIniFile& ini);
