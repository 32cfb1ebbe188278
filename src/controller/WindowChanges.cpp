#include "controller/WindowChanges.h"

std::vector<bool> CWindowChanges::Compare(const std::vector<CWinInf>& windows) {
    std::vector<bool> changed(windows.size(), true);
    std::unordered_map<PvHandle, Seen> now;
    now.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const CWinInf& w = windows[i];
        const auto it = m_last.find(w.hWnd);
        changed[i] = it == m_last.end() || it->second.title != w.title || it->second.exeName != w.exeName ||
                     it->second.exePath != w.exePath;
        // Of two entries with one handle the first is kept: the other is
        // then new next time, which costs a test and nothing else.
        now.try_emplace(w.hWnd, Seen{w.exeName, w.exePath, w.title});
    }
    m_last = std::move(now);
    return changed;
}
