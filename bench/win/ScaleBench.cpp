// What many notes cost, against the window system's floor, in one run:
//   start:  Pinvane.exe launched with N notes until all N are shown, and the
//           floor program launched until its N popups are shown;
//   exit:   the exit command until Pinvane has ended with a complete data
//           file, and the floor's close until it has destroyed its popups
//           and written a file of the same size;
//   idle:   Pinvane's CPU time over a quiet period with 50 notes on one
//           window and with none;
//   GDI:    the GDI objects each shown note adds (where the system reports);
//   file:   reading and writing a data file, against the raw read.
// Usage (under Wine): pv_scale_bench Pinvane.exe pv_floor.exe [--quick|--idle [N]|--file [runs]|--start N [rounds]]
// --quick: one round of N = 100 and 300 and a 3-second idle period, for
// the test script; the full run takes three rounds of 100, 200, 500 and 1000;
// --idle [N]: only the two idle figures (N notes, 50 unless given, and 0), over 10 s each;
// --file [runs]: only the two data-file figures, measured `runs` times (5);
// --start N [rounds]: only the starts of the floor's N popups, of N desktop
// notes and of N notes on one window, in turn, `rounds` times (3), with the
// ratios of the medians.
#include "BenchSupport.h"
#include "Driver.h"

#include "data/CodePage.h"
#include "data/NoteFile.h"
#include "data/RecordDefaults.h"
#include "data/TextProtect.h"
#include "platform/Platform.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace bench;
using namespace e2e;

namespace {

constexpr char kTargetTitle[] = "PvBench Target";
constexpr char kTargetExe[] = "PV_SCALE_BENCH.EXE";

double NowMs() {
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

void WriteText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A data file of `count` notes as users keep them, each at its own place,
// on the desktop or on the bench's target window: a Japanese body of 300
// to 500 bytes, 70 % opacity, the default face name, the ear and background
// colours and gradients mixed, and a leader line on every tenth note.
std::string DataFile(int count, bool onTarget) {
    std::string text = "[SYSTEM]\r\nTACKLETNUM=" + std::to_string(count) + "\r\n";
    const std::string face = CodePageOf(CRecordDefaults::DefaultFaceName());
    char line[512];
    for (int i = 0; i < count; ++i) {
        const int x = onTarget ? 120 + (i * 7) % 500 : 20 + (i * 37) % 1100;
        const int y = onTarget ? 120 + (i * 11) % 400 : 20 + (i * 53) % 850;
        std::snprintf(line, sizeof line,
                      "[TACKLETITEM%d]\r\nTITLE=%s\r\nEXENAME=%s\r\nREC_LEFT=%d\r\nREC_TOP=%d\r\nREC_RIGHT=%d\r\n"
                      "REC_BOTTOM=%d\r\n",
                      i, onTarget ? kTargetTitle : "DESKTOP", onTarget ? kTargetExe : "DESKTOP", x, y, x + 200, y + 80);
        text += line;
        if (onTarget) text += "TGT_LEFT=100\r\nTGT_TOP=100\r\nTGT_RIGHT=900\r\nTGT_BOTTOM=700\r\n";
        std::snprintf(line, sizeof line,
                      "TRANSPARENT=70\r\nCOLOR=%d\r\nBKCOLOR=%d\r\nTXCOLOR=0\r\nPICKPOS=0\r\nGRAFLG=%d\r\nGRAPTN=%d\r\n"
                      "FONTFACENAME=%s\r\nFONTHEIGHT=-12\r\nFONTWEIGHT=400\r\nFONTITALIC=0\r\n",
                      i % 5, (i / 5) % 6, i % 3 == 0 ? 0 : 1, i % 8, face.c_str());
        text += line;
        if (i % 10 == 9) {
            // From the middle of the note to a point below it (on the
            // target: inside its client area; on the desktop: the screen).
            std::snprintf(line, sizeof line, "ARWFLAG=1\r\nARWSATRTX=90\r\nARWSTARTY=30\r\nARWENDX=%d\r\nARWENDY=%d\r\n",
                          onTarget ? 60 + (i * 13) % 600 : x + 40, onTarget ? 60 + (i * 17) % 450 : y + 140);
            text += line;
        }
        text += "TEXT=" + EncodeBody(NoteBody(i), 0, 0) + "\r\n";
    }
    return text;
}

// The leader lines among `count` notes of DataFile: their windows show too.
int LeaderLines(int count) { return count / 10; }

HWND MakeTargetWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PvBenchTarget";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, "PvBenchTarget", kTargetTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 800, 600,
                             nullptr, nullptr, wc.hInstance, nullptr);
}

