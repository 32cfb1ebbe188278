// The merge of two versions of a shared note list (ours, and theirs: a
// file another PC wrote, or a conflict copy a sync service left), note by
// note from what each version descends from: every note carries a version
// vector (NOTEVV, see VersionVector.h) and every deletion leaves a
// tombstone (CTombstone) with the vector of the version deleted.
//
//   one version descends from the other   the newer one (taken, or kept)
//   the same versions                      nothing to do
//   changed on both sides                  both kept: one stays, the other
//                                          beside it as a conflict note
//   deleted on one side, unchanged since   deleted
//     on the other
//   deleted on one side, changed on the    kept: an edit beats a delete
//     other
//   only on one side, no tombstone         kept (added there, or here)
//
// The result is the same whichever side is ours and whichever PC merges,
// and merging it again changes nothing: which version of a conflict stays
// (the one of more changes, then the larger content hash), the conflict
// note's identity (from the note's, the version's vector and content) and
// its vector (the version's) are the same on every PC.
//
// A note without a vector is one no PC changed since it got its identity
// (an ancestor of every version). A file without any version information
// (no SYNC section: an older program wrote it) is told against the file as
// this PC last read or wrote it (`fileBase`): its notes are matched to ours
// by identity, and where the file lost the identity by what an older
// program keeps and edits do not change (the creation time and condition,
// then the place, then the content; true twins in file order), among the
// notes that file had; a note differing from that version was changed
// there (taken as a change made here when ours is unchanged since, else a
// conflict); a note of that version it lacks, unchanged here, was deleted
// there. A conflict copy without version information has its notes matched
// the same way, and compared by their vectors.
//
// The plan is made without changing anything; the caller applies it,
// deleting through its own delete path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/NoteFile.h"
#include "data/TackletData.h"

// A note file's notes as last read or written: identity -> content hash.
using NoteVersions = std::unordered_map<std::string, std::uint64_t>;
NoteVersions VersionsOf(const std::vector<CTackletData>& notes);

// The first line of a conflict note's body.
inline constexpr char kConflictMark[] = "（競合）";

struct CNoteMergeInput {
    const std::vector<CTackletData>& ours;
    const Tombstones& ourTombstones;
    const std::vector<CTackletData>& theirs;
    const Tombstones& theirTombstones;
    // Theirs carries version information (the file's SYNC section).
    bool theirsVersioned = true;
    // Theirs is a conflict copy: what it lacks is never taken for deleted,
    // and its notes are never told against `fileBase`.
    bool theirsCopy = false;
    // The file as this PC last read or wrote it (for notes without a vector).
    const NoteVersions& fileBase;
    // This PC (its count is raised for a change an older program made there).
    std::string_view here;
};

struct CNoteMergePlan {
    struct Take {
        std::size_t ours, theirs;  // positions
        std::string versions;      // the vector the note then has
    };
    std::vector<std::size_t> remove;                            // positions in ours: deleted there
    std::vector<Take> take;                                     // ours takes theirs' version
    std::vector<std::pair<std::size_t, std::string>> versions;  // ours keeps its content, takes this vector
    std::vector<CTackletData> add;                              // added there, and conflict notes
    std::size_t conflicts = 0;                                  // how many of `add` are conflict notes
    Tombstones tombstones;                                      // both sides' after the merge
    // Whether the file lacks something of the notes here once the plan is
    // applied: it is then to be written.
    bool fileBehind = false;
    // Theirs by identity (identities matched to ours where theirs lost them).
    NoteVersions theirVersions;

    bool Empty() const { return remove.empty() && take.empty() && add.empty(); }
};

CNoteMergePlan PlanNoteMerge(const CNoteMergeInput& input);

// `loser` as a note beside the version that stays: "（競合）" as the first
// line of its body, shifted a little right and down, its own identity
// (ConflictNoteId) and the loser's vector, detached.
CTackletData ConflictVersion(const CTackletData& loser, std::uint64_t contentHash);

// Tombstones older than `days` at `now` dropped.
void DropExpiredTombstones(Tombstones& tombstones, std::int32_t days, PvTime now);
