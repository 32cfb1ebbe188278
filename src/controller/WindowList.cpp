#include "controller/WindowList.h"

#include "controller/ProcessInfo.h"
#include "data/MbString.h"
#include "platform/Monitors.h"
#include "platform/WindowText.h"

#include <exception>

namespace {
struct EnumContext {
    CWindowListBuilder* builder;
    std::vector<CWinInf>* list;
};

bool IsDisabled(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_DISABLED) != 0; }

}  // namespace

// A window of the own process (every note among them) is never a target,
// whatever its title and whatever the program's file is called (a renamed
// copy once stuck notes on its own panels), and is passed over without a
// message sent to it.
bool CWindowListBuilder::IsOwnWindow(HWND hWnd) const {
    if (m_ownProcess == 0) return false;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    return owner == m_ownProcess;
}

CWinInf MakeDesktopEntry() {
    CWinInf desktop;
    desktop.hWnd = ToHandle(::GetDesktopWindow());
    desktop.title = kDesktopName;
    desktop.exeName = kDesktopName;
    desktop.exePath = kDesktopName;
    return desktop;
}

namespace {
// The area of a window of style `style` (WS_MINIMIZE: what IsIconic reads)
// on `monitors` (the whole rectangles; what MonitorFromRect asks of each).
WindowArea AreaOf(HWND hWnd, LONG style, const std::vector<PvRect>& monitors) {
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    if (rect.top == rect.bottom || rect.left == rect.right) return WindowArea::Empty;
    // Windows parks a minimised window off every monitor, but a system set
    // to arrange minimised windows on the desktop (and Wine) leaves it in
    // view: a minimised window is never a place for a note.
    if (style & WS_MINIMIZE) return WindowArea::Minimised;
    for (const PvRect& m : monitors) {
        if (rect.left < m.right && m.left < rect.right && rect.top < m.bottom && m.top < rect.bottom)
            return WindowArea::Visible;
    }
    return WindowArea::OffScreen;
}
}  // namespace

WindowArea AreaOf(HWND hWnd) { return AreaOf(hWnd, ::GetWindowLongW(hWnd, GWL_STYLE), MonitorRects()); }

void CWindowListBuilder::Build(std::vector<CWinInf>& list, std::vector<CLeftOutWindow>* leftOut) {
    list.clear();
    list.push_back(MakeDesktopEntry());
    m_leftOut = leftOut;
    if (m_leftOut) m_leftOut->clear();
    EnumContext context{this, &list};
    // The monitors are asked once for the whole list.
    m_monitors = MonitorRects();
    if (m_cache) m_cache->BeginRound();
    ::EnumWindows(EnumProc, reinterpret_cast<LPARAM>(&context));
    m_leftOut = nullptr;
    if (m_cache) m_cache->Prune();
}

BOOL CALLBACK CWindowListBuilder::EnumProc(HWND hWnd, LPARAM param) {
    auto* context = reinterpret_cast<EnumContext*>(param);
    // Nothing may unwind through the system's enumeration: a window that
    // cannot be read is left out.
    try {
        context->builder->Consider(hWnd, *context->list);
    } catch (const std::exception&) {
    }
    return TRUE;
}

void CWindowListBuilder::Consider(HWND hWnd, std::vector<CWinInf>& list) {
    // The tests run in this order; the cheap ones first. Each window
    // costs the system a few calls, two hundred windows twice a second: its
    // process is asked once, and its style once for being shown (a
    // top-level window is visible when its own style says so), enabled and
    // minimised. A window that is gone has no process and no style.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == 0 || (m_ownProcess != 0 && pid == m_ownProcess)) return;
    const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
    if (!(style & WS_VISIBLE)) {
        ConsiderHidden(hWnd, pid);
        return;
    }
    std::string title = WindowText(hWnd);
    if (title.empty()) return;
    if (MbToUpper(title) == "PROGRAM MANAGER") return;
    CProcessNames names = m_cache ? m_cache->Lookup(pid) : QueryProcessNames(pid);
    if (names.baseName.empty()) return;
    std::string exeName = MbToUpper(names.baseName);
    if (style & WS_DISABLED) return LeaveOut(hWnd, std::move(title), std::move(exeName), WindowState::Disabled);
    switch (AreaOf(hWnd, style, m_monitors)) {
    case WindowArea::Empty: return;
    case WindowArea::Minimised: return LeaveOut(hWnd, std::move(title), std::move(exeName), WindowState::Minimised);
    case WindowArea::OffScreen: return LeaveOut(hWnd, std::move(title), std::move(exeName), WindowState::OffScreen);
    case WindowArea::Visible: break;
    }

    CWinInf entry;
    entry.hWnd = ToHandle(hWnd);
    entry.title = std::move(title);
    entry.exeName = std::move(exeName);
    entry.exePath = std::move(names.path);
    list.push_back(std::move(entry));
}

void CWindowListBuilder::ConsiderHidden(HWND hWnd, DWORD pid) {
    // Hidden windows are many (helper and message windows of every
    // program): only those of processes already known are kept, so that
    // hiding a window explains itself without opening more processes.
    CProcessNames names;
    if (!m_leftOut || !m_cache || !m_cache->Peek(pid, &names)) return;
    std::string exeName = MbToUpper(names.baseName);
    std::string title = WindowText(hWnd);
    if (title.empty()) return;
    LeaveOut(hWnd, std::move(title), std::move(exeName), WindowState::Hidden);
}

void CWindowListBuilder::LeaveOut(HWND hWnd, std::string title, std::string exeName, WindowState state) {
    if (m_leftOut) m_leftOut->push_back({ToHandle(hWnd), std::move(title), std::move(exeName), state});
}

bool CWindowListBuilder::IsPasteTarget(HWND hWnd) {
    if (!::IsWindow(hWnd) || !::IsWindowVisible(hWnd) || IsOwnWindow(hWnd)) return false;
    const std::string title = WindowText(hWnd);
    if (title == "Program Manager" || title.empty()) return false;
    CProcessNames names = ProcessNamesOfWindow(hWnd, m_cache);
    if (names.baseName.empty()) return false;
    if (IsDisabled(hWnd)) return false;
    return HasVisibleArea(hWnd);
}