struct Timing {
    double start = -1;  // ms until all windows were shown; -1: they never were
    double exit = -1;   // ms until the process had ended; -1: it did not
    bool fileComplete = false;
};

struct Bench {
    std::string pinvane;
    std::string floor;
    HWND target = nullptr;
    bool failed = false;

    std::string Install(const std::string& data, std::string* dir) {
        *dir = MakeScratchDir("bench");
        const std::string copy = *dir + "\\Pinvane.exe";
        if (!::CopyFileA(pinvane.c_str(), copy.c_str(), FALSE)) return std::string();
        if (!data.empty()) WriteText(*dir + "\\PinvaneData.ini", data);
        return copy;
    }

    Timing RunPinvane(int count, bool onTarget) {
        Timing t;
        std::string dir;
        const std::string copy = Install(DataFile(count, onTarget), &dir);
        CPinvaneProcess p;
        const double t0 = NowMs();
        if (copy.empty() || !p.Start(copy, "", dir)) return t;
        if (PumpUntil([&] { return VisibleWindows(p.Pid()) >= count + LeaderLines(count); }, 300000)) t.start = NowMs() - t0;
        HWND main = FindProcessWindow(p.Pid(), "Pinvane", "#32770");
        const double t1 = NowMs();
        if (main) ::PostMessageA(main, WM_COMMAND, 32772, 0);
        if (PumpUntil([&] { return !p.Running(); }, 300000, 10)) t.exit = NowMs() - t1;
        const std::string saved = ReadFile(dir + "\\PinvaneData.ini");
        t.fileComplete = saved.find("TACKLETNUM=" + std::to_string(count) + "\r") != std::string::npos &&
                         CountOf(saved, "[TACKLETITEM") == static_cast<std::size_t>(count) &&
                         CountOf(saved, "\nTEXT=") == static_cast<std::size_t>(count);
        if (!p.Running()) return t;
        p.Kill();
        return t;
    }

    Timing RunFloor(int count) {
        Timing t;
        const std::string dir = MakeScratchDir("floor");
        const std::string source = dir + "\\source.ini";
        WriteText(source, DataFile(count, false));
        CPinvaneProcess p;
        const double t0 = NowMs();
        if (!p.Start(floor, std::to_string(count) + " \"" + source + "\" \"" + dir + "\\written.ini\"", dir)) return t;
        if (PumpUntil([&] { return VisibleWindows(p.Pid()) >= count; }, 300000)) t.start = NowMs() - t0;
        HWND control = FindProcessWindow(p.Pid(), "PvFloor", "PvFloor");
        const double t1 = NowMs();
        if (control) ::PostMessageA(control, WM_CLOSE, 0, 0);
        if (PumpUntil([&] { return !p.Running(); }, 300000, 10)) t.exit = NowMs() - t1;
        t.fileComplete = ReadFile(dir + "\\written.ini").size() == ReadFile(source).size();
        if (p.Running()) p.Kill();
        return t;
    }

    // CPU share of one core that Pinvane uses over `seconds` once `count`
    // notes are shown on the target window; -1 when it cannot be measured.
    double IdleCpu(int count, int seconds) {
        std::string dir;
        const std::string copy = Install(count ? DataFile(count, true) : std::string(), &dir);
        CPinvaneProcess p;
        if (copy.empty() || !p.Start(copy, "", dir)) return -1;
        bool shown = p.WaitMainWindow(60000) &&
                     PumpUntil([&] { return VisibleWindows(p.Pid()) >= count + LeaderLines(count); }, 120000);
        double share = -1;
        // The scratch directory's name is in the copy's command line only.
        const std::string marker = dir.substr(dir.find_last_of('\\') + 1) + "\\pinvane.exe";
        if (shown) {
            // The first ticks settle, and with many notes the last ones
            // finish their start after they show: the period begins once
            // half a second has passed with under 5 % of a core used.
            PumpUntil([] { return false; }, 1500);
            for (double before = HostCpuMs(marker), t = NowMs(); NowMs() - t < 30000;) {
                PumpUntil([] { return false; }, 500);
                const double now = HostCpuMs(marker);
                if (before < 0 || now < 0 || now - before < 25) break;
                before = now;
            }
            const double c0 = HostCpuMs(marker);
            const double t0 = NowMs();
            PumpUntil([] { return false; }, static_cast<DWORD>(seconds) * 1000, 200);
            const double c1 = HostCpuMs(marker);
            if (c0 >= 0 && c1 >= 0) share = (c1 - c0) / (NowMs() - t0) * 100.0;
        }
        p.Exit(120000);
        if (p.Running()) p.Kill();
        return share;
    }

