#include "data/NoteMerge.h"

#include <algorithm>
#include <unordered_set>

#include "data/NoteIdentity.h"
#include "data/RecordList.h"
#include "data/VersionVector.h"

namespace {

constexpr std::int32_t kConflictShift = 16;  // pixels right and down of the version that stays
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

using Order = CVersionVector::Order;

// Of two versions changed on both sides, whether the first stays where it
// is: the one of more changes, then the larger content hash (the same
// choice on every PC).
bool FirstStays(const std::string& firstVersions, std::uint64_t firstHash, const std::string& secondVersions,
                std::uint64_t secondHash) {
    const std::uint64_t a = CVersionVector::Of(firstVersions).Total();
    const std::uint64_t b = CVersionVector::Of(secondVersions).Total();
    if (a != b) return a > b;
    return firstHash > secondHash;
}

std::string Raised(const std::string& versions, std::string_view pc) {
    CVersionVector vector = CVersionVector::Of(versions);
    vector.Raise(pc);
    return vector.Text();
}

using TombstoneIndex = std::unordered_map<std::string_view, std::size_t>;

TombstoneIndex IndexOf(const Tombstones& tombstones) {
    TombstoneIndex index;
    index.reserve(tombstones.size() * 2);
    for (std::size_t k = 0; k < tombstones.size(); ++k) index.emplace(tombstones[k].id, k);
    return index;
}

const CTombstone* Find(const TombstoneIndex& index, const Tombstones& tombstones, std::string_view id) {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : &tombstones[it->second];
}

// Pairs the notes of theirs with ours: by identity, and for notes whose
// identity was derived when read (the file lost it) by their stable fields,
// then place, then content. Gives for each of theirs our position or kNone.
std::vector<std::size_t> MatchTheirs(const std::vector<CTackletData>& ours, const std::vector<CTackletData>& theirs,
                                     bool identitiesLost, const TombstoneIndex& ourTombs, const NoteVersions& fileBase,
                                     const std::unordered_map<std::string_view, std::size_t>& ourPlace,
                                     const std::vector<std::uint64_t>& ourHash,
                                     const std::vector<std::uint64_t>& theirHash) {
    std::vector<std::size_t> match(theirs.size(), kNone);
    std::vector<char> taken(ours.size(), 0);
    std::vector<std::size_t> lost;
    // Identities written in the file first: a derived one never takes a
    // note that theirs names.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t j = 0; j < theirs.size(); ++j) {
            if (theirs[j].m_derivedId != (pass == 1)) continue;
            const auto it = ourPlace.find(theirs[j].NOTEID);
            if (it != ourPlace.end() && !taken[it->second]) {
                match[j] = it->second;
                taken[it->second] = 1;
            } else if (pass == 1 && identitiesLost && !ourTombs.count(theirs[j].NOTEID)) {
                lost.push_back(j);
            }
        }
    }
    if (lost.empty()) return match;
    // Only notes the file had: one made here since cannot be in it.
    std::unordered_multimap<std::uint64_t, std::size_t> byStable;
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (!taken[i] && fileBase.count(ours[i].NOTEID)) byStable.emplace(NoteStableKey(ours[i]), i);
    for (std::size_t j : lost) {
        const auto [first, last] = byStable.equal_range(NoteStableKey(theirs[j]));
        std::size_t best = kNone;
        int bestScore = -1;
        const std::uint64_t place = NotePlaceKey(theirs[j]);
        for (auto it = first; it != last; ++it) {
            const std::size_t i = it->second;
            if (taken[i]) continue;
            const int score = (NotePlaceKey(ours[i]) == place ? 2 : 0) + (ourHash[i] == theirHash[j] ? 1 : 0);
            // The first of equals in file order: true twins pair in order.
            if (score > bestScore || (score == bestScore && i < best)) {
                best = i;
                bestScore = score;
            }
        }
        if (best == kNone) continue;
        match[j] = best;
        taken[best] = 1;
    }
    return match;
}

}  // namespace

NoteVersions VersionsOf(const std::vector<CTackletData>& notes) {
    NoteVersions versions;
    versions.reserve(notes.size() * 2);
    for (const CTackletData& note : notes) {
        if (!note.NOTEID.empty()) versions.emplace(note.NOTEID, NoteContentHash(note));
    }
    return versions;
}

