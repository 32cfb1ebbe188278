// Every one of many patterns that occurs in a text, found in one pass over
// the text (an Aho-Corasick automaton over bytes). No window code here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CPartAutomaton {
public:
    // Replaces the patterns; each is known by its position in `patterns`.
    // An empty pattern is never reported.
    void Build(const std::vector<std::string>& patterns);

    // Appends to `found` the number of each pattern that occurs in `text`
    // byte for byte, once per occurrence.
    void FindIn(std::string_view text, std::vector<std::size_t>* found) const;

    bool Empty() const { return m_nodes.size() <= 1; }

private:
    struct Node {
        std::vector<std::pair<unsigned char, int>> next;  // sorted by byte
        int fail = 0;       // the longest proper suffix that is a prefix of a pattern
        int pattern = -1;   // the pattern ending here
        int nextOutput = -1;  // the next node along the fail links where a pattern ends
    };
    int Child(int node, unsigned char byte) const;

    std::vector<Node> m_nodes;
};