    // GDI objects each of `count` shown desktop notes adds, from the
    // process's own count; -1 where the system does not report it.
    double GdiPerNote(int count) {
        auto objects = [&](int notes) -> long {
            std::string dir;
            const std::string copy = Install(notes ? DataFile(notes, false) : std::string(), &dir);
            CPinvaneProcess p;
            if (copy.empty() || !p.Start(copy, "", dir)) return -1;
            long n = -1;
            if (p.WaitMainWindow(60000) && PumpUntil([&] { return VisibleWindows(p.Pid()) >= notes + LeaderLines(notes); }, 120000)) {
                PumpUntil([] { return false; }, 500);
                HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, p.Pid());
                if (process) {
                    n = static_cast<long>(::GetGuiResources(process, GR_GDIOBJECTS));
                    ::CloseHandle(process);
                }
            }
            p.Exit(120000);
            if (p.Running()) p.Kill();
            return n;
        };
        const long none = objects(0);
        const long many = objects(count);
        if (none <= 0 || many <= 0) return -1;
        return static_cast<double>(many - none) / count;
    }
};

// --- Data file: read and write against the raw read -------------------

struct HexTable {
    unsigned char value[256] = {};
    HexTable() {
        for (int c = 0; c < 10; ++c) value['0' + c] = static_cast<unsigned char>(c);
        for (int c = 0; c < 6; ++c) value['a' + c] = value['A' + c] = static_cast<unsigned char>(10 + c);
    }
};

// The file's bytes in one read, every body decoded from hexadecimal.
std::size_t RawRead(const std::string& path) {
    static const HexTable hex;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    std::vector<unsigned char> body(8192);
    std::size_t decoded = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!eol) eol = end;
        if (eol - p > 5 && std::memcmp(p, "TEXT=", 5) == 0) {
            std::size_t n = 0;
            for (const char* d = p + 5; d + 1 < eol && *d != '\r' && n < body.size(); d += 2)
                body[n++] = static_cast<unsigned char>(hex.value[static_cast<unsigned char>(d[0])] << 4 |
                                                       hex.value[static_cast<unsigned char>(d[1])]);
            decoded += n;
        }
        p = eol + 1;
    }
    return decoded;
}

struct FileRatios {
    double read = -1;
    double write = -1;
};

FileRatios DataFileRatios() {
    // The file operations Pinvane.exe writes with: the flush to the disk,
    // the replacement in one step and the system's backup link or copy
    // (the core's portable defaults do not flush to the disk and, under
    // the Windows C runtime, remove the old file before the rename).
    InstallPlatformServices();
    constexpr int kNotes = 1000;
    constexpr std::uint32_t kKey = 0x43000000;
    const std::string dir = MakeScratchDir("file");
    const std::string path = dir + "\\PinvaneData.ini";
    const std::string out = dir + "\\PinvaneData-out.ini";
    std::vector<CTackletData> notes(kNotes);
    for (int i = 0; i < kNotes; ++i) {
        CTackletData& n = notes[static_cast<std::size_t>(i)];
        n.TITLE = "無題 - メモ帳 " + std::to_string(i);
        n.EXENAME = "NOTEPAD.EXE";
        n.EXEPATH = "C:\\Windows\\system32\\notepad.exe";
        n.SetNoteRect({i, i, i + 200, i + 60});
        n.TEXT.assign(4000, static_cast<char>('a' + i % 26));
    }
    FileRatios r;
    if (!WriteDataFile(path, notes, kTextScrambled, kKey)) return r;
    std::vector<double> raw, read, write;
    for (int round = 0; round < 7; ++round) {
        double t = NowMs();
        if (RawRead(path) == 0) return r;
        raw.push_back(NowMs() - t);
        t = NowMs();
        if (ReadNoteFile(path, kKey).size() != kNotes) return r;
        read.push_back(NowMs() - t);
        t = NowMs();
        if (!WriteDataFile(out, notes, kTextScrambled, kKey)) return r;
        write.push_back(NowMs() - t);
    }
    r.read = Median(read) / Median(raw);
    r.write = Median(write) / Median(raw);
    return r;
}

