// Notes scrambled with another drive's key: which local drive to offer for
// reading them, and whether to tell the user once that they stay unread.
// It remembers the drives the user declined, that the user was told, and
// that the question is open. No window code here: the controller counts
// the notes, asks the question and shows the balloon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Platform.h"

class CForeignKeyChoice {
public:
    struct Step {
        enum Kind { kNothing, kTellUnread, kAsk };
        Kind kind = kNothing;
        std::size_t count = 0;  // notes kept unread (kTellUnread) or that the drive's key fits (kAsk)
        DriveSerial drive{};    // kAsk: the drive whose key fits the most of them
    };

    // What to do about `unread` notes kept with another drive's key, given
    // the local drives, the key of the data file's own drive (never offered)
    // and how many of the notes a key fits. Asks for the declined drives no
    // more; tells at most once, and not after a question was answered No.
    Step Next(std::size_t unread, const std::vector<DriveSerial>& drives, std::uint32_t ownKey,
              const std::function<std::size_t(std::uint32_t)>& fitting);
    // The user did not want the notes read with this drive's key.
    void Declined(std::uint32_t serial) { m_declined.push_back(serial); }
    // While the question is open, no second one is asked.
    bool Asking() const { return m_asking; }
    void SetAsking(bool asking) { m_asking = asking; }

private:
    bool WasDeclined(std::uint32_t serial) const;

    std::vector<std::uint32_t> m_declined;
    bool m_told = false;
    bool m_asking = false;
};
