// The leader line under display scaling: its handles are round dots whose
// centre is where the line ends, at every scaling, and a note that follows
// its target onto a monitor of another scaling takes the new scale with its
// line. Wine has one DPI for every monitor, so the monitor change is
// produced here as Windows produces it: a window that moved onto the
// "second monitor" (right of kMonitorEdge) gets WM_DPICHANGED from inside
// the move.
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>

#include "NoteTestNote.h"
#include "NoteTestSupport.h"
#include "notewin/ArrowWin.h"
#include "notewin/PointWin.h"
#include "notewin/TackletWin.h"
#include "platform/WindowPlace.h"

namespace {

COLORREF ScreenPixel(int x, int y) {
    const HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return c;
}

// The round dot a handle shows (its window region) in screen coordinates;
// the whole window when it has no region.
RECT DotOnScreen(HWND handle) {
    const RECT window = WindowRect(handle);
    RECT box{0, 0, window.right - window.left, window.bottom - window.top};
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(handle, rgn) != ERROR) ::GetRgnBox(rgn, &box);
    ::DeleteObject(rgn);
    ::OffsetRect(&box, window.left, window.top);
    return box;
}

// The point the line is drawn to: the middle of the handle's window.
POINT LineEnd(HWND handle) {
    const RECT r = WindowRect(handle);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Checks that the dot of `handle` is a `side`-pixel dot filling the handle's
// window, so that its centre is the line's end, and that it is drawn there.
void ExpectDotMeetsLine(HWND handle, int side, const char* which, UINT dpi) {
    const RECT window = WindowRect(handle);
    const RECT dot = DotOnScreen(handle);
    EXPECT_EQ(window.right - window.left, side) << which << " at " << dpi;
    EXPECT_EQ(dot.right - dot.left, side) << which << " at " << dpi;
    EXPECT_EQ(dot.bottom - dot.top, side) << which << " at " << dpi;
    const POINT end = LineEnd(handle);
    EXPECT_EQ((dot.left + dot.right) / 2, end.x) << which << " at " << dpi;
    EXPECT_EQ((dot.top + dot.bottom) / 2, end.y) << which << " at " << dpi;
    if (::IsWindowVisible(handle)) {
        EXPECT_EQ(ScreenPixel(end.x, end.y), CPointWin::kColor) << which << " at " << dpi;
    }
}

class LeaderLineDpiTest : public ::testing::Test {
protected:
    // A note at (200, 180) with a line from the note to the target.
    CArrowWin* Start(CTackletWin* n) {
        n->SetTarget(false, target.Handle());
        n->MoveWindow(200, 180, 160, 90);
        const RECT note = ClientOnScreen(n->GetHwnd());
        const RECT t = ClientOnScreen(target.Get());
        CArrowData a;
        a.ARWFLAG = 1;
        a.ARWSATRTX = 60;
        a.ARWSTARTY = 30;
        a.ARWENDX = 450 - t.left;
        a.ARWENDY = 400 - t.top;
        (void)note;
        n->SetArrow(a, 1);
        n->CompleteStart();
        return n->LeaderLine();
    }

    CTargetWindow target{100, 100, 500, 400};
};

TEST_F(LeaderLineDpiTest, HandlesAreDotsCentredWhereTheLineEndsAtEveryScaling) {
    const struct {
        UINT dpi;
        int side;  // of a handle
    } cases[] = {{96, 15}, {120, 19}, {144, 23}, {192, 30}};
    for (const auto& c : cases) {
        CNotePtr n = MakeNote(target.Get());
        ASSERT_NE(n, nullptr);
        CArrowWin* line = Start(n.get());
        ASSERT_NE(line, nullptr) << c.dpi;
        line->ToggleHandles();  // shown, so that their pixels can be read
        const RECT suggested{0, 0, 10, 10};  // the line places itself around its handles
        ::SendMessageW(line->GetHwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump(100);
        ExpectDotMeetsLine(line->StartHandle(), c.side, "start", c.dpi);
        ExpectDotMeetsLine(line->EndHandle(), c.side, "end", c.dpi);
        // The ends stay where the block puts them.
        const RECT note = ClientOnScreen(n->GetHwnd());
        EXPECT_EQ(WindowRect(line->StartHandle()).left, note.left + 60) << c.dpi;
        EXPECT_EQ(WindowRect(line->StartHandle()).top, note.top + 30) << c.dpi;
    }
}

// Sends WM_DPICHANGED (192 DPI) to a window of this thread once it has moved
// right of kMonitorEdge, from inside the move, with the suggestion Windows
// makes: the same top-left corner, the size scaled.
class CSecondMonitor {
public:
    static constexpr int kMonitorEdge = 700;
    static constexpr UINT kDpi = 192;

    CSecondMonitor() {
        s_self = this;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CSecondMonitor() {
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        s_self = nullptr;
    }
    void Watch(HWND hwnd) { m_watched.insert(hwnd); }
    bool Sent(HWND hwnd) const { return m_sent.count(hwnd) != 0; }
    bool Hooked() const { return m_hook != nullptr; }
    RECT SuggestedFor(HWND hwnd) const { return hwnd == m_lastWindow ? m_lastSuggested : RECT{}; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_self && m->message == WM_WINDOWPOSCHANGED) s_self->Moved(m->hwnd);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Moved(HWND hwnd) {
        if (!m_watched.count(hwnd) || m_sent.count(hwnd)) return;
        const RECT r = WindowRect(hwnd);
        if ((r.left + r.right) / 2 < kMonitorEdge) return;
        m_sent.insert(hwnd);
        const RECT suggested{r.left, r.top, r.left + (r.right - r.left) * 2, r.top + (r.bottom - r.top) * 2};
        m_lastWindow = hwnd;
        m_lastSuggested = suggested;
        ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));
    }

    static inline CSecondMonitor* s_self = nullptr;
    HHOOK m_hook = nullptr;
    std::set<HWND> m_watched;
    std::set<HWND> m_sent;
    HWND m_lastWindow = nullptr;
    RECT m_lastSuggested{};
};

TEST_F(LeaderLineDpiTest, NoteFollowingItsTargetOntoAMonitorOfAnotherScalingTakesItWithItsLine) {
    CNotePtr n = MakeNote(target.Get());
    ASSERT_NE(n, nullptr);
    CArrowWin* line = Start(n.get());
    ASSERT_NE(line, nullptr);
    line->ToggleHandles();
    const HWND note = n->GetHwnd();
    const RECT before = WindowRect(note);
    const CArrowData block = n->GetArrow();

    CSecondMonitor monitor;
    ASSERT_TRUE(monitor.Hooked());
    for (HWND h : {note, line->GetHwnd(), line->StartHandle(), line->EndHandle()}) monitor.Watch(h);
    // The target goes 600 pixels to the right: everything crosses the edge.
    const RECT t = WindowRect(target.Get());
    ::MoveWindow(target.Get(), t.left + 600, t.top, t.right - t.left, t.bottom - t.top, TRUE);
    n->FollowTargetTo(PvRect{t.left + 600, t.top, t.right + 600, t.bottom});
    Pump(100);

    EXPECT_TRUE(monitor.Sent(note));
    EXPECT_EQ(n->Dpi(), CSecondMonitor::kDpi);
    // The note keeps the place following gave it and takes the suggested size.
    const RECT after = WindowRect(note);
    EXPECT_EQ(after.left, before.left + 600);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 2 * (before.right - before.left));
    EXPECT_EQ(after.bottom - after.top, 2 * (before.bottom - before.top));
    const PvRect kept = n->GetRectWin();
    EXPECT_EQ(kept.left, after.left);
    EXPECT_EQ(kept.right, after.right);

    // The line took the new scale too, its ends where the block says and its
    // dots where it ends.
    ASSERT_EQ(n->LeaderLine(), line);
    EXPECT_TRUE(monitor.Sent(line->GetHwnd()));
    ExpectDotMeetsLine(line->StartHandle(), 30, "start", CSecondMonitor::kDpi);
    ExpectDotMeetsLine(line->EndHandle(), 30, "end", CSecondMonitor::kDpi);
    const RECT client = ClientOnScreen(note);
    const RECT targetClient = ClientOnScreen(target.Get());
    EXPECT_EQ(WindowRect(line->StartHandle()).left, client.left + block.ARWSATRTX);
    EXPECT_EQ(WindowRect(line->StartHandle()).top, client.top + block.ARWSTARTY);
    EXPECT_EQ(WindowRect(line->EndHandle()).left, targetClient.left + block.ARWENDX);
    EXPECT_EQ(WindowRect(line->EndHandle()).top, targetClient.top + block.ARWENDY);
    EXPECT_EQ(n->GetArrow(), block);
    const RECT s = WindowRect(line->StartHandle());
    const RECT e = WindowRect(line->EndHandle());
    const RECT lineWindow = WindowRect(line->GetHwnd());
    EXPECT_EQ(lineWindow.left, std::min(s.left, e.left) - 20);
    EXPECT_EQ(lineWindow.top, std::min(s.top, e.top) - 20);
    EXPECT_EQ(lineWindow.right, std::max(s.right, e.right) + 20);
    EXPECT_EQ(lineWindow.bottom, std::max(s.bottom, e.bottom) + 20);

    // Following on within that monitor moves the note by as much, at its new size.
    const RECT t2 = WindowRect(target.Get());
    ::MoveWindow(target.Get(), t2.left + 10, t2.top + 10, t2.right - t2.left, t2.bottom - t2.top, TRUE);
    n->FollowTargetTo(PvRect{t2.left + 10, t2.top + 10, t2.right + 10, t2.bottom + 10});
    Pump(50);
    const RECT later = WindowRect(note);
    EXPECT_EQ(later.left, after.left + 10);
    EXPECT_EQ(later.top, after.top + 10);
    EXPECT_EQ(later.right - later.left, after.right - after.left);
    ExpectDotMeetsLine(line->StartHandle(), 30, "start, later", CSecondMonitor::kDpi);
    EXPECT_EQ(WindowRect(line->StartHandle()).left, ClientOnScreen(note).left + block.ARWSATRTX);
}

}  // namespace