struct Row {
    std::string figure;
    std::string measured;
    std::string target;
    bool ok;
};

std::string Fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pv_scale_bench Pinvane.exe pv_floor.exe [--quick|--idle [N]|--file [runs]|--start N [rounds]]\n");
        return 2;
    }
    Bench bench;
    bench.pinvane = ToWindowsPath(argv[1]);
    bench.floor = ToWindowsPath(argv[2]);
    const bool quick = argc > 3 && std::strcmp(argv[3], "--quick") == 0;
    if (argc > 3 && std::strcmp(argv[3], "--file") == 0) {
        // Only the data-file figures, several times over.
        const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
        bool measured = true;
        for (int run = 0; run < runs; ++run) {
            const FileRatios file = DataFileRatios();
            std::printf("data file read / raw read %.2f, write / raw read %.2f\n", file.read, file.write);
            std::fflush(stdout);
            measured = measured && file.read > 0 && file.write > 0;
        }
        return measured ? 0 : 1;
    }
    if (argc > 4 && std::strcmp(argv[3], "--start") == 0) {
        const int n = std::max(1, std::atoi(argv[4]));
        const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
        bench.target = MakeTargetWindow();
        std::vector<double> fs, ds, ws;
        for (int round = 0; round < rounds; ++round) {
            fs.push_back(bench.RunFloor(n).start);
            ds.push_back(bench.RunPinvane(n, false).start);
            ws.push_back(bench.RunPinvane(n, true).start);
            std::printf("%6d  floor %8.0f  desktop notes %8.0f  notes on a window %8.0f  ms\n", n, fs.back(),
                        ds.back(), ws.back());
            std::fflush(stdout);
        }
        ::DestroyWindow(bench.target);
        std::printf("start, %d notes / floor create: desktop %.2f, one window %.2f\n", n, Median(ds) / Median(fs),
                    Median(ws) / Median(fs));
        return Median(fs) > 0 && Median(ds) > 0 && Median(ws) > 0 ? 0 : 1;
    }
    if (argc > 3 && std::strcmp(argv[3], "--idle") == 0) {
        // Only the idle figures, over 10 s each; 50 notes unless a count follows.
        const int n = argc > 4 ? std::atoi(argv[4]) : 50;
        bench.target = MakeTargetWindow();
        const double idle50 = bench.IdleCpu(n, 10);
        const double idle0 = bench.IdleCpu(0, 10);
        ::DestroyWindow(bench.target);
        std::printf("idle CPU, %d notes on one window: %.2f %%\nidle CPU, 0 notes: %.2f %%\n", n, idle50, idle0);
        return idle50 < 0 || idle0 < 0 ? 1 : 0;
    }
    const std::vector<int> counts = quick ? std::vector<int>{100, 300} : std::vector<int>{100, 200, 500, 1000};
    const int rounds = quick ? 1 : 3;
    const int idleSeconds = quick ? 3 : 10;
    bench.target = MakeTargetWindow();
    bool complete = true;

    std::printf("     N  what                 start ms     exit ms  file\n");
    std::map<int, Timing> floorAt, desktopAt, windowAt;
    for (int n : counts) {
        std::vector<double> fs, fe, ds, de, ws, we;
        for (int round = 0; round < rounds; ++round) {
            const Timing f = bench.RunFloor(n);
            const Timing d = bench.RunPinvane(n, false);
            const Timing w = bench.RunPinvane(n, true);
            for (const auto& [name, t] : {std::pair<const char*, const Timing&>{"floor", f}, {"desktop notes", d},
                                          {"notes on a window", w}}) {
                std::printf("%6d  %-18s %10.0f  %10.0f  %s\n", n, name, t.start, t.exit,
                            t.fileComplete ? "complete" : "INCOMPLETE");
                complete = complete && t.start >= 0 && t.exit >= 0 && t.fileComplete;
            }
            std::fflush(stdout);
            fs.push_back(f.start), fe.push_back(f.exit), ds.push_back(d.start), de.push_back(d.exit);
            ws.push_back(w.start), we.push_back(w.exit);
        }
        floorAt[n] = {Median(fs), Median(fe), true};
        desktopAt[n] = {Median(ds), Median(de), true};
        windowAt[n] = {Median(ws), Median(we), true};
    }

    const double idle50 = bench.IdleCpu(50, idleSeconds);
    const double idle0 = bench.IdleCpu(0, idleSeconds);
    const double gdi = bench.GdiPerNote(quick ? 100 : 300);
    const FileRatios file = DataFileRatios();
    ::DestroyWindow(bench.target);

    std::vector<Row> rows;
    for (int n : counts) {
        for (const auto& [name, at] : {std::pair<const char*, std::map<int, Timing>&>{"desktop", desktopAt},
                                       {"one window", windowAt}}) {
            const double s = at[n].start / floorAt[n].start;
            const double e = at[n].exit / floorAt[n].exit;
            rows.push_back({"start, " + std::to_string(n) + " notes, " + name + " / floor create", Fmt("%.2f", s),
                            "<= 1.5", s <= 1.5});
            rows.push_back({"exit, " + std::to_string(n) + " notes, " + name + " / floor destroy + write",
                            Fmt("%.2f", e), "<= 1.5", e <= 1.5});
        }
    }
    const int lo = counts.front();
    const int hi = counts.back();
    for (const auto& [name, at] :
         {std::pair<const char*, std::map<int, Timing>&>{"desktop", desktopAt}, {"one window", windowAt}}) {
        const double s = at[hi].start / at[lo].start;
        const double e = at[hi].exit / at[lo].exit;
        const double bound = 1.2 * hi / lo;  // 12 for 1000 / 100
        const std::string ratio = std::to_string(hi) + " / " + std::to_string(lo);
        rows.push_back({"start, " + ratio + " notes, " + name, Fmt("%.2f", s), Fmt("<= %.1f", bound), s <= bound});
        rows.push_back({"exit, " + ratio + " notes, " + name, Fmt("%.2f", e), Fmt("<= %.1f", bound), e <= bound});
    }
    rows.push_back({"idle CPU, 50 notes on one window, " + std::to_string(idleSeconds) + " s",
                    idle50 < 0 ? std::string("not measured") : Fmt("%.2f %%", idle50), "< 1 %",
                    idle50 >= 0 && idle50 < 1.0});
    rows.push_back({"idle CPU, 0 notes, " + std::to_string(idleSeconds) + " s",
                    idle0 < 0 ? std::string("not measured") : Fmt("%.2f %%", idle0), "< 1 %",
                    idle0 >= 0 && idle0 < 1.0});
    rows.push_back({"GDI objects per note window (GetGuiResources)",
                    gdi < 0 ? std::string("not reported") : Fmt("%.2f", gdi), "<= 4", gdi < 0 || gdi <= 4.0});
    rows.push_back({"data file read / raw read", Fmt("%.2f", file.read), "<= 2", file.read > 0 && file.read <= 2.0});
    rows.push_back({"data file write / raw read", Fmt("%.2f", file.write), "<= 2",
                    file.write > 0 && file.write <= 2.0});

    std::printf("\n| figure | measured | target | |\n|---|---|---|---|\n");
    bool allMet = true;
    for (const Row& r : rows) {
        std::printf("| %s | %s | %s | %s |\n", r.figure.c_str(), r.measured.c_str(), r.target.c_str(),
                    r.ok ? "ok" : "MISSED");
        allMet = allMet && r.ok;
    }
    std::printf("\nmedians of %d round(s); every run %s; targets %s\n", rounds,
                complete ? "completed with a complete data file" : "DID NOT COMPLETE", allMet ? "met" : "MISSED");
    std::fflush(stdout);
    // Only a run that did not complete fails: the figures depend on the
    // machine and are read by a person.
    return complete ? 0 : 1;
}