CTackletData ConflictVersion(const CTackletData& loser, std::uint64_t contentHash) {
    CTackletData note = WithoutWindow(loser);
    note.NOTEID = ConflictNoteId(loser.NOTEID, loser.NOTEVV, contentHash);
    note.m_derivedId = false;
    // A body kept unread cannot take the line; the note still stands beside the other.
    if (!note.KeepsStoredBody()) note.TEXT = std::string(kConflictMark) + "\r\n" + note.TEXT;
    note.REC_LEFT += kConflictShift;
    note.REC_RIGHT += kConflictShift;
    note.REC_TOP += kConflictShift;
    note.REC_BOTTOM += kConflictShift;
    note.m_bModified = 1;
    return note;
}

void DropExpiredTombstones(Tombstones& tombstones, std::int32_t days, PvTime now) {
    std::erase_if(tombstones, [&](const CTombstone& t) {
        return now - t.deleted > static_cast<std::int64_t>(days) * kSecondsPerDay;
    });
}

CNoteMergePlan PlanNoteMerge(const CNoteMergeInput& in) {
    const std::vector<CTackletData>& ours = in.ours;
    const std::vector<CTackletData>& theirs = in.theirs;
    CNoteMergePlan plan;

    std::unordered_map<std::string_view, std::size_t> ourPlace;
    ourPlace.reserve(ours.size() * 2);
    std::vector<std::uint64_t> ourHash(ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        ourHash[i] = NoteContentHash(ours[i]);
        if (!ours[i].NOTEID.empty()) ourPlace.emplace(ours[i].NOTEID, i);
    }
    std::vector<std::uint64_t> theirHash(theirs.size());
    std::unordered_set<std::string_view> theirIds;
    theirIds.reserve(theirs.size() * 2);
    for (std::size_t j = 0; j < theirs.size(); ++j) {
        theirHash[j] = NoteContentHash(theirs[j]);
        theirIds.insert(theirs[j].NOTEID);
    }
    const TombstoneIndex ourTombs = IndexOf(in.ourTombstones);
    const TombstoneIndex theirTombs = IndexOf(in.theirTombstones);
    // Tombstones an active note beat (an edit beats a delete).
    std::unordered_set<std::string> beaten;
    const std::vector<std::size_t> match = MatchTheirs(ours, theirs, !in.theirsVersioned, ourTombs, in.fileBase, ourPlace, ourHash, theirHash);
    std::vector<char> ourSeen(ours.size(), 0);
    plan.theirVersions.reserve(theirs.size() * 2);

    auto addConflict = [&](CTackletData loser, const std::string& id, std::uint64_t loserHash) {
        loser.NOTEID = id;
        CTackletData note = ConflictVersion(loser, loserHash);
        // Already there (the other PC made it too), or deleted since.
        if (ourPlace.count(note.NOTEID) || theirIds.count(note.NOTEID) || ourTombs.count(note.NOTEID) ||
            theirTombs.count(note.NOTEID))
            return;
        plan.add.push_back(std::move(note));
        ++plan.conflicts;
    };

    for (std::size_t j = 0; j < theirs.size(); ++j) {
        const CTackletData& their = theirs[j];
        const std::size_t i = match[j];
        const std::string& id = i == kNone ? their.NOTEID : ours[i].NOTEID;
        const std::uint64_t th = theirHash[j];
        plan.theirVersions.emplace(id, th);
        const std::string& tv = their.NOTEVV;

        if (i == kNone) {
            // Not here: added there, or deleted here.
            if (const CTombstone* tomb = Find(ourTombs, in.ourTombstones, id)) {
                const Order order = CompareVersions(tv, tomb->versions);
                if (order == Order::Older || order == Order::Equal) {
                    plan.fileBehind = true;  // the file still shows it
                    continue;
                }
                // Changed there since it was deleted here: it comes back.
                CTackletData back = WithoutWindow(their);
                back.NOTEVV = JoinedVersions(tv, tomb->versions);
                plan.fileBehind = plan.fileBehind || back.NOTEVV != tv;
                beaten.insert(id);
                plan.add.push_back(std::move(back));
                continue;
            }
            plan.add.push_back(WithoutWindow(their));
            continue;
        }

        ourSeen[i] = 1;
        const CTackletData& our = ours[i];
        const std::string& ov = our.NOTEVV;
        // A note whose identity the file lost gets it back by a write.
        if (their.NOTEID != id) plan.fileBehind = true;
        if (ourHash[i] == th) {
            if (ov != tv) {
                std::string joined = JoinedVersions(ov, tv);
                plan.fileBehind = plan.fileBehind || joined != tv;
                if (joined != ov) plan.versions.emplace_back(i, std::move(joined));
            }
            continue;
        }
        Order order;
        std::string taken = tv;
        if (tv.empty() && !in.theirsVersioned && !in.theirsCopy) {
            // An older program's file: told against the file as last read or written.
            const auto was = in.fileBase.find(id);
            const bool theirsChanged = was == in.fileBase.end() || was->second != th;
            const bool oursChanged = was == in.fileBase.end() || was->second != ourHash[i];
            if (!theirsChanged) {
                order = Order::Newer;
            } else if (!oursChanged || ov.empty()) {
                // An older program changed it there: taken as a change made here.
                order = Order::Older;
                taken = Raised(ov, in.here);
            } else {
                order = Order::Concurrent;
            }
        } else {
            order = CompareVersions(ov, tv);
            if (order == Order::Equal) order = Order::Concurrent;  // the same vector, another content
        }
        switch (order) {
        case Order::Newer:
        case Order::Equal: plan.fileBehind = true; break;
        case Order::Older: plan.take.push_back({i, j, std::move(taken)}); break;
        case Order::Concurrent: {
            std::string joined = JoinedVersions(ov, tv);
            if (FirstStays(ov, ourHash[i], tv, th)) {
                plan.versions.emplace_back(i, std::move(joined));
                addConflict(their, id, th);
            } else {
                plan.take.push_back({i, j, std::move(joined)});
                addConflict(our, id, ourHash[i]);
            }
            plan.fileBehind = true;
            break;
        }
        }
    }

    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ourSeen[i]) continue;
        const CTackletData& our = ours[i];
        if (our.NOTEID.empty()) {
            plan.fileBehind = true;
            continue;
        }
        if (const CTombstone* tomb = Find(theirTombs, in.theirTombstones, our.NOTEID)) {
            const Order order = CompareVersions(our.NOTEVV, tomb->versions);
            if (order == Order::Older || order == Order::Equal) {
                plan.remove.push_back(i);  // deleted there, unchanged here since
                continue;
            }
            // Changed here since the version deleted there: kept.
            plan.versions.emplace_back(i, JoinedVersions(our.NOTEVV, tomb->versions));
            beaten.insert(our.NOTEID);
            plan.fileBehind = true;
            continue;
        }
        if (!in.theirsVersioned && !in.theirsCopy) {
            // An older program's file: a note of the version it had, unchanged
            // here, was deleted there.
            const auto was = in.fileBase.find(our.NOTEID);
            if (was != in.fileBase.end() && was->second == ourHash[i]) {
                plan.remove.push_back(i);
                continue;
            }
        }
        plan.fileBehind = true;  // added here
    }

    // Both sides' tombstones, one per note (the join of their vectors),
    // without those an active note beat; in identity order.
    std::unordered_map<std::string_view, std::size_t> merged;
    merged.reserve((in.ourTombstones.size() + in.theirTombstones.size()) * 2);
    for (const Tombstones* side : {&in.theirTombstones, &in.ourTombstones}) {
        for (const CTombstone& t : *side) {
            if (beaten.count(t.id)) continue;
            const auto [it, fresh] = merged.emplace(t.id, plan.tombstones.size());
            if (fresh) {
                plan.tombstones.push_back(t);
                continue;
            }
            CTombstone& both = plan.tombstones[it->second];
            both.versions = JoinedVersions(both.versions, t.versions);
            both.deleted = std::max(both.deleted, t.deleted);
        }
    }
    std::sort(plan.tombstones.begin(), plan.tombstones.end(),
              [](const CTombstone& a, const CTombstone& b) { return a.id < b.id; });
    if (!plan.fileBehind) {
        for (const CTombstone& t : plan.tombstones) {
            const CTombstone* there = Find(theirTombs, in.theirTombstones, t.id);
            if (!there || there->versions != t.versions) {
                plan.fileBehind = true;
                break;
            }
        }
    }
    return plan;
}
