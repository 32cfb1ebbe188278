#include "Sync.h"

#include "Driver.h"
#include "data/NoteFile.h"
#include "data/NoteMerge.h"
#include "data/VersionVector.h"
#include "WindowFinder.h"
#include "res/resource.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

namespace e2e {
namespace {

CTackletData Note(const char* title, const char* exe, const char* text) {
    CTackletData n;
    n.TITLE = title;
    n.EXENAME = exe;
    n.TEXT = text;
    n.SetNoteRect({150, 160, 350, 260});
    n.SetTargetRect({100, 100, 500, 400});
    return n;
}

// As a sync client delivers the other PC's version: written aside, then
// renamed over the file. That PC's program raised its own count in the
// vector of every note it changed or made (`changed`: their texts) and
// left a tombstone for every note it deleted; `notes` is then that PC's
// state.
bool Deliver(const std::string& path, std::vector<CTackletData>& notes, const std::vector<std::string>& changed,
             const Tombstones& deleted = {}) {
    for (CTackletData& n : notes) {
        n.m_derivedId = false;
        if (std::find(changed.begin(), changed.end(), n.TEXT) == changed.end()) continue;
        CVersionVector versions = CVersionVector::Of(n.NOTEVV);
        versions.Raise("0e2e0the0pc0");
        n.NOTEVV = versions.Text();
    }
    CSyncRecords sync;
    sync.tombstones = deleted;
    const std::string aside = path + ".~sync";
    if (!WriteDataFile(aside, notes, 0, 0, nullptr, &sync)) return false;
    return ::MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// The body of a note of Pinvane's process, asked of its edit control
// (GetWindowText gives nothing for a control of another process).
std::string NoteText(HWND note) {
    HWND edit = note ? ::FindWindowExW(note, nullptr, L"Edit", nullptr) : nullptr;
    return edit ? pvtest::ControlTextOf(edit) : std::string();
}

bool AnyNoteSays(DWORD pid, HWND main, const std::string& text) {
    for (HWND n : FindNotes(pid, main).all) {
        if (NoteText(n) == text) return true;
    }
    return false;
}

}  // namespace

int SyncedFolder(const std::string& exe) {
    CChecks c;
    std::string appDir;
    const std::string copy = InstallCopy(exe, &appDir);
    const std::string data = appDir + "\\PinvaneData.ini";
    // An older file: no identities yet.
    std::vector<CTackletData> older{Note("PvSync Target", "pvdrive.exe", "shown"),
                                    Note("elsewhere", "NOSUCH.EXE", "kept"),
                                    Note("elsewhere", "NOSUCH.EXE", "deleted there")};
    c.Expect(WriteDataFile(data, older, 0, 0), "the data file is written");
    HWND target = MakeTargetWindow("PvSync Target", 100, 100, 400, 300);

    CPinvaneProcess p;
    c.Expect(p.Start(copy, "", appDir), "Pinvane starts");
    HWND main = p.WaitMainWindow(20000);
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 1; }, 5000),
             "the note comes onto the target window");
    const auto onTarget = FindNotes(p.Pid(), main).ownedBy(target);
    HWND shown = onTarget.empty() ? nullptr : onTarget[0];

    // 1. The other PC's version: one note changed (the shown one), one
    //    deleted, one added (on the desktop, so that it shows).
    std::vector<CTackletData> theirs = ReadNoteFile(data, 0);
    c.Expect(theirs.size() == 3, "the file read as the other PC reads it");
    if (theirs.size() != 3) return c.ExitCode();
    theirs[0].TEXT = "shown, changed there";
    const Tombstones deleted{CTombstone{theirs[2].NOTEID, theirs[2].NOTEVV, 1}};
    theirs.erase(theirs.begin() + 2);
    theirs.push_back(Note("DESKTOP", "DESKTOP", "added there"));
    theirs.back().NOTEID = "00000000000000a1";
    c.Expect(Deliver(data, theirs, {"shown, changed there", "added there"}, deleted),
             "the other PC's version arrives");
    c.Expect(WaitFor([&] { return NoteText(shown) == "shown, changed there"; }, 3000),
             "the shown note changes in place");
    c.Expect(WaitFor([&] { return AnyNoteSays(p.Pid(), main, "added there"); }, 3000),
             "the note added there is shown");

    // 2. A conflict copy beside the file (Dropbox's name): its note is
    //    added, the copy moved aside; a user's own copy is left alone.
    std::vector<CTackletData> fromCopy{Note("DESKTOP", "DESKTOP", "from the copy")};
    fromCopy[0].NOTEID = "00000000000000c1";
    fromCopy[0].m_derivedId = false;
    fromCopy[0].NOTEVV = "0e2e0the0pc0:1";
    const std::string copyName = "PinvaneData (PC2's conflicted copy 2026-12-13).ini";
    const std::string copyPath = appDir + "\\" + copyName;
    const std::string usersCopy = appDir + "\\PinvaneData-backup.ini";
    CSyncRecords none;
    c.Expect(WriteDataFile(usersCopy, fromCopy, 0, 0, nullptr, &none), "a copy of the user's own is there");
    c.Expect(WriteDataFile(copyPath, fromCopy, 0, 0, nullptr, &none), "a conflict copy is left beside the file");
    c.Expect(WaitFor([&] { return AnyNoteSays(p.Pid(), main, "from the copy"); }, 3000),
             "the conflict copy's note is added");
    c.Expect(WaitFor([&] { return !FileExists(copyPath) && FileExists(appDir + "\\conflicts\\" + copyName); },
                     3000),
             "the copy is moved into the conflicts folder");
    c.Expect(FileExists(usersCopy), "the user's own copy stays where it is");

    // 3. The same note edited on both sides: both kept, one beside the other.
    HWND edit = ::FindWindowExA(shown, nullptr, "Edit", nullptr);
    ::PostMessageA(edit, WM_CHAR, '!', 1);
    c.Expect(WaitFor([&] { return NoteText(shown) == "shown, changed there!"; }, 2000), "typed here");
    theirs[0].TEXT = "shown, edited there too";
    theirs.push_back(fromCopy[0]);
    c.Expect(Deliver(data, theirs, {"shown, edited there too"}, deleted), "the other PC's next version arrives");
    const std::string mark = std::string(kConflictMark) + "\r\n";
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 2; }, 3000),
             "the other version stands beside the one that stays, on the target");
    const bool oursStays = NoteText(shown) == "shown, changed there!";
    const std::string conflict = mark + (oursStays ? "shown, edited there too" : "shown, changed there!");
    c.Expect(oursStays || NoteText(shown) == "shown, edited there too", "one version stays in place");
    c.Expect(AnyNoteSays(p.Pid(), main, conflict), "the other says it is the other version");
    c.Expect(p.Exit(), "exit");

    std::vector<std::string> texts;
    for (const CTackletData& n : ReadNoteFile(data, 0)) texts.push_back(n.TEXT);
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expected{"added there", "from the copy", "kept",
                                      oursStays ? "shown, changed there!" : "shown, edited there too", conflict};
    std::sort(expected.begin(), expected.end());
    c.Expect(texts == expected, "every note kept, the delete honoured");
    if (texts != expected) {
        for (const std::string& t : texts) std::printf("  in the file: %s\n", t.c_str());
    }
    ::DestroyWindow(target);
    return c.ExitCode();
}

