// Where the time of a note window goes, phase by phase, in one process:
// N desktop notes started the way a record starts them (create, values,
// placement, completion, first drawing) and ended the way a save ends them
// (state collected, window destroyed), against N bare layered popups with
// an edit child in the same run. Prints milliseconds per phase and per
// window; run it with wine: pv_notecost_bench [N]
#include "notewin/WindowSystem.h"
#include "data/TackletData.h"
#include "notewin/TackletWin.h"
#include "data/CodePage.h"
#include "platform/WinText.h"
#include "res/resource.h"
#include "BenchClock.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The body of note `i`: about 400 bytes of Japanese prose (in the files'
// code page), as users write on notes.
std::string Body(int i) {
    // Built once on first call; Body slices it through string_view without copying until the final
    // string.
    static const std::string prose =
        "来週の打ち合わせまでに資料をまとめておくこと。見積もりは二案用意して、先方の予算に合わせて選べるようにする。\r\n"
        "請求書の締め日は毎月二十日、支払いは翌月末。経理の山田さんに確認済み。\r\n"
        "買い物：牛乳、卵、食パン、洗剤、電池（単三を四本）。帰りに郵便局で荷物を受け取る。\r\n"
        "サーバーの証明書は三月十五日に期限が切れる。更新の手順は共有フォルダの手順書を参照。\r\n";
    // For i=7 the slice starts 21 bytes, seven characters, in; i%20 keeps every start within the
    // first 57 bytes.
    const std::size_t start = static_cast<std::size_t>(i % 20) * 3;  // whole characters: all take three bytes
    const std::string_view rest = std::string_view(prose).substr(start);
    // Cut to the prefix length TextFitCodePageBytes gives for a 400-byte budget; the floor and the
    // notes get the same body for the same i.
    return std::string(rest.substr(0, TextFitCodePageBytes(rest, 400)));
}

// Handles every queued message (paints included) until none is left.
void Drain() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Named running totals in first-seen order; repeating a name sums into it, so a phase timed in a
// loop ends as one total.
struct Phases {
    std::vector<std::pair<const char*, double>> ms;
    void Add(const char* name, double v) {
        // Names compare by text, not pointer, since equal literals need not share an address.
        for (auto& [n, t] : ms)
            if (std::string(n) == name) {
                t += v;
                return;
            }
        ms.emplace_back(name, v);
    }
    // Prints the sum of all phases and each phase divided by count, e.g. 600 ms over 300 windows
    // reads 2.00 ms per window.
    void Print(const char* title, int count) const {
        double total = 0;
        for (const auto& p : ms) total += p.second;
        std::printf("%s: %.0f ms (%.2f ms per window)\n", title, total, total / count);
        for (const auto& [n, t] : ms) std::printf("  %-28s %8.1f ms  %6.3f ms/window\n", n, t, t / count);
    }
};

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Placed like the notes; create and show are timed per window, first drawing once for all.
void Floor(int count) {
    WNDCLASSA popup{};
    popup.lpfnWndProc = PopupProc;
    popup.hInstance = ::GetModuleHandleA(nullptr);
    popup.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    popup.lpszClassName = "PvCostPopup";
    ::RegisterClassA(&popup);
    Phases start, end;
    std::vector<HWND> popups;
    for (int i = 0; i < count; ++i) {
        // Example i=40: x=20+1480%1100=400, y=20+2120%850=440.
        const int x = 20 + (i * 37) % 1100, y = 20 + (i * 53) % 850;
        double t = Now();
        HWND h = ::CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "PvCostPopup", "", WS_POPUP | WS_THICKFRAME, x, y,
                                   200, 80, nullptr, nullptr, popup.hInstance, nullptr);
        ::CreateWindowExW(WS_EX_TRANSPARENT, L"EDIT", WideOf(Body(i)).c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 183, 80,
                          h, nullptr, popup.hInstance, nullptr);
        start.Add("create popup + edit", Now() - t);
        t = Now();
        ::SetLayeredWindowAttributes(h, 0, 178, LWA_ALPHA);
        ::ShowWindow(h, SW_SHOWNOACTIVATE);
        start.Add("layered + show", Now() - t);
        popups.push_back(h);
    }
    double t = Now();
    // Drawing is deferred until the queue is drained, so it is timed once here for all windows
    // rather than per window.
    Drain();
    start.Add("first drawing", Now() - t);
    t = Now();
    for (HWND h : popups) ::DestroyWindow(h);
    end.Add("destroy", Now() - t);
    t = Now();
    // Messages left queued by the destroys are counted as part of ending.
    Drain();
    end.Add("queue after", Now() - t);
    start.Print("floor start", count);
    end.Print("floor end", count);
}

