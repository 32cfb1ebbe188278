// The notes' process and title conditions, indexed so that the notes a
// window may match are found without walking every note: by process name,
// then whole titles by hash, then title fragments in one pass over the
// title. Texts are looked up as the match test compares them: as shown and,
// for a text that is not plain ASCII, by its code-page form too. No window
// code here.
#pragma once

#include "controller/PartAutomaton.h"
#include "data/TackletData.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CNoteIndex {
public:
    // Indexes the notes by their positions in `notes`.
    void Build(const std::vector<CTackletData>& notes);

    // The positions of the notes whose process and title conditions
    // `window` passes, ascending, each once. The child condition is left to
    // the match test.
    void Candidates(const CWinInf& window, std::vector<std::size_t>* out) const;

private:
    // The notes of one process name, or of any process.
    struct Group {
        std::vector<std::size_t> anyTitle;
        std::unordered_map<std::string, std::vector<std::size_t>> titles;
        std::vector<std::string> parts;                 // each fragment once
        std::unordered_map<std::string, std::size_t> partIds;  // its place in parts
        std::vector<std::vector<std::size_t>> partNotes;  // the notes of each
        CPartAutomaton automaton;

        void Add(const CObjData& note, std::size_t position);
        void Collect(const CWinInf& window, std::vector<std::size_t>* out) const;
    };

    Group m_anyProcess;
    std::unordered_map<std::string, Group> m_byProcess;
};
