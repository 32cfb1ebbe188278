// How long the user-interface thread is held by the merge on the folder's
// notice under Wine: 1000 notes (none shown, then all shown on one target
// window), another PC's version of the data file with one note changed
// renamed over the file, and the panel's whole handling of the notice
// (read, plan, apply, list refresh). Against one plain read of the same
// file in the same run; the limit is 100 ms. Then 10,000 notes (none shown)
// and another PC's version that deleted half of them (by tombstones): the
// notice's merge, the deletes into the trash included, against one plain
// read of that version. Run it with wine:
//   wine pv_mergenotice_bench.exe [NOTES] [NOTES-FOR-THE-DELETES]
#include "controller/ControlDlg.h"
#include "data/AtomicFile.h"
#include "data/NoteFile.h"
#include "notewin/WindowSystem.h"
#include "platform/Platform.h"
#include "res/resource.h"
#include "BenchClock.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr char kTargetTitle[] = "PvMergeNoticeBench target";
constexpr double kLimitMs = 100.0;

// Another PC's version: note `round` changed, written aside and renamed over.
void ArriveChanged(const std::string& path, int round) {
    std::vector<CTackletData> theirs = ReadNoteFile(path, 0);
    CTackletData& note = theirs[static_cast<std::size_t>(round) % theirs.size()];
    note.TEXT = "changed on the other PC, round " + std::to_string(round);
    note.m_derivedId = false;
    const std::string aside = path + ".other";
    WriteDataFile(aside, theirs, 0, 0);
    ::MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

struct Times {
    double best = 1e300, worst = 0;
};

// Another PC's version that deleted every other note: their tombstones in
// the file's SYNC section, written aside and renamed over.
void ArriveHalfDeleted(const std::string& path) {
    const std::vector<CTackletData> all = ReadNoteFile(path, 0);
    std::vector<CTackletData> kept;
    CSyncRecords sync;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i % 2 == 0) kept.push_back(all[i]);
        else sync.tombstones.push_back(CTombstone{all[i].NOTEID, all[i].NOTEVV, 1});
    }
    const std::string aside = path + ".other";
    WriteDataFile(aside, kept, 0, 0, nullptr, &sync);
    ::MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The notice after a version that deleted half of `count` notes; false
// when the notes here are not the half kept.
bool TimeHalfDeleted(HWND host, const std::string& path, int count, const std::vector<CTackletData>& prototype,
                     double* read, double* notice) {
    std::vector<CTackletData> notes;
    for (int i = 0; i < count; ++i) {
        CTackletData note = prototype[static_cast<std::size_t>(i) % prototype.size()];
        note.TEXT = "note " + std::to_string(i) + " " + std::string(150, static_cast<char>('a' + i % 6));
        notes.push_back(note);
    }
    WriteDataFile(path, notes, 0, 0);
    CControlDlg control;
    control.Create(host);
    control.LoadNotes(path, ReadNoteFile(path, 0));
    ::KillTimer(control.GetHwnd(), 103);
    ::KillTimer(control.GetHwnd(), 110);
    ArriveHalfDeleted(path);
    *read = 1e300;
    for (int r = 0; r < 3; ++r) {
        const double start = Now();
        const std::vector<CTackletData> once = ReadNoteFile(path, 0);
        *read = std::min(*read, Now() - start);
    }
    const double start = Now();
    ::SendMessageW(control.GetHwnd(), WM_PV_FOLDERCHANGED, 0, 0);
    *notice = Now() - start;
    const bool halved = control.Notes().Size() == static_cast<std::size_t>(count - count / 2);
    control.DestroyWindow();
    return halved;
}

