/*
 * Build puts each note into the any-process group or the group for its process name, and fills
 * that group's whole-title table and fragment slots. Candidates then gathers positions from the
 * any-process group and from the groups for the window's process name and its code-page form, and
 * sorts and dedups them, since one note can be reached more than once.
 */
#include "controller/NoteIndex.h"

#include "data/CodePage.h"

#include <algorithm>

void CNoteIndex::Group::Add(const CObjData& note, std::size_t position) {
    // A note with no title condition, or with a fragment condition whose fragment is empty, fits
    // any title. FULL==1 files the note under its whole title. Otherwise each distinct fragment
    // gets one slot in parts, and every note with that fragment is listed under that slot.
    if (note.TITLEFLAG != 1 || (note.FULL != 1 && note.PART.empty())) {
        anyTitle.push_back(position);
    } else if (note.FULL == 1) {
        titles[note.TITLE].push_back(position);
    } else {
        const auto [it, added] = partIds.try_emplace(note.PART, parts.size());
        if (added) {
            parts.push_back(note.PART);
            partNotes.emplace_back();
        }
        partNotes[it->second].push_back(position);
    }
}

void CNoteIndex::Group::Collect(const CWinInf& window, std::vector<std::size_t>* out) const {
    out->insert(out->end(), anyTitle.begin(), anyTitle.end());
    const bool ascii = IsAsciiText(window.title);
    if (!titles.empty()) {
        auto it = titles.find(window.title);
        if (it != titles.end()) out->insert(out->end(), it->second.begin(), it->second.end());
        if (!ascii) {
            it = titles.find(window.titleForm.Of(window.title));
            if (it != titles.end()) out->insert(out->end(), it->second.begin(), it->second.end());
        }
    }
    if (!automaton.Empty()) {
        std::vector<std::size_t> found;
        automaton.FindIn(window.title, &found);
        if (!ascii) automaton.FindIn(window.titleForm.Of(window.title), &found);
        // The shown title and its code-page form can hit the same fragment, so slots are
        // deduplicated before they are expanded into note positions.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (std::size_t p : found) out->insert(out->end(), partNotes[p].begin(), partNotes[p].end());
    }
}

void CNoteIndex::Build(const std::vector<CTackletData>& notes) {
    m_anyProcess = Group{};
    m_byProcess.clear();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const CTackletData& note = notes[i];
        (note.PRECESSEFLAG == 1 ? m_byProcess[note.EXENAME] : m_anyProcess).Add(note, i);
    }
    // The automata are built only after every note is added, because Add only appends fragments to
    // parts.
    m_anyProcess.automaton.Build(m_anyProcess.parts);
    for (auto& [name, group] : m_byProcess) group.automaton.Build(group.parts);
}

void CNoteIndex::Candidates(const CWinInf& window, std::vector<std::size_t>* out) const {
    out->clear();
    m_anyProcess.Collect(window, out);
    auto it = m_byProcess.find(window.exeName);
    if (it != m_byProcess.end()) it->second.Collect(window, out);
    if (!IsAsciiText(window.exeName)) {
        const std::string& form = window.exeNameForm.Of(window.exeName);
        if (form != window.exeName) {
            it = m_byProcess.find(form);
            if (it != m_byProcess.end()) it->second.Collect(window, out);
        }
    }
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
}
