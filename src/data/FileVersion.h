// The version of a file last read or written, kept as its byte count and
// hash (a copy of megabytes costs more than summing them up): a file whose
// bytes are that version needs no merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/NoteIdentity.h"

class CFileVersion {
public:
    void Remember(std::string_view bytes) {
        m_size = bytes.size();
        m_hash = BytesHash(bytes);
        m_known = true;
    }
    // Whether `bytes` are the version remembered.
    bool Is(std::string_view bytes) const {
        return m_known && bytes.size() == m_size && BytesHash(bytes) == m_hash;
    }

private:
    std::size_t m_size = 0;
    std::uint64_t m_hash = 0;
    bool m_known = false;
};