Times TimeNotices(CControlDlg& control, const std::string& path, int rounds, int* firstRound) {
    Times times;
    for (int r = 0; r < rounds; ++r, ++*firstRound) {
        ArriveChanged(path, *firstRound);
        const double start = Now();
        ::SendMessageW(control.GetHwnd(), WM_PV_FOLDERCHANGED, 0, 0);
        const double ms = Now() - start;
        times.best = std::min(times.best, ms);
        times.worst = std::max(times.worst, ms);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = 5;
    INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    InstallPlatformServices();
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    const std::string folder = std::string(dir) + "pv-mergenotice-bench\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::SetCurrentDirectoryA(folder.c_str());
    const std::string data = folder + "PinvaneData.ini";

    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string exeName = std::strrchr(exe, '\\') ? std::strrchr(exe, '\\') + 1 : exe;
    std::transform(exeName.begin(), exeName.end(), exeName.begin(), [](unsigned char c) { return std::toupper(c); });
    HWND target = ::CreateWindowExA(0, "STATIC", kTargetTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 700,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    std::vector<CTackletData> notes;
    for (int i = 0; i < count; ++i) {
        CTackletData note;
        note.TITLE = kTargetTitle;
        note.EXENAME = exeName;
        note.TEXT = "note " + std::to_string(i) + " " + std::string(150, static_cast<char>('a' + i % 6));
        note.REC_LEFT = 40 + (i % 30) * 20;
        note.REC_TOP = 40 + (i / 30) * 12;
        note.REC_RIGHT = note.REC_LEFT + 120;
        note.REC_BOTTOM = note.REC_TOP + 40;
        notes.push_back(note);
    }
    WriteDataFile(data, notes, 0, 0);

    double read = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const double start = Now();
        const std::vector<CTackletData> once = ReadNoteFile(data, 0);
        read = std::min(read, Now() - start);
        if (once.size() != notes.size()) return 1;
    }

    HWND host = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    CWindowSystemScope windowSystem;
    CControlDlg control;
    control.Create(host);
    control.LoadNotes(data, ReadNoteFile(data, 0));
    ::KillTimer(control.GetHwnd(), 103);
    ::KillTimer(control.GetHwnd(), 110);
    int round = 0;
    const Times hidden = TimeNotices(control, data, rounds, &round);
    control.MatchTick();  // every note onto the target window
    std::size_t shown = 0;
    for (const CTackletData& note : control.Notes().Items()) shown += note.m_bAttached == 1 ? 1 : 0;
    const Times onScreen = TimeNotices(control, data, rounds, &round);
    // No note is lost; a note whose shown window changed it here (its place
    // as laid out) and that the other PC changed too is kept twice.
    const bool kept = control.Notes().Size() >= static_cast<std::size_t>(count);

    std::printf("%d notes, one changed by another PC per notice, %d notices each\n", count, rounds);
    std::printf("%-40s %9s %9s %9s\n", "", "best ms", "worst ms", "worst/read");
    std::printf("%-40s %9.1f %9s %9s\n", "one plain read of the file (floor)", read, "", "");
    auto row = [&](const char* name, const Times& t) {
        std::printf("%-40s %9.1f %9.1f %9.2f  %s\n", name, t.best, t.worst, t.worst / read,
                    t.worst <= kLimitMs ? "within 100 ms" : "OVER 100 ms");
    };
    row("notice, no note shown", hidden);
    char name[64];
    std::snprintf(name, sizeof name, "notice, %zu notes shown", shown);
    row(name, onScreen);
    std::printf("notes after the merges: %zu%s\n", control.Notes().Size(), kept ? "" : " (notes were LOST)");

    for (CTackletData& note : control.Notes().Items()) note.EndTacklet();
    control.DestroyWindow();

    const int many = argc > 2 ? std::atoi(argv[2]) : 10000;
    double manyRead = 0, manyNotice = 0;
    const bool halved = TimeHalfDeleted(host, data, many, notes, &manyRead, &manyNotice);
    std::printf("%d notes, another PC's version deleted half of them\n", many);
    std::printf("%-40s %9.1f\n", "one plain read of that version (floor)", manyRead);
    std::printf("%-40s %9.1f %9s %9.2f  %s%s\n", "notice, half deleted", manyNotice, "", manyNotice / manyRead,
                manyNotice <= kLimitMs ? "within 100 ms" : "OVER 100 ms", halved ? "" : " (WRONG notes kept)");
    ::DestroyWindow(host);
    ::DestroyWindow(target);
    std::remove(data.c_str());
    for (int g = 1; g <= kDataFileBackups; ++g) std::remove(BackupPath(data, g).c_str());
    std::remove((folder + "PinvaneTrash.ini").c_str());
    ::SetCurrentDirectoryA(dir);
    ::RemoveDirectoryA(folder.c_str());
    return kept && halved ? 0 : 1;
}
