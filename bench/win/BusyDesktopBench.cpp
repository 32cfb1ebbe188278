// The matching tick on a busy desktop, against floors measured in the same
// run. The desktop: 200 document windows of this program and 1000 stored
// notes — 500 for this program whose title fragments none of its windows
// holds, 480 for a program that is not running, 20 on windows of this
// program (shown).
//   tick CPU: the share of a core of Pinvane's user-interface thread (where
//             the tick runs) over a quiet period, against the listing floor:
//             this program run again as a floor that every 500 ms lists the
//             visible top-level windows and reads each one's title and
//             process (a process once per process id), the least any
//             matcher must do; both read from the host's process table the
//             same way. The whole process's share is printed too (it adds
//             the thread that follows the 20 targets);
//   answer:   the slowest answer of Pinvane's main window to a sent message
//             while the ticks run, against the floor's window.
// Usage (under Wine): pv_busy_bench Pinvane.exe [seconds]
#include "BenchClock.h"
#include "BenchSupport.h"
#include "Driver.h"

#include "data/CodePage.h"
#include "data/TextProtect.h"

#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace bench;
using namespace e2e;

namespace {

constexpr int kWindows = 200;
constexpr int kForeignNotes = 500;   // for this program, matching none of its windows
constexpr int kStoppedNotes = 480;   // for a program that is not running
constexpr int kShownNotes = 20;      // on windows of this program
constexpr char kFloorArg[] = "--listing-floor";
constexpr wchar_t kFloorClass[] = L"PvListingFloor";

std::wstring Wide(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), n);
    w.resize(std::wcslen(w.c_str()));
    return w;
}

std::string WindowTitle(int i) {
    char t[64];
    std::snprintf(t, sizeof t, "報告書 %03d - 文書エディタ", i);
    return t;
}

// This program's process name as the window list holds it (upper case).
std::string OwnExeName() {
    char path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, n);
    name = name.substr(name.find_last_of("\\/") + 1);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

std::string DataFile(const std::string& exe) {
    const int count = kForeignNotes + kStoppedNotes + kShownNotes;
    std::string text = "[SYSTEM]\r\nTACKLETNUM=" + std::to_string(count) + "\r\n";
    char line[512];
    for (int i = 0; i < count; ++i) {
        std::string condition;
        if (i < kShownNotes) {
            // Whole titles of windows spread over the stack.
            condition = "EXENAME=" + exe + "\r\nFULL=1\r\nTITLE=" + CodePageOf(WindowTitle(i * (kWindows / kShownNotes))) + "\r\n";
        } else if (i < kShownNotes + kForeignNotes) {
            condition = "EXENAME=" + exe + "\r\nFULL=0\r\nTITLE=" + CodePageOf(WindowTitle(i % kWindows)) +
                        "\r\nPART=" + CodePageOf("見積もり " + std::to_string(i)) + "\r\n";
        } else {
            condition = "EXENAME=STOPPED.EXE\r\nFULL=1\r\nTITLE=" + CodePageOf("無題 " + std::to_string(i) + " - 停止中") + "\r\n";
        }
        const int x = 120 + (i * 7) % 500, y = 120 + (i * 11) % 400;
        std::snprintf(line, sizeof line,
                      "[TACKLETITEM%d]\r\nREC_LEFT=%d\r\nREC_TOP=%d\r\nREC_RIGHT=%d\r\nREC_BOTTOM=%d\r\nTRANSPARENT=70\r\n",
                      i, x, y, x + 200, y + 80);
        text += line + condition + "TEXT=" + EncodeBody(NoteBody(i), 0, 0) + "\r\n";
    }
    return text;
}

// --- The listing floor (this program started with kFloorArg) -------------

struct FloorList {
    std::map<DWORD, std::wstring> processes;  // process id -> name and path
    int windows = 0;
};

BOOL CALLBACK ListWindow(HWND h, LPARAM param) {
    auto* list = reinterpret_cast<FloorList*>(param);
    if (!::IsWindowVisible(h)) return TRUE;
    const int length = ::GetWindowTextLengthW(h);
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(h, title.data(), length + 1);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (list->processes.find(pid) == list->processes.end()) {
        std::wstring name(1024, L'\0'), path(1024, L'\0');
        if (HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)) {
            ::GetModuleBaseNameW(process, nullptr, name.data(), 1024);
            ::GetModuleFileNameExW(process, nullptr, path.data(), 1024);
            ::CloseHandle(process);
        }
        list->processes[pid] = name.c_str() + std::wstring(L"|") + path.c_str();
    }
    ++list->windows;
    return TRUE;
}

LRESULT CALLBACK FloorProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER) {
        auto* list = reinterpret_cast<FloorList*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
        list->windows = 0;
        ::EnumWindows(ListWindow, reinterpret_cast<LPARAM>(list));
        return 0;
    }
    if (msg == WM_DESTROY) ::PostQuitMessage(0);
    return ::DefWindowProcW(h, msg, wp, lp);
}

int RunListingFloor() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kFloorClass;
    ::RegisterClassW(&wc);
    HWND h = ::CreateWindowExW(0, kFloorClass, kFloorClass, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                               nullptr);
    FloorList list;
    ::SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&list));
    ::SetTimer(h, 1, 500, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    return 0;
}

// --- Measuring --------------------------------------------------------------

struct Figures {
    double cpu = -1;     // % of a core, the whole process
    double uiCpu = -1;   // % of a core, its first (user-interface) thread
    double slowest = -1;  // ms, the slowest answer of the window
};

