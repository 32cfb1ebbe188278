// Three-way merge of preset lists by name (CONDNAME; the n-th preset of a
// name is matched with the n-th of that name on the other side): the
// version of the preset file last read or written (the base), what the file
// holds now (theirs, written by another PC) and the presets here (ours).
//
//   added there                       added here (after ours, in their order)
//   changed there only                taken
//   deleted there, unchanged here     deleted here
//   changed on both sides             ours kept
//   deleted there, changed here       ours kept
//   deleted here, changed there       theirs added again
//   deleted here, unchanged there     stays deleted
#pragma once

#include <vector>

#include "data/IniFile.h"
#include "data/PreSetFile.h"

struct CPresetMerge {
    std::vector<CPreSetCondData> presets;  // the merged list
    bool changed = false;                  // differs from ours
    bool fileBehind = false;               // differs from theirs: the file is to be written
};

// Whether a preset file is whole: it ends with a line end, its count is
// there and its last preset's section has its last key. One that is not
// (still being written) is not merged.
bool IsWholePresetFile(const CIniFile& ini);

CPresetMerge MergePresets(const std::vector<CPreSetCondData>& base, const std::vector<CPreSetCondData>& ours,
                          const std::vector<CPreSetCondData>& theirs);
