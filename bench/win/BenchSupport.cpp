/*
 * Helpers shared by the out-of-process benchmarks: a median, a wait that keeps dispatching this
 * thread's messages, and another process's CPU time read through Wine's Z: view of the host
 * process table. They also count a process's visible top-level windows and cut note bodies
 * deterministically from fixed prose. No state is shared between them.
 */
#include "BenchSupport.h"

#include "Driver.h"
#include "data/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace bench {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // Even counts average the two middle values: {4,1,3,2} sorts to 1,2,3,4 and gives 2.5; empty
    // gives 0.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        // Checked after draining, so a condition set by a dispatched message is seen in the same
        // pass.
        if (done()) return true;
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(pollMs);
    }
}

double HostCpuMs(const std::string& marker, bool firstThread) {
    auto lower = [](std::string t) {
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    const std::string wanted = lower(marker);
    WIN32_FIND_DATAA found{};
    HANDLE find = ::FindFirstFileA("Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE) return -1;
    double ms = -1;
    do {
        const std::string name = found.cFileName;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmdline = e2e::ReadFile("Z:\\proc\\" + name + "\\cmdline");
        for (char& ch : cmdline)
            if (ch == '\0') ch = ' ';
        // Command-line NULs become spaces so a marker spanning arguments still matches,
        // case-insensitively.
        if (lower(cmdline).find(wanted) == std::string::npos) continue;
        // Fields 14 and 15 of stat (after the name in parentheses): user
        // and system time in clock ticks of 1/100 s.
        const std::string stat =
            e2e::ReadFile("Z:\\proc\\" + name + (firstThread ? "\\task\\" + name : std::string()) + "\\stat");
        // The parenthesised name may hold spaces or ')', so the last ')' ends it; +2 skips the
        // space. With utime 150 and stime 50, ms is 2000.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        unsigned long long utime = 0, stime = 0;
        if (std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                        &stime) == 2) {
            ms = static_cast<double>(utime + stime) * 10.0;
            break;
        }
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return ms;
}

int VisibleWindows(DWORD pid) {
    struct Ctx {
        DWORD pid;
        int count;
    } ctx{pid, 0};
    ::EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(h, &owner);
            if (owner == c->pid && ::IsWindowVisible(h)) ++c->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.count;
}

namespace {

// What a user writes on notes: Japanese prose with line breaks.
constexpr char kProse[] =
    "来週の打ち合わせまでに資料をまとめておくこと。見積もりは二案用意して、先方の予算に合わせて選べるようにする。\r\n"
    "請求書の締め日は毎月二十日、支払いは翌月末。経理の山田さんに確認済み。\r\n"
    "買い物：牛乳、卵、食パン、洗剤、電池（単三を四本）。帰りに郵便局で荷物を受け取る。\r\n"
    "サーバーの証明書は三月十五日に期限が切れる。更新の手順は共有フォルダの手順書を参照。\r\n"
    "読みたい本：吾輩は猫である、坊っちゃん、こころ。図書館の返却期限は金曜日。\r\n";

}  // namespace

std::string NoteBody(int i) {
    std::string prose = kProse;
    prose += kProse;
    std::size_t start = 0;
    // Skips (i*7)%120 characters, stepping over UTF-8 continuation bytes; the prose is doubled so
    // the rest stays long. For i=3: 21 characters in, budget 300+111=411 bytes.
    for (int skip = (i * 7) % 120; skip > 0 && start < prose.size(); --skip) {
        ++start;
        while (start < prose.size() && (static_cast<unsigned char>(prose[start]) & 0xC0) == 0x80) ++start;
    }
    const std::string_view rest = std::string_view(prose).substr(start);
    const std::size_t bytes = 300 + static_cast<std::size_t>((i * 37) % 201);
    return CodePageOf(rest.substr(0, TextFitCodePageBytes(rest, bytes)));
}

}  // namespace bench