// The process's share of a core over `seconds`, then the slowest answer of
// `window` to a sent message over a few seconds of ticks.
Figures Measure(const std::string& marker, HWND window, int seconds) {
    Figures f;
    // The first ticks settle: the period begins once half a second has
    // passed with under 5 % of a core used (or after 30 s).
    PumpUntil([] { return false; }, 1500);
    for (double before = HostCpuMs(marker), t = Now(); Now() - t < 30000;) {
        PumpUntil([] { return false; }, 500);
        const double now = HostCpuMs(marker);
        if (before < 0 || now < 0 || now - before < 25) break;
        before = now;
    }
    const double c0 = HostCpuMs(marker), u0 = HostCpuMs(marker, true);
    const double t0 = Now();
    PumpUntil([] { return false; }, static_cast<DWORD>(seconds) * 1000, 200);
    const double c1 = HostCpuMs(marker), u1 = HostCpuMs(marker, true);
    const double elapsed = Now() - t0;
    if (c0 >= 0 && c1 >= 0) f.cpu = (c1 - c0) / elapsed * 100.0;
    if (u0 >= 0 && u1 >= 0) f.uiCpu = (u1 - u0) / elapsed * 100.0;
    if (!window) return f;
    double slowest = 0;
    for (const double end = Now() + 5000; Now() < end;) {
        DWORD_PTR result = 0;
        const double s = Now();
        if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) return f;
        slowest = std::max(slowest, Now() - s);
        PumpUntil([] { return true; }, 0);
        ::Sleep(5);
    }
    f.slowest = slowest;
    return f;
}

Figures MeasureFloor(int seconds) {
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    CPinvaneProcess p;
    Figures f;
    if (!p.Start(self, kFloorArg, MakeScratchDir("floor"))) return f;
    HWND window = nullptr;
    PumpUntil([&] { return (window = FindProcessWindow(p.Pid(), "PvListingFloor", "PvListingFloor")) != nullptr; }, 30000);
    if (window) f = Measure(kFloorArg, window, seconds);
    if (window) ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (!p.WaitExit(10000)) p.Kill();
    return f;
}

Figures MeasurePinvane(const std::string& pinvane, int seconds) {
    Figures f;
    std::string dir;
    const std::string copy = InstallCopy(pinvane, &dir);
    if (copy.empty()) return f;
    WriteText(dir + "\\PinvaneData.ini", DataFile(OwnExeName()));
    CPinvaneProcess p;
    if (!p.Start(copy, "", dir)) return f;
    HWND main = p.WaitMainWindow(60000);
    const bool shown = main && PumpUntil([&] { return VisibleWindows(p.Pid()) >= kShownNotes; }, 120000);
    if (shown) {
        // The scratch directory's name is in the copy's command line only.
        const std::string marker = dir.substr(dir.find_last_of('\\') + 1) + "\\pinvane.exe";
        f = Measure(marker, main, seconds);
    } else {
        std::printf("the %d matching notes were not shown (%d windows)\n", kShownNotes, VisibleWindows(p.Pid()));
    }
    p.Exit(120000);
    if (p.Running()) p.Kill();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kFloorArg) == 0) return RunListingFloor();
    if (argc < 2) {
        std::fprintf(stderr, "usage: pv_busy_bench Pinvane.exe [seconds]\n");
        return 2;
    }
    const std::string pinvane = ToWindowsPath(argv[1]);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"PvBusyDocument";
    ::RegisterClassW(&wc);
    std::vector<HWND> documents;
    for (int i = 0; i < kWindows; ++i) {
        documents.push_back(::CreateWindowExW(0, wc.lpszClassName, Wide(WindowTitle(i)).c_str(),
                                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 + (i * 3) % 300,
                                              40 + (i * 5) % 200, 700, 500, nullptr, nullptr, wc.hInstance, nullptr));
    }
    PumpUntil([] { return false; }, 500);

    const Figures floor = MeasureFloor(seconds);
    const Figures pv = MeasurePinvane(pinvane, seconds);
    for (HWND h : documents) ::DestroyWindow(h);

    std::printf("busy desktop: %d windows of this program; notes: %d on none of them, %d of a program not running, "
                "%d shown; %d s\n",
                kWindows, kForeignNotes, kStoppedNotes, kShownNotes, seconds);
    std::printf("listing floor: %.2f %% of a core (%.2f %% its main thread), slowest answer %.1f ms\n", floor.cpu,
                floor.uiCpu, floor.slowest);
    std::printf("Pinvane:       %.2f %% of a core (%.2f %% its user-interface thread), slowest answer %.1f ms\n",
                pv.cpu, pv.uiCpu, pv.slowest);
    const bool measured = floor.uiCpu > 0 && pv.uiCpu >= 0 && floor.slowest >= 0 && pv.slowest >= 0;
    if (measured) {
        std::printf("\n| figure | measured | target | |\n|---|---|---|---|\n");
        const double cpu = pv.uiCpu / floor.uiCpu;
        std::printf("| tick CPU (user-interface thread) / listing floor | %.2f | <= 1.5 | %s |\n", cpu,
                    cpu <= 1.5 ? "ok" : "MISSED");
        std::printf("| whole process / listing floor | %.2f | | |\n", pv.cpu / floor.cpu);
        std::printf("| main window's slowest answer during the ticks | %.1f ms (floor's window %.1f ms, %.1fx) | < 100 ms | %s |\n",
                    pv.slowest, floor.slowest, floor.slowest > 0 ? pv.slowest / floor.slowest : 0.0,
                    pv.slowest < 100 ? "ok" : "MISSED");
    } else {
        std::printf("NOT MEASURED\n");
    }
    std::fflush(stdout);
    return measured ? 0 : 1;
}
