#include "controller/TickMatcher.h"

#include "data/CodePage.h"
#include "data/Trace.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_map>

MatchCondition MatchCondition::Of(const CObjData& note) {
    MatchCondition c;
    c.processFlag = note.PRECESSEFLAG;
    c.titleFlag = note.TITLEFLAG;
    c.full = note.FULL;
    c.childFlag = note.EXTENTFLAG;
    c.childFull = note.EXFULLFLAG;
    c.childId = note.EXCTLID;
    c.exeName = note.EXENAME;
    c.title = note.TITLE;
    c.part = note.PART;
    c.childClass = note.EXCLASS;
    c.childText = note.EXTEXT;
    c.childPart = note.EXPART;
    return c;
}

namespace {

// MatchCondition::Of(note) == c, without copying the note's texts.
bool Holds(const MatchCondition& c, const CObjData& note) {
    return c.processFlag == note.PRECESSEFLAG && c.titleFlag == note.TITLEFLAG && c.full == note.FULL &&
           c.childFlag == note.EXTENTFLAG && c.childFull == note.EXFULLFLAG && c.childId == note.EXCTLID &&
           c.exeName == note.EXENAME && c.title == note.TITLE && c.part == note.PART && c.childClass == note.EXCLASS &&
           c.childText == note.EXTEXT && c.childPart == note.EXPART;
}

// The last window of the list whose process passes, by the names a
// record's EXENAME can equal: the process name and its code-page form.
class CLastOfProcess {
public:
    explicit CLastOfProcess(const std::vector<CWinInf>& windows) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const CWinInf& w = windows[i];
            m_last[w.exeName] = i;
            if (!IsAsciiText(w.exeName)) m_last[w.exeNameForm.Of(w.exeName)] = i;
        }
    }
    const CWinInf* Find(const std::vector<CWinInf>& windows, const std::string& exeName) const {
        const auto it = m_last.find(exeName);
        return it == m_last.end() ? nullptr : &windows[it->second];
    }

private:
    std::unordered_map<std::string_view, std::size_t> m_last;
};

}  // namespace

bool CTickMatcher::NotesChanged(const CRecordList& notes, std::vector<bool>* sameCondition) const {
    const std::size_t n = notes.Size();
    sameCondition->assign(n, true);
    if (m_ids.size() == n) {
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i) same = m_ids[i] == notes.IdAt(i) && Holds(m_conditions[i], notes[i]);
        if (same) return false;
    }
    std::unordered_map<std::uint64_t, std::size_t> before;
    before.reserve(m_ids.size());
    for (std::size_t i = 0; i < m_ids.size(); ++i) before.emplace(m_ids[i], i);
    for (std::size_t i = 0; i < n; ++i) {
        const auto it = before.find(notes.IdAt(i));
        (*sameCondition)[i] = it != before.end() && Holds(m_conditions[it->second], notes[i]);
    }
    return true;
}

std::vector<std::size_t> CTickMatcher::Run(CRecordList& notes, std::vector<CWinInf>& windows) {
    const std::vector<bool> changed = m_windows.Compare(windows);
    const bool full = m_ticksToFull <= 0;
    m_ticksToFull = full ? m_fullEvery - 1 : m_ticksToFull - 1;

    std::vector<bool> sameCondition;
    if (NotesChanged(notes, &sameCondition)) {
        const std::size_t count = notes.Size();
        m_ids.resize(count);
        m_conditions.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_ids[i] = notes.IdAt(i);
            m_conditions[i] = MatchCondition::Of(notes[i]);
        }
        m_index.Build(notes.Items());
    }

    // Which detached note goes to which window: the first of the list that
    // matches it. A settled note matched none of the windows that are still
    // the same, so only the new ones are tested against it.
    const std::size_t n = notes.Size();
    std::vector<char> detached(n), settled(n), failed(n);
    std::vector<std::ptrdiff_t> target(n, -1);
    std::size_t unsettled = 0;
    for (std::size_t i = 0; i < n; ++i) {
        detached[i] = notes[i].m_bAttached == 0;
        // A child window's text changes without its window's handle,
        // process or title: a note with a child condition is tested against
        // every window whose process and title it passes, as each tick did.
        settled[i] = detached[i] && !full && sameCondition[i] && notes[i].EXTENTFLAG != 1 &&
                     m_settled.count(notes.IdAt(i)) != 0;
        if (detached[i] && !settled[i]) ++unsettled;
    }
    std::vector<std::size_t> candidates;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        if (!changed[w] && unsettled == 0) continue;
        // Only notes whose process and title the window passes are tested.
        m_index.Candidates(windows[w], &candidates);
        for (std::size_t i : candidates) {
            if (!detached[i] || target[i] >= 0 || failed[i] || (!changed[w] && settled[i])) continue;
            try {
                if (!notes[i].IsMatchWindow(windows[w])) continue;
                target[i] = static_cast<std::ptrdiff_t>(w);
            } catch (const std::exception& e) {
                Trace("CTickMatcher::Run() note %d: %s\n", static_cast<int>(i), e.what());
                failed[i] = 1;
            }
            if (!settled[i]) --unsettled;
        }
    }

    // The test stores the path of each window whose process passes; over
    // the whole list the last such window's path is what a note that
    // matched none keeps.
    bool anyPath = false;
    for (std::size_t i = 0; i < n && !anyPath; ++i)
        anyPath = detached[i] && target[i] < 0 && !failed[i] && notes[i].PRECESSEFLAG == 1;
    if (anyPath) {
        const CLastOfProcess last(windows);
        for (std::size_t i = 0; i < n; ++i) {
            CTackletData& note = notes[i];
            if (!detached[i] || target[i] >= 0 || failed[i] || note.PRECESSEFLAG != 1) continue;
            const CWinInf* w = last.Find(windows, note.EXENAME);
            if (w != nullptr && note.EXEPATH != w->exePath) note.EXEPATH = w->exePath;
        }
    }

    // The attached notes look for their target among the windows with its
    // handle.
    std::unordered_map<PvHandle, std::vector<std::size_t>> byHandle;
    if (std::find(detached.begin(), detached.end(), 0) != detached.end()) {
        byHandle.reserve(windows.size());
        for (std::size_t w = 0; w < windows.size(); ++w) byHandle[windows[w].hWnd].push_back(w);
    }

    // Attach and detach in the order of the notes.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < n && i < notes.Size(); ++i) {
        CTackletData& note = notes[i];
        try {
            if (note.m_bAttached != 0) {
                bool stays = false;
                const auto it = byHandle.find(note.hTargetWnd);
                if (it != byHandle.end()) {
                    for (std::size_t w : it->second) {
                        if (note.IsMatchWindow(windows[w])) {
                            stays = true;
                            break;
                        }
                    }
                }
                if (!stays) note.Detach();
            } else if (target[i] >= 0) {
                note.StartTacklet(windows[static_cast<std::size_t>(target[i])].hWnd);
                if (note.m_pWin) shown.push_back(i);
            }
        } catch (const std::exception& e) {
            Trace("CTickMatcher::Run() note %d: %s\n", static_cast<int>(i), e.what());
            failed[i] = 1;
        }
    }

    m_settled.clear();
    for (std::size_t i = 0; i < n && i < notes.Size(); ++i) {
        if (detached[i] && !failed[i] && target[i] < 0 && notes[i].m_bAttached == 0) m_settled.insert(notes.IdAt(i));
    }
    return shown;
}
