/*
 * Builds a byte trie from the patterns, then links each node to its longest proper suffix that is
 * also a trie prefix, and scans a text once over those links. Build must run before FindIn, and
 * Child's binary search works only once Build has sorted the edges. Each node's nextOutput chains
 * to the next suffix where a pattern ends, so each text position reports every pattern ending
 * there.
 */
#include "controller/PartAutomaton.h"

#include <algorithm>

int CPartAutomaton::Child(int node, unsigned char byte) const {
    const auto& next = m_nodes[static_cast<std::size_t>(node)].next;
    // Binary search over edges sorted by byte; -1 when the node has no edge for this byte.
    const auto it = std::lower_bound(next.begin(), next.end(), byte,
                                     [](const std::pair<unsigned char, int>& p, unsigned char b) { return p.first < b; });
    return it != next.end() && it->first == byte ? it->second : -1;
}

void CPartAutomaton::Build(const std::vector<std::string>& patterns) {
    m_nodes.assign(1, Node{});
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        // Skipping empty patterns keeps the root pattern-free, so an empty pattern is never
        // reported.
        if (patterns[p].empty()) continue;
        int node = 0;
        for (const char c : patterns[p]) {
            const unsigned char byte = static_cast<unsigned char>(c);
            int child = -1;
            // A linear scan, because edges are appended unsorted until the sort below.
            for (const auto& [b, n] : m_nodes[static_cast<std::size_t>(node)].next) {
                if (b == byte) child = n;
            }
            if (child < 0) {
                child = static_cast<int>(m_nodes.size());
                m_nodes[static_cast<std::size_t>(node)].next.emplace_back(byte, child);
                m_nodes.emplace_back();
            }
            node = child;
        }
        // Equal patterns: the caller keeps one of each; the first is kept.
        if (m_nodes[static_cast<std::size_t>(node)].pattern < 0) m_nodes[static_cast<std::size_t>(node)].pattern = static_cast<int>(p);
    }
    for (Node& n : m_nodes) std::sort(n.next.begin(), n.next.end());
    // Fail links breadth first: a node's fail is found from its parent's.
    std::vector<int> queue;
    // Root children keep the default fail of 0, the root.
    for (const auto& [b, n] : m_nodes[0].next) queue.push_back(n);
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int node = queue[q];
        for (const auto& [byte, child] : m_nodes[static_cast<std::size_t>(node)].next) {
            int f = m_nodes[static_cast<std::size_t>(node)].fail;
            int to = Child(f, byte);
            while (to < 0 && f != 0) {
                f = m_nodes[static_cast<std::size_t>(f)].fail;
                to = Child(f, byte);
            }
            Node& c = m_nodes[static_cast<std::size_t>(child)];
            c.fail = to >= 0 ? to : 0;
            const Node& fail = m_nodes[static_cast<std::size_t>(c.fail)];
            // With patterns "she" and "he", the "she" node fails to "he", which ends a pattern, so
            // nextOutput points there and both are reported.
            c.nextOutput = fail.pattern >= 0 ? c.fail : fail.nextOutput;
            queue.push_back(child);
        }
    }
}

void CPartAutomaton::FindIn(std::string_view text, std::vector<std::size_t>* found) const {
    if (Empty()) return;
    int node = 0;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        int to = Child(node, byte);
        while (to < 0 && node != 0) {
            node = m_nodes[static_cast<std::size_t>(node)].fail;
            to = Child(node, byte);
        }
        // With no edge even at the root, the scan restarts at the root.
        node = to >= 0 ? to : 0;
        // Starts at the node itself when a pattern ends there, then follows the output chain.
        for (int out = m_nodes[static_cast<std::size_t>(node)].pattern >= 0 ? node : m_nodes[static_cast<std::size_t>(node)].nextOutput;
             out >= 0; out = m_nodes[static_cast<std::size_t>(out)].nextOutput) {
            found->push_back(static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(out)].pattern));
        }
    }
}