// Each window goes through BeginStart, the setters and CompleteStart, then is ended by collecting
// its state and destroying it, each phase timed per window.
void Notes(int count) {
    CWindowSystemScope scope;
    Phases start, end;
    std::vector<ITackletWindow*> wins;
    const HWND desktop = ::GetDesktopWindow();
    // Default record, used only for its default font.
    CTackletData record;
    for (int i = 0; i < count; ++i) {
        const int x = 20 + (i * 37) % 1100, y = 20 + (i * 53) % 850;
        double t = Now();
        ITackletWindow* w = CTackletWin::CreateFor(desktop);
        start.Add("create dialog", Now() - t);
        // A window that fails to create is skipped and is not collected or destroyed later.
        if (!w) continue;
        t = Now();
        w->BeginStart();
        w->SetTarget(true, reinterpret_cast<PvHandle>(desktop));
        w->SetText(Body(i));
        start.Add("text", Now() - t);
        t = Now();
        w->SetReadOnly(0);
        w->SetBkTransparent(0);
        w->SetTransparent(70);
        w->SetColor(i % 5);
        w->SetFrame(1);
        w->SetPickPos(0);
        w->SetBkColor((i / 5) % 6);
        w->SetTxColor(0);
        // Every third note gets gradient mode 0, the others 1, with i%8 as the second argument.
        w->SetGradient(i % 3 == 0 ? 0 : 1, i % 8);
        // A leader line on every tenth note, to a point below it.
        if (i % 10 == 9) w->SetArrow(CArrowData{1, 90, 30, x + 40, y + 140}, 1);
        start.Add("values", Now() - t);
        t = Now();
        w->SetEditFont(record.m_logFont);
        start.Add("font", Now() - t);
        t = Now();
        w->MoveWindow(x, y, 200, 80);
        start.Add("placement", Now() - t);
        t = Now();
        w->CompleteStart();
        start.Add("complete + show", Now() - t);
        wins.push_back(w);
    }
    double t = Now();
    Drain();
    start.Add("first drawing", Now() - t);
    // One record is reused: m_pWin is pointed at each window only while its state is collected,
    // and cleared before that window is destroyed.
    CTackletData collected;
    for (ITackletWindow* w : wins) {
        t = Now();
        collected.m_pWin = w;
        collected.CollectWindowState();
        collected.m_pWin = nullptr;
        end.Add("collect state", Now() - t);
        t = Now();
        w->Destroy();
        end.Add("destroy", Now() - t);
    }
    t = Now();
    Drain();
    end.Add("queue after", Now() - t);
    start.Print("notes start", count);
    end.Print("notes end", count);
}

// Returning FALSE for every message leaves all handling to the dialog manager, so only the
// template's own cost is timed.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The note's dialog template alone: the dialog manager's share.
void PlainDialogs(int count) {
    Phases phases;
    std::vector<HWND> dialogs;
    for (int i = 0; i < count; ++i) {
        double t = Now();
        HWND h = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TACKLET), ::GetDesktopWindow(),
                                      PlainDialogProc, 0);
        phases.Add("template dialog", Now() - t);
        dialogs.push_back(h);
    }
    double t = Now();
    for (HWND h : dialogs) ::DestroyWindow(h);
    phases.Add("destroy", Now() - t);
    phases.Print("plain dialogs (hidden)", count);
}

