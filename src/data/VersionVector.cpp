/*
 * Holds per-PC change counts as a list sorted by PC, read from and written as comma-separated
 * "pc:count" text. Parse builds the list by joining one-entry vectors, so duplicates and order are
 * settled there. CountOf and Raise search the list, and Join and Compare walk it, all relying on
 * that ascending order. Parse and Raise never store a zero count.
 */
#include "data/VersionVector.h"

#include <algorithm>

namespace {

bool IsPcChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

}  // namespace

bool CVersionVector::Parse(std::string_view text, CVersionVector* out) {
    out->m_counts.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        const std::size_t colon = item.find(':');
        // Rejects an empty PC, a missing colon, an empty count and a count of more than nine
        // digits. With at most nine digits, the accumulation below cannot overflow.
        if (colon == 0 || colon == std::string_view::npos || colon + 1 == item.size() || item.size() - colon > 10) {
            out->m_counts.clear();
            return false;
        }
        const std::string_view pc = item.substr(0, colon);
        std::uint64_t count = 0;
        for (char c : item.substr(colon + 1)) {
            if (c < '0' || c > '9') {
                out->m_counts.clear();
                return false;
            }
            count = count * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (!std::all_of(pc.begin(), pc.end(), IsPcChar) || count > 0xFFFFFFFFull) {
            out->m_counts.clear();
            return false;
        }
        // A zero count is dropped, so "a:0" parses to the same empty vector as "". Joining settles
        // order and duplicates: "b:2,a:3,b:5" becomes a:3,b:5.
        if (count != 0) {
            // Kept in order; a PC given twice keeps its larger count.
            CVersionVector one;
            one.m_counts.emplace_back(std::string(pc), static_cast<std::uint32_t>(count));
            out->Join(one);
        }
        start = end + 1;
    }
    return true;
}

CVersionVector CVersionVector::Of(std::string_view text) {
    CVersionVector vector;
    // A parse failure is ignored here, so unreadable text yields the empty vector.
    Parse(text, &vector);
    return vector;
}

std::string CVersionVector::Text() const {
    std::string text;
    for (const auto& [pc, count] : m_counts) {
        if (!text.empty()) text += ',';
        text += pc;
        text += ':';
        text += std::to_string(count);
    }
    return text;
}

std::uint32_t CVersionVector::CountOf(std::string_view pc) const {
    // A binary search, which works only because m_counts stays ascending. A PC that is not present
    // counts as 0.
    const auto it = std::lower_bound(m_counts.begin(), m_counts.end(), pc,
                                     [](const auto& entry, std::string_view key) { return entry.first < key; });
    return it != m_counts.end() && it->first == pc ? it->second : 0;
}

std::uint64_t CVersionVector::Total() const {
    std::uint64_t total = 0;
    // Summed in 64 bits, so counts near the 32-bit limit do not wrap.
    for (const auto& entry : m_counts) total += entry.second;
    return total;
}

std::vector<std::string> CVersionVector::AheadOf(const CVersionVector& other) const {
    std::vector<std::string> ahead;
    // Only PCs in this vector are checked, so a PC present only in `other` is never reported.
    for (const auto& [pc, count] : m_counts)
        if (count > other.CountOf(pc)) ahead.push_back(pc);
    return ahead;
}

void CVersionVector::Raise(std::string_view pc) {
    const auto it = std::lower_bound(m_counts.begin(), m_counts.end(), pc,
                                     [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (it != m_counts.end() && it->first == pc) {
        // Saturates at the largest 32-bit count instead of wrapping to 0.
        if (it->second != 0xFFFFFFFFu) ++it->second;
        return;
    }
    // A new PC goes in at its sorted place with count 1.
    m_counts.emplace(it, std::string(pc), 1u);
}

void CVersionVector::Join(const CVersionVector& other) {
    std::vector<std::pair<std::string, std::uint32_t>> joined;
    joined.reserve(m_counts.size() + other.m_counts.size());
    auto a = m_counts.begin();
    auto b = other.m_counts.begin();
    // Merges the two sorted lists in one pass. A PC on both sides keeps the larger count, so the
    // result stays sorted and has no duplicates.
    while (a != m_counts.end() || b != other.m_counts.end()) {
        if (b == other.m_counts.end() || (a != m_counts.end() && a->first < b->first)) {
            joined.push_back(*a++);
        } else if (a == m_counts.end() || b->first < a->first) {
            joined.push_back(*b++);
        } else {
            joined.emplace_back(a->first, std::max(a->second, b->second));
            ++a;
            ++b;
        }
    }
    m_counts = std::move(joined);
}

CVersionVector::Order CVersionVector::Compare(const CVersionVector& other) const {
    bool ahead = false, behind = false;
    auto a = m_counts.begin();
    auto b = other.m_counts.begin();
    // A PC on one side only counts as 0 on the other, which puts that side ahead. For example,
    // {a:2,b:1} against {a:1,c:1}: a and b set ahead, c sets behind, so the result is Concurrent.
    while (a != m_counts.end() || b != other.m_counts.end()) {
        if (b == other.m_counts.end() || (a != m_counts.end() && a->first < b->first)) {
            ahead = true;
            ++a;
        } else if (a == m_counts.end() || b->first < a->first) {
            behind = true;
            ++b;
        } else {
            ahead = ahead || a->second > b->second;
            behind = behind || a->second < b->second;
            ++a;
            ++b;
        }
    }
    if (ahead && behind) return Order::Concurrent;
    if (ahead) return Order::Newer;
    if (behind) return Order::Older;
    return Order::Equal;
}

CVersionVector::Order CompareVersions(std::string_view a, std::string_view b) {
    // Identical text is Equal without parsing, even text that would not parse.
    if (a == b) return CVersionVector::Order::Equal;
    return CVersionVector::Of(a).Compare(CVersionVector::Of(b));
}

std::string JoinedVersions(std::string_view a, std::string_view b) {
    // Identical text is returned exactly as given. Otherwise the result is in ascending PC order.
    if (a == b) return std::string(a);
    CVersionVector joined = CVersionVector::Of(a);
    joined.Join(CVersionVector::Of(b));
    return joined.Text();
}