namespace {

constexpr char kTwoPcTarget[] = "PvTwoPcs Target";

// One PC: Pinvane installed in a folder of its own, run under a computer
// name of its own (the environment's COMPUTERNAME, as Windows sets it).
struct CPcRun {
    std::string exe, dir, name;
    std::string Data() const { return dir + "\\PinvaneData.ini"; }
};

// Records the check and gives its result.
bool Check(CChecks& c, bool ok, const std::string& what) {
    c.Expect(ok, what);
    return ok;
}

// Runs `pc`, waits for `notes` notes on the target, does `work` and exits
// (which saves); false when any step failed.
bool RunPc(CChecks& c, const CPcRun& pc, HWND target, std::size_t notes,
           const std::function<bool(DWORD pid, HWND main)>& work) {
    ::SetEnvironmentVariableA("COMPUTERNAME", pc.name.c_str());
    CPinvaneProcess p;
    bool ok = Check(c, p.Start(pc.exe, "", pc.dir), pc.name + ": Pinvane starts");
    HWND main = p.WaitMainWindow(20000);
    ok = Check(c, WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == notes; }, 8000),
                  pc.name + ": the notes come onto the target window") && ok;
    ok = ok && work(p.Pid(), main);
    ok = Check(c, p.Exit(), pc.name + ": exit") && ok;
    return ok;
}

