/*
 * Merges three preset lists, matching each preset by its name and by how many presets of that name
 * come before it in its own list. The merged list keeps our order and then adds those found only
 * in theirs, in their order. Two flags tell whether the result differs from ours and from theirs.
 * IsWholePresetFile checks a file before it is merged.
 */
#include "data/PresetMerge.h"

#include <map>
#include <string>
#include <utility>

namespace {

// A preset's key: its name and which preset of that name it is.
using PresetKey = std::pair<std::string, int>;

// The map holds pointers into `presets`, so it is only good while that vector lives; `order` gets
// the keys in list order.
std::map<PresetKey, const CPreSetCondData*> ByKey(const std::vector<CPreSetCondData>& presets,
                                                   std::vector<PresetKey>* order = nullptr) {
    std::map<PresetKey, const CPreSetCondData*> keyed;
    std::map<std::string, int> seen;
    for (const CPreSetCondData& preset : presets) {
        // The counter starts at 0 for each name: names A, B, A give keys (A,0), (B,0), (A,1), so
        // keys are unique and emplace never drops one.
        PresetKey key{preset.CONDNAME, seen[preset.CONDNAME]++};
        if (order) order->push_back(key);
        keyed.emplace(std::move(key), &preset);
    }
    return keyed;
}

const CPreSetCondData* Find(const std::map<PresetKey, const CPreSetCondData*>& keyed, const PresetKey& key) {
    const auto it = keyed.find(key);
    return it == keyed.end() ? nullptr : it->second;
}

}  // namespace

CPresetMerge MergePresets(const std::vector<CPreSetCondData>& base, const std::vector<CPreSetCondData>& ours,
                          const std::vector<CPreSetCondData>& theirs) {
    std::vector<PresetKey> ourOrder, theirOrder;
    const auto baseKeyed = ByKey(base);
    const auto ourKeyed = ByKey(ours, &ourOrder);
    const auto theirKeyed = ByKey(theirs, &theirOrder);

    CPresetMerge merge;
    for (const PresetKey& key : ourOrder) {
        // Never null: every key in ourOrder came from ourKeyed.
        const CPreSetCondData& our = *Find(ourKeyed, key);
        const CPreSetCondData* was = Find(baseKeyed, key);
        const CPreSetCondData* their = Find(theirKeyed, key);
        if (!their) {
            // Deleted there: gone here too unless changed here (or added here).
            if (was && *was == our) continue;
            merge.presets.push_back(our);
            continue;
        }
        // Changed there only: taken; otherwise ours stays.
        merge.presets.push_back(was && *was == our ? *their : our);
    }
    for (const PresetKey& key : theirOrder) {
        // Keys that ours holds were settled by the first loop.
        if (Find(ourKeyed, key)) continue;
        const CPreSetCondData& their = *Find(theirKeyed, key);
        const CPreSetCondData* was = Find(baseKeyed, key);
        // Deleted here and unchanged there: stays deleted.
        if (was && *was == their) continue;
        merge.presets.push_back(their);
    }
    // Compares the whole lists, order included.
    merge.changed = merge.presets != ours;
    merge.fileBehind = merge.presets != theirs;
    return merge;
}

bool IsWholePresetFile(const CIniFile& ini) {
    const std::string_view bytes = ini.Contents();
    if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) return false;
    const CIniFile::SectionView system = ini.GetSection("SYSTEM");
    // The key must be present: GetInt's fallback of 0 alone could not tell an absent count from
    // zero presets, which is accepted below.
    if (system.GetView("PRESETCOUNT", "").empty()) return false;
    const std::int32_t count = system.GetInt("PRESETCOUNT", 0);
    if (count <= 0) return true;
    // With a count of 3 this looks for EXCTLID in PRESETITEM2.
    return !ini.GetSection("PRESETITEM" + std::to_string(count - 1)).GetView("EXCTLID", "").empty();
}
