// The matching of one tick: every detached note attaches to the first
// window of the list that matches it, every attached note stays while its
// target is in the list and still matches and is detached otherwise — what
// each note's MatchWindows over the whole list gives, EXEPATH included —
// while testing only what changed since the tick before: windows that are
// new or changed (handle, process, title) against the detached notes, and
// notes that are new, newly detached, whose condition changed or that have
// a child condition against every window. No window code here.
#pragma once

#include "controller/NoteIndex.h"
#include "controller/WindowChanges.h"
#include "data/ObjData.h"
#include "data/RecordList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The parts of a note's condition that decide which windows match it.
struct MatchCondition {
    std::int32_t processFlag = 0, titleFlag = 0, full = 0, childFlag = 0, childFull = 0, childId = 0;
    std::string exeName, title, part, childClass, childText, childPart;

    static MatchCondition Of(const CObjData& note);
    bool operator==(const MatchCondition& other) const = default;
};

class CTickMatcher {
public:
    // Every `fullEvery` ticks every detached note is tested against every
    // window again: a net for whatever the window's handle, process and
    // title do not show.
    explicit CTickMatcher(int fullEvery = 10) : m_fullEvery(fullEvery < 1 ? 1 : fullEvery) {}

    // Attaches and detaches `notes` on `windows` in the order of the notes;
    // returns the positions of the notes that got a note window. A note
    // whose test or start throws is traced and left as it is; the others go
    // on.
    std::vector<std::size_t> Run(CRecordList& notes, std::vector<CWinInf>& windows);

private:
    // Whether the notes' identities or conditions differ from the last Run's;
    // `sameCondition` tells it per note.
    bool NotesChanged(const CRecordList& notes, std::vector<bool>* sameCondition) const;

    CWindowChanges m_windows;
    CNoteIndex m_index;  // of the notes as they were at the last Run
    int m_fullEvery;
    int m_ticksToFull = 0;
    // The notes of the last Run, by position, with their conditions.
    std::vector<std::uint64_t> m_ids;
    std::vector<MatchCondition> m_conditions;
    // Notes detached through the whole last Run that matched none of its
    // windows: while their condition stays, only new windows can match them.
    std::unordered_set<std::uint64_t> m_settled;
};
