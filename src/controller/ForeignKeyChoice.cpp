/*
 * Offers the local drive whose key fits the most unread notes, never the data file's own drive or
 * a declined one. When no such drive fits any, it tells the user once about the unread notes, and
 * stays silent if a declined drive fits some.
 */
#include "controller/ForeignKeyChoice.h"

#include <algorithm>

bool CForeignKeyChoice::WasDeclined(std::uint32_t serial) const {
    return std::find(m_declined.begin(), m_declined.end(), serial) != m_declined.end();
}

CForeignKeyChoice::Step CForeignKeyChoice::Next(std::size_t unread, const std::vector<DriveSerial>& drives,
                                                std::uint32_t ownKey,
                                                const std::function<std::size_t(std::uint32_t)>& fitting) {
    if (unread == 0) return {};
    Step ask{Step::kAsk, 0, {}};
    bool declined = false;  // a drive the user did not want fits
    for (const DriveSerial& d : drives) {
        if (d.serial == ownKey) continue;
        const std::size_t n = fitting(d.serial);
        // A declined drive is never offered again, but a fit with it counts as the user already
        // knowing about the notes. Drives that tie keep the first one found.
        if (WasDeclined(d.serial)) {
            declined = declined || n != 0;
        } else if (n > ask.count) {
            ask.count = n;
            ask.drive = d;
        }
    }
    if (ask.count != 0) return ask;
    // The user knows of them already when a question was answered No.
    if (m_told || declined) return {};
    m_told = true;
    return {Step::kTellUnread, unread, {}};
}
