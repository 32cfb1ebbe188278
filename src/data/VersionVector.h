// What a version of a shared record descends from: for each PC that
// changed it, how many changes that PC made ("<pc>:<count>,..." in the
// files, PCs in ascending order). A PC raises its own count by one when it
// changes the record; two versions are then ordered by their counts alone,
// whatever PC last wrote the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The PC this program runs on: a lasting identity taken from the system
// (never from a shared folder) and a name a person recognises.
struct CPcIdentity {
    std::string id;    // hexadecimal digits
    std::string name;  // the computer's name ("" when not known)
};

class CVersionVector {
public:
    enum class Order {
        Equal,       // the same counts
        Older,       // every count <= the other's, one <
        Newer,       // every count >= the other's, one >
        Concurrent,  // each has a count above the other's: changed on both sides
    };

    // "" gives the empty vector; text that is no vector gives false (and the empty one).
    static bool Parse(std::string_view text, CVersionVector* out);
    static CVersionVector Of(std::string_view text);
    std::string Text() const;

    bool Empty() const { return m_counts.empty(); }
    std::uint32_t CountOf(std::string_view pc) const;
    std::uint64_t Total() const;
    // The PCs whose count here is above the other's.
    std::vector<std::string> AheadOf(const CVersionVector& other) const;

    void Raise(std::string_view pc);
    // Every count the larger of the two.
    void Join(const CVersionVector& other);
    // This version against `other`.
    Order Compare(const CVersionVector& other) const;

    bool operator==(const CVersionVector&) const = default;

private:
    std::vector<std::pair<std::string, std::uint32_t>> m_counts;  // by PC, ascending
};

// Compares two vectors given as text.
CVersionVector::Order CompareVersions(std::string_view a, std::string_view b);
// The join of two vectors given as text, as text.
std::string JoinedVersions(std::string_view a, std::string_view b);