HWND NoteSaying(DWORD pid, HWND main, HWND target, const std::string& text) {
    for (HWND n : FindNotes(pid, main).ownedBy(target))
        if (NoteText(n) == text) return n;
    return nullptr;
}

bool Type(HWND note, char c) {
    HWND edit = note ? ::FindWindowExA(note, nullptr, "Edit", nullptr) : nullptr;
    return edit && ::PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

std::vector<std::string> FileTexts(const std::string& path) {
    std::vector<std::string> texts;
    for (const CTackletData& n : ReadNoteFile(path, 0)) texts.push_back(n.TEXT);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The service: `from`'s file into `to`'s folder as `name`, written aside and renamed.
bool Move(const std::string& from, const std::string& to) {
    const std::string aside = to + ".~sync";
    return ::CopyFileA(from.c_str(), aside.c_str(), FALSE) &&
           ::MoveFileExA(aside.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int TwoPcs(const std::string& exe) {
    CChecks c;
    CPcRun pc1{"", "", "PVSYNCPC1"};
    CPcRun pc2{"", "", "PVSYNCPC2"};
    pc1.exe = InstallCopy(exe, &pc1.dir);
    pc2.exe = InstallCopy(exe, &pc2.dir);
    std::vector<CTackletData> start{Note(kTwoPcTarget, "pvdrive.exe", "a"), Note(kTwoPcTarget, "pvdrive.exe", ""),
                                    Note(kTwoPcTarget, "pvdrive.exe", "c")};
    for (std::size_t i = 0; i < start.size(); ++i) start[i].SetNoteRect({150, 120 + 60 * static_cast<int>(i), 350, 170 + 60 * static_cast<int>(i)});
    c.Expect(WriteDataFile(pc1.Data(), start, 0, 0) && WriteDataFile(pc2.Data(), start, 0, 0),
             "both PCs have the same file");
    HWND target = MakeTargetWindow(kTwoPcTarget, 100, 100, 500, 400);

    // The everyday conflict: PC1 edits a and deletes the empty note, PC2
    // edits c, both before the service moved anything.
    RunPc(c, pc1, target, 3, [&](DWORD pid, HWND main) {
        HWND a = NoteSaying(pid, main, target, "a");
        HWND empty = NoteSaying(pid, main, target, "");
        bool ok = Check(c, Type(a, '1') && WaitFor([&] { return NoteText(a) == "a1"; }, 3000), "PC1 edits a");
        ok = Check(c, empty && ::PostMessageA(empty, WM_COMMAND, ID_TACKLET_DELETE, 0) &&
                          WaitFor([&] { return FindNotes(pid, main).ownedBy(target).size() == 2; }, 3000),
                      "PC1 deletes the empty note") && ok;
        return ok;
    });
    RunPc(c, pc2, target, 3, [&](DWORD pid, HWND main) {
        HWND note = NoteSaying(pid, main, target, "c");
        return Check(c, Type(note, '2') && WaitFor([&] { return NoteText(note) == "c2"; }, 3000), "PC2 edits c");
    });
    // OneDrive keeps PC2's file and renames PC1's after PC1.
    const std::string copy = pc1.dir + "\\PinvaneData-" + pc1.name + ".ini";
    c.Expect(::MoveFileExA(pc1.Data().c_str(), copy.c_str(), 0) && Move(pc2.Data(), pc1.Data()),
             "the service keeps PC2's file and leaves PC1's as a copy");
    RunPc(c, pc1, target, 2, [&](DWORD pid, HWND main) {
        return Check(c, WaitFor([&] { return NoteSaying(pid, main, target, "a1") && NoteSaying(pid, main, target, "c2"); }, 5000),
                        "PC1 shows its edit and PC2's") &&
               Check(c, WaitFor([&] { return !FileExists(copy); }, 3000), "the copy is moved aside");
    });
    c.Expect(Move(pc1.Data(), pc2.Data()), "the service brings PC1's file to PC2");
    RunPc(c, pc2, target, 2, [](DWORD, HWND) { return true; });
    const std::vector<std::string> both{"a1", "c2"};
    c.Expect(FileTexts(pc1.Data()) == both, "PC1: each PC's edit kept, the delete honoured, nothing twice");
    c.Expect(FileTexts(pc2.Data()) == both, "PC2: the same notes");

    // A real conflict: both PCs edit a.
    RunPc(c, pc1, target, 2, [&](DWORD pid, HWND main) {
        HWND a = NoteSaying(pid, main, target, "a1");
        return Check(c, Type(a, 'x') && WaitFor([&] { return NoteText(a) == "a1x"; }, 3000), "PC1 edits a again");
    });
    RunPc(c, pc2, target, 2, [&](DWORD pid, HWND main) {
        HWND a = NoteSaying(pid, main, target, "a1");
        return Check(c, Type(a, 'y') && WaitFor([&] { return NoteText(a) == "a1y"; }, 3000), "PC2 edits a too");
    });
    c.Expect(::MoveFileExA(pc1.Data().c_str(), copy.c_str(), MOVEFILE_REPLACE_EXISTING) && Move(pc2.Data(), pc1.Data()),
             "the service keeps PC2's file again");
    // The copy may be merged before or after the notes first come up: the
    // run waits for the three notes it ends with.
    RunPc(c, pc1, target, 3, [&](DWORD pid, HWND main) {
        return Check(c, WaitFor([&] { return FindNotes(pid, main).ownedBy(target).size() == 3; }, 5000),
                        "PC1 shows both versions of a");
    });
    c.Expect(Move(pc1.Data(), pc2.Data()), "the service brings PC1's file to PC2");
    RunPc(c, pc2, target, 3, [](DWORD, HWND) { return true; });
    const std::vector<std::string> texts = FileTexts(pc2.Data());
    const std::string mark = std::string(kConflictMark) + "\r\n";
    const bool bothKept = texts == std::vector<std::string>{"a1x", "c2", mark + "a1y"} ||
                          texts == std::vector<std::string>{"a1y", "c2", mark + "a1x"};
    c.Expect(bothKept, "both texts kept, one marked as the other version");
    c.Expect(FileTexts(pc1.Data()) == texts, "the same notes on both PCs");
    if (!bothKept) {
        for (const std::string& t : texts) std::printf("  in the file: %s\n", t.c_str());
    }
    // The two runs counted their changes as two PCs.
    bool twoPcs = false;
    for (const CTackletData& n : ReadNoteFile(pc2.Data(), 0))
        twoPcs = twoPcs || std::count(n.NOTEVV.begin(), n.NOTEVV.end(), ',') >= 1;
    c.Expect(twoPcs, "the PCs' identities differ");
    ::SetEnvironmentVariableA("COMPUTERNAME", nullptr);
    ::DestroyWindow(target);
    return c.ExitCode();
}

}  // namespace e2e