// The same two children from an in-memory template without a font.
void FontlessDialogs(int count) {
    // 256 bytes, well over the template built below; the DWORD alignment is what DLGTEMPLATE
    // requires.
    alignas(4) WORD buffer[128] = {};
    WORD* p = buffer;
    auto* dlg = reinterpret_cast<DLGTEMPLATE*>(p);
    // No DS_SETFONT in the style, so no point size or face name follows the title.
    dlg->style = WS_POPUP;
    dlg->dwExtendedStyle = WS_EX_TOOLWINDOW;
    dlg->cdit = 2;
    dlg->cx = 120;
    dlg->cy = 40;
    p = reinterpret_cast<WORD*>(dlg + 1);
    *p++ = 0;  // menu
    *p++ = 0;  // class
    *p++ = 0;  // title
    auto item = [&](DWORD style, DWORD ex, short x, short cx, WORD id, WORD atom) {
        // Rounds p up to a multiple of four, as each item template must start on a DWORD boundary;
        // an address ending in 0x1A becomes 0x1C.
        p = reinterpret_cast<WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
        auto* it = reinterpret_cast<DLGITEMTEMPLATE*>(p);
        it->style = style | WS_CHILD | WS_VISIBLE;
        it->dwExtendedStyle = ex;
        it->x = x;
        it->y = 0;
        it->cx = cx;
        it->cy = 40;
        it->id = id;
        // After the item header, 0xFFFF followed by an atom names a predefined class by ordinal
        // instead of a string.
        p = reinterpret_cast<WORD*>(it + 1);
        *p++ = 0xFFFF;
        *p++ = atom;
        *p++ = 0;  // text
        *p++ = 0;  // creation data
    };
    // 0x0081 is the Edit class and 0x0082 Static: an edit 108 units wide with a 12-unit static
    // beside it, filling the 120-unit dialog, ids 1000 and 1001.
    item(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP, WS_EX_TRANSPARENT, 0, 108, 1000, 0x0081);
    item(0, 0, 108, 12, 1001, 0x0082);
    Phases phases;
    std::vector<HWND> dialogs;
    for (int i = 0; i < count; ++i) {
        double t = Now();
        HWND h = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), dlg, ::GetDesktopWindow(), PlainDialogProc, 0);
        phases.Add("fontless dialog", Now() - t);
        dialogs.push_back(h);
    }
    double t = Now();
    for (HWND h : dialogs) ::DestroyWindow(h);
    phases.Add("destroy", Now() - t);
    phases.Print("fontless dialogs (hidden)", count);
}

// A popup window with the two children, hidden.
void HiddenPopups(int count) {
    // Relies on the PvCostPopup class that Floor registered, so Floor must run first.
    Phases phases;
    std::vector<HWND> popups;
    for (int i = 0; i < count; ++i) {
        double t = Now();
        HWND h = ::CreateWindowExA(WS_EX_TOOLWINDOW, "PvCostPopup", "", WS_POPUP, 0, 0, 200, 80, ::GetDesktopWindow(),
                                   nullptr, nullptr, nullptr);
        ::CreateWindowExA(WS_EX_TRANSPARENT, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 183, 80, h, nullptr,
                          nullptr, nullptr);
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 183, 0, 17, 80, h, nullptr, nullptr, nullptr);
        phases.Add("popup + 2 children", Now() - t);
        popups.push_back(h);
    }
    double t = Now();
    for (HWND h : popups) ::DestroyWindow(h);
    phases.Add("destroy", Now() - t);
    phases.Print("popups (hidden)", count);
}

}  // namespace

// Floor runs first and last, so the other figures are bracketed by two floor measurements in one
// process; N defaults to 300.
int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    Floor(count);
    PlainDialogs(count);
    FontlessDialogs(count);
    HiddenPopups(count);
    Notes(count);
    Floor(count);
    return 0;
}
