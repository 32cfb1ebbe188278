// Which entries of a window list are new since the list before: a window
// is the same while its handle, process (name and path) and title are.
// No window code here.
#pragma once

#include "data/WinInf.h"

#include <string>
#include <unordered_map>
#include <vector>

class CWindowChanges {
public:
    // For each entry of `windows`, whether no entry of the list given last
    // time had its handle, process and title; then remembers `windows` for
    // the next call. The first call finds every entry new.
    std::vector<bool> Compare(const std::vector<CWinInf>& windows);

private:
    struct Seen {
        std::string exeName;
        std::string exePath;
        std::string title;
    };
    std::unordered_map<PvHandle, Seen> m_last;
};
