// End-to-end driver: starts Pinvane.exe under Wine in scratch directories
// and checks it from outside.  Usage: pvdrive <scenario> <Pinvane.exe> [...]
#include "Conditions.h"
#include "Driver.h"
#include "MatchTips.h"
#include "Rescue.h"
#include "Sync.h"
#include "WindowFinder.h"
#include "data/NoteFile.h"
#include "data/ReminderRule.h"
#include "data/TextProtect.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Receives the main window's answer to the handle query.
struct QueryReply {
    // The registered message that ReplyProc watches for. HiddenStart fills it in with the value
    // RegisterWindowMessageA returns, so it matches the number Pinvane gets for the same name.
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Set only by ReplyProc when the awaited message arrives. HiddenStart reads wParam and lParam
    // after its send returns and trusts them only when this flag is set.
    bool received = false;
};
// Points at the QueryReply of the running check while a query is out. It is reset to null before
// the reply window is destroyed, so at any other time ReplyProc passes every message to
// DefWindowProcA.
QueryReply* g_reply = nullptr;

// Window procedure of the reply window. It records the first matching message's parameters and
// answers 0; any other message, or any message while g_reply is null, takes the default handling.
LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_reply && msg == g_reply->message) {
        g_reply->received = true;
        g_reply->wParam = wParam;
        g_reply->lParam = lParam;
        // The reply is swallowed here, so DefWindowProcA never sees the registered message.
        return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Makes a message-only window (parent HWND_MESSAGE) for the main window to send its answer to. It
// is never shown and is not found by enumerating top-level windows.
HWND MakeReplyWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "PvDriveReply";
    ::RegisterClassA(&wc);
    // Zero size and no styles: the window exists only to receive the answer to the handle query.
    return ::CreateWindowA("PvDriveReply", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// Reads the visible text of the console of process `pid`.
bool ReadProcessConsole(DWORD pid, std::string* text) {
    ::FreeConsole();
    // The first attach after giving up our own console can fail under Wine
    // while the other console is being set up: try for a while.
    bool attached = false;
    // Up to ten tries 200 ms apart, about two seconds in all. A process that never gets a console
    // never attaches, and the function then returns false; SingleInstance and DebugSwitch use that
    // as proof that no console exists.
    for (int i = 0; i < 10 && !attached; ++i) {
        attached = ::AttachConsole(pid) != FALSE;
        if (!attached) ::Sleep(200);
    }
    // Without an attach nothing can be read, and `text` stays as the caller passed it.
    if (!attached) return false;
    // While attached, CONOUT$ names the screen buffer of the other process's console, not one of
    // this process.
    HANDLE out = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    // Stays false when the screen buffer cannot be opened or queried, even though the attach
    // itself worked.
    bool ok = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (out != INVALID_HANDLE_VALUE && ::GetConsoleScreenBufferInfo(out, &info)) {
        // Rows are read from the top down to the cursor's row only; rows below the cursor have not
        // been written to yet. Each row is read at the full buffer width dwSize.X.
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            // Read as UTF-16 and convert to UTF-8 ourselves: the ANSI read
            // depends on the console's code page.
            std::wstring wide(static_cast<size_t>(info.dwSize.X), L' ');
            // Gets how many characters the call actually returned.
            DWORD read = 0;
            ::ReadConsoleOutputCharacterW(out, wide.data(), info.dwSize.X, COORD{0, y}, &read);
            // Cuts the space-filled buffer down to the characters actually read.
            wide.resize(read);
            // Trailing spaces are trimmed next, so each row ends in its last written character and
            // then a newline.
            std::string row = pvtest::Utf8(wide);
            while (!row.empty() && row.back() == ' ') row.pop_back();
            *text += row + "\n";
        }
        // Success here means the buffer was read. Scenarios that need specific trace lines still
        // check for them by content.
        ok = true;
    }
    // The handle is closed before the detach so nothing refers to the other console afterwards.
    if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
    ::FreeConsole();
    return ok;
}

// Starts a copy from a foreign working directory and checks that it stays hidden. It also checks
// that it writes nothing until its exit save, and that it answers the handle query through the
// registered message.
int HiddenStart(const std::string& exe) {
    CChecks c;
    std::string appDir;
    std::string copy = InstallCopy(exe, &appDir);
    // A separate scratch directory, used only as the working directory, so any write that depends
    // on the working directory shows up here.
    std::string workDir = MakeScratchDir("cwd");
    c.Expect(!copy.empty(), "program copied into a scratch directory");

    CPinvaneProcess p;
    // Starts the copy with no arguments and workDir as its working directory.
    c.Expect(p.Start(copy, "", workDir), "Pinvane starts from another working directory");
    HWND main = p.WaitMainWindow(20000);
    c.Expect(main != nullptr, "main window exists");
    c.Expect(main && !::IsWindowVisible(main), "main window stays hidden");
    ::Sleep(700);  // a few ticks of the program's timers
    c.Expect(main && !::IsWindowVisible(main), "main window still hidden after its timers ran");
    // One entry only: the program copy itself. Any settings or data file created before the first
    // save would raise the count.
    c.Expect(ListFiles(appDir).size() == 1, "no file created beside the program before the first save");
    c.Expect(ListFiles(workDir).empty(), "nothing written into the working directory");

    // The extension utility's handle query.
    QueryReply reply;
    // Both processes register the same name, so both get the same message number for this session.
    reply.message = ::RegisterWindowMessageA("PinvaneExtentUtl");
    g_reply = &reply;
    // The window's handle travels in lParam of the query, and the answer comes back to it.
    HWND me = MakeReplyWindow();
    // A value no check expects, so a send that times out or fails cannot pass as a returned 0.
    DWORD_PTR result = 99;
    ::SendMessageTimeoutA(main, reply.message, 0, reinterpret_cast<LPARAM>(me), SMTO_NORMAL, 5000, &result);
    // With wParam 0, the answer is a separate message to the reply window carrying wParam 1 and
    // the main window in lParam.
    c.Expect(reply.received && reply.wParam == 1, "query wParam 0 answered with wParam 1");
    c.Expect(reinterpret_cast<HWND>(reply.lParam) == main, "query answer carries the main window");
    // The synchronous result of the query itself, separate from the answer message.
    c.Expect(result == 0, "query returns 0");
    // The sentinel is reset so the next check cannot pass on the first query's result.
    result = 99;
    ::SendMessageTimeoutA(main, reply.message, 3, 0, SMTO_NORMAL, 5000, &result);
    // wParam 3 is sent with no reply window; only its return value is checked.
    c.Expect(result == 0, "query wParam 3 returns 0");
    // Cleared before DestroyWindow, so ReplyProc stops recording before its window goes away.
    g_reply = nullptr;
    ::DestroyWindow(me);

    // Exit is expected to end the program through the tray command 32772, as the check's text
    // says.
    c.Expect(p.Exit(), "tray command 32772 ends the program");
    c.Expect(ListFiles(workDir).empty(), "working directory still untouched after exit");
    // The data file appears beside the program, in appDir, and not in workDir.
    c.Expect(FileExists(appDir + "\\PinvaneData.ini"), "the exit save writes the data file beside the program");
    return c.ExitCode();
}

// A second copy of the same executable must show the duplicate-start box and then end, while the
// first copy keeps running untouched and hidden.
int SingleInstance(const std::string& exe) {
    CChecks c;
    std::string appDir;
    std::string copy = InstallCopy(exe, &appDir);
    CPinvaneProcess first;
    // The first copy runs from its own folder, appDir.
    c.Expect(first.Start(copy, "", appDir), "first copy starts");
    HWND main = first.WaitMainWindow(20000);
    c.Expect(main != nullptr, "first copy has its main window");

    CPinvaneProcess second;
    // The second copy gets the debug switch, so the console check below shows that even -D119
    // opens no console on a duplicate start.
    c.Expect(second.Start(copy, "-D119", appDir), "second copy starts");
    // A null class is passed, so the box is matched by its caption alone, within 20 seconds.
    HWND box = WaitProcessWindow(second.Pid(), "２重起動", nullptr, 20000);
    c.Expect(box != nullptr, "second copy shows the duplicate-start box");
    // 0xFFFF is the control ID of a message box's text; the whole text is compared, including its
    // padding spaces.
    const std::string text = box ? pvtest::ItemText(box, 0xFFFF) : std::string();
    c.ExpectEq(text, "     Pinvaneは既に起動されています.     ", "duplicate-start message text");
    // The main window is a dialog (class #32770) captioned Pinvane, so finding none under the
    // second copy's process means it made none.
    c.Expect(FindProcessWindow(second.Pid(), "Pinvane", "#32770") == nullptr, "second copy opens no main window");
    std::string console;
    // ReadProcessConsole returning false means no console could be attached to for the second
    // copy.
    c.Expect(!ReadProcessConsole(second.Pid(), &console), "second copy opens no console even with -D119");
    // Posting IDOK closes the box the way its OK button does; the second copy is then expected to
    // end within ten seconds.
    if (box) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    c.Expect(second.WaitExit(10000), "second copy ends after OK");
    c.Expect(first.Running() && ::IsWindow(main), "first copy keeps running");
    // The first copy's main window must still be hidden: the duplicate start must not bring it
    // forward.
    c.Expect(main && !::IsWindowVisible(main), "first copy's main window not activated");
    c.Expect(first.Exit(), "first copy ends on exit");
    return c.ExitCode();
}

// Each case starts a fresh copy with redirected standard output. A console is expected only when
// "-D119" appears exactly, as its own argument.
int DebugSwitch(const std::string& exe) {
    CChecks c;
    struct Case {
        const char* args;
        // Whether a debug console, and so the trace lines, are expected for these arguments.
        bool debug;
    };
    // "-D119" first or after another argument turns the console on. The lower-case form, a longer
    // number and no arguments at all leave it off.
    const Case cases[] = {
        {"-D119", true}, {"foo -D119", true}, {"-d119", false}, {"-D1190", false}, {"", false},
    };
    // A fresh installed copy per case, so no case sees files left by an earlier one.
    for (const Case& k : cases) {
        std::printf("-- arguments [%s]\n", k.args);
        std::string appDir;
        std::string copy = InstallCopy(exe, &appDir);
        std::string outDir = MakeScratchDir("out");
        std::string outFile = outDir + "\\stdout.txt";
        CPinvaneProcess p;
        // Working directory and redirected output both go to outDir, not to the program's own
        // folder.
        c.Expect(p.Start(copy, k.args, outDir, outFile), "started with redirected output");
        c.Expect(p.WaitMainWindow(20000) != nullptr, "main window exists");
        std::string console;
        // True only when a console exists, which the cases' debug flags must match.
        bool hasConsole = ReadProcessConsole(p.Pid(), &console);
        c.Expect(hasConsole == k.debug, k.debug ? "debug console allocated" : "no console");
        if (k.debug) {
            // The console text is printed for the log before the checks on it.
            std::printf("%s", console.c_str());
            c.Expect(console.find("DEBUGMODE ON") != std::string::npos, "trace DEBUGMODE ON");
            c.Expect(console.find("********** Start Mossrel DEBUG MODE  *******") != std::string::npos,
                     "trace start line");
            c.Expect(console.find("DEBUG_MODE ON") != std::string::npos, "trace DEBUG_MODE ON");
            c.Expect(console.find("PORTABLE VERSION START") != std::string::npos, "trace PORTABLE VERSION START");
            // The working directory is outDir, yet the trace must name appDir: the program works
            // from its own folder.
            c.Expect(console.find("CurrentDir=" + appDir) != std::string::npos, "trace CurrentDir is the program dir");
            c.Expect(console.find("番目の引数=-D119") != std::string::npos, "argument trace line");
            c.Expect(console.find("rcWork top=") != std::string::npos, "monitor trace lines");
        }
        c.Expect(p.Exit(), "ends on exit");
        // The redirected file must stay empty: the traces go to the console, not to standard
        // output or standard error.
        c.ExpectEq(ReadFile(outFile), "", "nothing written to standard output or error");
    }
    return c.ExitCode();
}

// Notes from a data file come onto a window of ours, follow it, are saved
// at exit and come back at the next start; a desktop note shows; a note
// meant for Pinvane's own windows never shows.
int NotesOnWindows(const std::string& exe) {
    // Three notes are written: one for the test's own window, one for the desktop and one for
    // Pinvane's own window, which must never show.
    CChecks c;
    std::string appDir;
    std::string copy = InstallCopy(exe, &appDir);
    const std::string data = appDir + "\\PinvaneData.ini";
    // Item 0 targets a window titled "PvDrive Target" of pvdrive.exe. Its stored target rectangle
    // 100,100-500,400 matches the window made below, and its note sits at 150,160-350,220.
    WriteText(data,
              "[SYSTEM]\r\nTACKLETNUM=3\r\n"
              "[TACKLETITEM0]\r\nTITLE=PvDrive Target\r\nEXENAME=pvdrive.exe\r\n"
              "REC_LEFT=150\r\nREC_TOP=160\r\nREC_RIGHT=350\r\nREC_BOTTOM=220\r\n"
              "TGT_LEFT=100\r\nTGT_TOP=100\r\nTGT_RIGHT=500\r\nTGT_BOTTOM=400\r\nTEXT=68656c6c6f\r\n"
              "[TACKLETITEM1]\r\nTITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nEXEPATH=DESKTOP\r\n"
              "[TACKLETITEM2]\r\nTITLE=Pinvane\r\nEXENAME=PINVANE.EXE\r\n");
    // At (100,100) with size 400x300, so its frame matches the stored target rectangle.
    HWND target = MakeTargetWindow("PvDrive Target", 100, 100, 400, 300);
    c.Expect(target != nullptr, "target window created");

    HWND note = nullptr;
    HWND main = nullptr;
    {
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), "Pinvane starts");
        main = p.WaitMainWindow(20000);
        c.Expect(main != nullptr, "main window exists");
        // Up to five seconds for the matching to place the note.
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 1; }, 5000),
                 "the note comes onto the target window");
        // Takes the single note owned by the target, or null when there is none.
        note = FindNotes(p.Pid(), main).ownedBy(target).empty() ? nullptr : FindNotes(p.Pid(), main).ownedBy(target)[0];
        RECT r = WindowRect(note);
        c.Expect(r.left == 150 && r.top == 160 && r.right == 350 && r.bottom == 220, "the note sits where it was saved");

        ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);  // show Pinvane's own window
        WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, 3000);
        WaitFor([] { return false; }, 1200);  // a few matching ticks
        NoteWindows notes = FindNotes(p.Pid(), main);
        // Exactly two: the desktop note and the window note. The note meant for Pinvane's own
        // window would be a third.
        c.Expect(notes.all.size() == 2, "the desktop note and the window note show, no other");
        c.Expect(notes.ownedBy(main).empty(), "no note on Pinvane's own window");

        ::SetWindowPos(target, nullptr, 150, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        c.Expect(WaitFor([&] { return WindowRect(note).left == 200 && WindowRect(note).top == 190; }, 2000),
                 "the note follows its moved target");
        c.Expect(p.Exit(), "exit");
    }
    // Read after exit, so it holds the exit save.
    std::string saved = ReadFile(data);
    // The saved lines end in "\r\r\n". Searching with that ending matches the whole value:
    // "TACKLETNUM=3" cannot match "TACKLETNUM=30".
    c.Expect(saved.find("TACKLETNUM=3\r\r\n") != std::string::npos, "all three notes saved at exit");
    // The followed position, not the one in the file the test wrote, must be what was saved.
    c.Expect(saved.find("REC_LEFT=200\r\r\n") != std::string::npos && saved.find("REC_TOP=190\r\r\n") != std::string::npos,
             "the followed position is saved");
    // The body's hexadecimal is the same one the test wrote.
    c.Expect(saved.find("TEXT=68656c6c6f") != std::string::npos, "the body is saved");
    {
        // The second run uses the same copy and data file. The target window is still there from
        // the first run.
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), "Pinvane starts again");
        main = p.WaitMainWindow(20000);
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 1; }, 5000),
                 "the note comes back after a restart");
        auto owned = FindNotes(p.Pid(), main).ownedBy(target);
        // An empty rectangle when no note is found, so the check fails instead of reading a null
        // window.
        RECT r = owned.empty() ? RECT{} : WindowRect(owned[0]);
        c.Expect(r.left == 200 && r.top == 190, "at the same place");
        ::ShowWindow(target, SW_MINIMIZE);
        // Two seconds each way for the note to follow its target's minimising and restoring.
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).empty(); }, 2000),
                 "the note leaves with its minimised target");
        ::ShowWindow(target, SW_RESTORE);
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 1; }, 2000),
                 "and returns when it is restored");
        ::DestroyWindow(target);
        // With the target gone, only the desktop note remains among all notes.
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 1; }, 2000),
                 "closing the target leaves only the desktop note");
        c.Expect(p.Exit(), "exit");
    }
    return c.ExitCode();
}

// Touches `readyFile`, then waits for `doneFile` (at most a minute).
void HoldForScreenshot(const std::string& readyFile, const std::string& doneFile) {
    // Half a second for the windows to settle before the screenshot script is told to begin.
    WaitFor([] { return false; }, 500);
    // An empty file is enough: the script only waits for the file to exist.
    FILE* f = std::fopen(readyFile.c_str(), "w");
    if (f) std::fclose(f);
    // Gives up after a minute if the done file never appears, so the scenario still exits.
    WaitFor([&] { return FileExists(doneFile); }, 60000);
}

// Starts Pinvane, shows its main window and holds until `doneFile` exists
// (the screenshot script takes its picture meanwhile).
int HoldMainWindow(const std::string& exe, const std::string& readyFile, const std::string& doneFile) {
    CChecks c;
    std::string appDir;
    CPinvaneProcess p;
    // StartInstalled makes a scratch copy, starts it and returns its main window, reporting
    // through `c`.
    HWND main = StartInstalled(c, exe, p, &appDir);
    // Shows the main window with the same tray double click as the other scenarios.
    if (main) ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);
    c.Expect(WaitFor([&] { return main && ::IsWindowVisible(main); }, 5000), "tray double-click shows the main window");
    // The window stays up while the script takes its picture, then the program is told to exit.
    HoldForScreenshot(readyFile, doneFile);
    c.Expect(p.Exit(), "ends on exit");
    return c.ExitCode();
}


// ------------------------------------------------------------ files and failures

// A visible message box of process `pid` (any dialog captioned "Pinvane" or
// "確認" other than `main`) and its text.
HWND WaitMessageBox(DWORD pid, HWND main, DWORD timeoutMs, std::string* text) {
    // Stays null when no box shows within timeoutMs.
    HWND box = nullptr;
    WaitFor(
        [&] {
            // Any window of the process except `main` that pvtest::IsMessageBox accepts. A null
            // `main` excludes nothing, for boxes shown before the main window exists.
            box = pvtest::FindWindowOf(
                {.pid = pid, .except = main, .test = [](HWND h) { return pvtest::IsMessageBox(h); }});
            return box != nullptr;
        },
        timeoutMs);
    // The text is read only when a box was found; otherwise `text` keeps what the caller passed.
    if (box && text) *text = pvtest::ItemText(box, 0xFFFF);
    return box;
}

// Answers the next message box with `button` after checking its text.
void Answer(CChecks& c, DWORD pid, HWND main, const char* expected, int button, const char* what) {
    // Up to 15 seconds for the box to show.
    std::string text;
    HWND box = WaitMessageBox(pid, main, 15000, &text);
    // The whole text is compared, so a box with different wording fails the check even when it is
    // answered.
    c.ExpectEq(text, expected, what);
    // Clicks the given button through WM_COMMAND with BN_CLICKED, as the button itself would.
    if (box) ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    // Waits until the box has gone before the next box or step. With no box, IsWindow(nullptr) is
    // false and the wait ends at once.
    WaitFor([&] { return !::IsWindow(box); }, 5000);
}

// A data file of desktop notes with the given hexadecimal texts.
std::string DataFile(const std::vector<std::string>& hexTexts) {
    // TACKLETNUM counts the texts, and each section is numbered from 0. An empty list gives a
    // header with TACKLETNUM=0 and no sections.
    std::string out = "[SYSTEM]\r\nAPPNAME=Pinvane\r\nTACKLETNUM=" + std::to_string(hexTexts.size()) + "\r\n";
    for (size_t i = 0; i < hexTexts.size(); ++i) {
        // Each note names a window of NONE.EXE, a program the test never starts, so none of these
        // notes is placed on a window.
        out += "[TACKLETITEM" + std::to_string(i) + "]\r\nTITLE=PvDrive none\r\nEXENAME=NONE.EXE\r\n";
        // The texts go in as given, so the caller must pass hexadecimal.
        out += "ARLINEWIDTH=1\r\nTEXTFORMAT=0\r\nTEXT=" + hexTexts[i] + "\r\n";
    }
    return out;
}

// The exact text of the box shown when a save cannot open the data file. Answer compares it whole.
constexpr char kWriteError[] = "設定ファイルをOPENできません.エディタ等で設定ファイルを開いていいる可能性性があります。";
// The question that follows the write error. In the checks below, No keeps the program running and
// Yes ends it without saving.
constexpr char kQuitAnyway[] = "付箋を保存できませんでした。保存せずに終了しますか？";

// A save that fails keeps every note, in memory and on disk, and says so.
int SaveFailures(const std::string& exe) {
    // The three setups: the file locked from the start, then made read-only or held by a reader at
    // exit, then cut in the middle with a good backup.
    CChecks c;
    const std::string old = DataFile({"6f6c64"});  // "old"
    {
        // Locked by another program at start: told once, never overwritten;
        // once it can be read again its notes join the new ones.
        std::string appDir;
        std::string copy = InstallCopy(exe, &appDir);
        const std::string data = appDir + "\\PinvaneData.ini";
        WriteText(data, old);
        // Share mode 0: while the test holds this handle, no other open of the file succeeds, for
        // reading or writing.
        HANDLE lock = ::CreateFileA(data.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // The whole first setup depends on this lock.
        c.Expect(lock != INVALID_HANDLE_VALUE, "locked: the test holds the file");
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), "locked: started");
        // The box comes before the main window exists, so no window is excluded.
        Answer(c, p.Pid(), nullptr, "データファイルを読み込めません。読み込めるまでデータファイルは書き換えません。", IDOK,
               "locked: told at start");
        // The main window is looked up only after the start box has been answered.
        HWND main = p.WaitMainWindow(20000);
        // Pastes a desktop note at (400, 300), so there is unsaved data at exit.
        PasteDesktopNote(main, 400, 300);
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 1; }, 5000), "locked: a new note");
        ::PostMessageA(main, WM_COMMAND, 32772, 0);
        // Sending the exit command first brings the write error, then the question.
        Answer(c, p.Pid(), main, kWriteError, IDOK, "locked: the write error at exit");
        Answer(c, p.Pid(), main, kQuitAnyway, IDNO, "locked: asked whether to quit anyway");
        // Half a second for the program to act on No before the checks.
        WaitFor([] { return false; }, 500);
        c.Expect(p.Running(), "locked: No keeps the program running");
        c.Expect(FindNotes(p.Pid(), main).all.size() == 1, "locked: No keeps the note shown");
        ::CloseHandle(lock);
        // While locked, the file must hold exactly the bytes the test wrote.
        c.ExpectEq(ReadFile(data), old, "locked: the file is untouched");
        // With the lock released, the same exit command must now save and end.
        c.Expect(p.Exit(), "locked: exits once the file can be written");
        const std::string saved = ReadFile(data);
        // TACKLETNUM=2: the note in the file, read once it could be read, plus the pasted one.
        c.Expect(saved.find("TACKLETNUM=2\r\r\n") != std::string::npos && saved.find("TEXT=6f6c64") != std::string::npos,
                 "locked: the file's note and the new one are both saved");
    }
    struct Case {
        const char* name;
        // Runs on the data file before Pinvane starts, to make it impossible to replace.
        std::function<void(const std::string& data)> arrange;
    };
    // Filled only by the second case's arrange step. It is closed and reset at the end of every
    // round, so no handle outlives its round.
    HANDLE held = INVALID_HANDLE_VALUE;
    const Case cases[] = {
        {"read-only", [](const std::string& data) { ::SetFileAttributesA(data.c_str(), FILE_ATTRIBUTE_READONLY); }},
        {"held by another program", [&held](const std::string& data) {
             // Opened the way a reader opens it: it may be read, not replaced.
             held = ::CreateFileA(data.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
         }},
    };
    // Each case gets a fresh copy and the same one-note file before its arrange step.
    for (const Case& k : cases) {
        std::string appDir;
        std::string copy = InstallCopy(exe, &appDir);
        const std::string data = appDir + "\\PinvaneData.ini";
        WriteText(data, old);
        k.arrange(data);
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), k.name);
        HWND main = p.WaitMainWindow(20000);
        PasteDesktopNote(main, 400, 300);
        // Not checked here: a missing note shows up in the later checks on the saved file.
        WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 1; }, 5000);
        ::PostMessageA(main, WM_COMMAND, 32772, 0);
        Answer(c, p.Pid(), main, kWriteError, IDOK, k.name);
        // Yes ends the program without saving.
        Answer(c, p.Pid(), main, kQuitAnyway, IDYES, k.name);
        c.Expect(p.WaitExit(15000), k.name);
        // The file is byte for byte what the test wrote.
        c.ExpectEq(ReadFile(data), old, k.name);
        // No .bak1 either: a failed save leaves no backup of the old file.
        c.Expect(!FileExists(data + ".bak1"), k.name);
        // Closed only after the file checks, so the reader's hold lasts until Pinvane has ended.
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
    }
    {
        // Cut in the middle, with a good backup: restored, and told once.
        std::string appDir;
        std::string copy = InstallCopy(exe, &appDir);
        const std::string data = appDir + "\\PinvaneData.ini";
        // Two notes, so the restored file can be told from a file with only the first note.
        const std::string good = DataFile({"6f6c64", "6f6c6432"});
        // The backup holds the complete file.
        WriteText(data + ".bak1", good);
        // The first half only, which breaks the file partway through.
        WriteText(data, good.substr(0, good.size() / 2));
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), "cut: started");
        // Told at start, before the main window exists, so no window is excluded.
        Answer(c, p.Pid(), nullptr, "データファイルが壊れていたため、バックアップから復元しました。", IDOK,
               "cut: told at start");
        // The program must go on running after the restore.
        c.Expect(p.WaitMainWindow(20000) != nullptr, "cut: runs");
        c.Expect(p.Exit(), "cut: exits");
        const std::string saved = ReadFile(data);
        // The restored notes are what the exit saves, including the second one, which was in the
        // backup only.
        c.Expect(saved.find("TACKLETNUM=2\r\r\n") != std::string::npos && saved.find("TEXT=6f6c6432") != std::string::npos,
                 "cut: the backup's notes are saved");
        // The damaged half is kept beside the file, unchanged, under the .damaged suffix.
        c.ExpectEq(ReadFile(data + ".damaged"), good.substr(0, good.size() / 2), "cut: the damaged file is kept");
    }
    return c.ExitCode();
}

// Typed text reaches the file within 30 seconds without any save command;
// a kill afterwards loses nothing; an idle program writes nothing.
int AutosaveThenKill(const std::string& exe) {
    // Autosave, then idle, then a kill, all in one run of one copy.
    CChecks c;
    std::string appDir;
    CPinvaneProcess p;
    HWND main = StartInstalled(c, exe, p, &appDir);
    const std::string data = appDir + "\\PinvaneData.ini";
    // A desktop note at (500, 400), so typing has a place to go.
    PasteDesktopNote(main, 500, 400);
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 1; }, 5000), "a note");
    auto notes = FindNotes(p.Pid(), main).all;
    // The first note's edit control, or null when there is none.
    HWND edit = notes.empty() ? nullptr : ::FindWindowExA(notes[0], nullptr, "Edit", nullptr);
    c.Expect(edit != nullptr, "the note's edit control");
    // Each character is posted as WM_CHAR with lParam 1, a repeat count of one, and they arrive in
    // order.
    for (char ch : std::string("autosave")) ::PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(ch), 1);
    // The hexadecimal the test expects for the typed word.
    const std::string hex = "TEXT=6175746f73617665";
    // 40 seconds leaves ten seconds of slack over the promised 30.
    c.Expect(WaitFor([&] { return ReadFile(data).find(hex) != std::string::npos; }, 40000),
             "the typed text is in the file within 30 seconds");
    // Saving must not hide or take down the note that was being typed into.
    c.Expect(::IsWindowVisible(notes.empty() ? nullptr : notes[0]) != FALSE, "the note stayed shown");
    // The file as the autosave left it, compared against after the idle wait.
    const std::string written = ReadFile(data);
    // Twelve seconds with nothing typed.
    WaitFor([] { return false; }, 12000);
    // The bytes must be the same as before the wait.
    c.ExpectEq(ReadFile(data), written, "nothing is written while nothing changes");
    // A .bak2 appearing would show that a further save ran.
    c.Expect(!FileExists(data + ".bak2"), "no further save while idle");
    // Kill, not Exit, so there is no exit save: the text in the file can only come from the
    // autosave.
    p.Kill();
    c.Expect(ReadFile(data).find(hex) != std::string::npos, "the text survives the kill");
    return c.ExitCode();
}

// Killed while writing a large file, again and again: the data file is
// always the old or the new version, never a mix or empty.
int KillDuringSave(const std::string& exe) {
    // Measures one complete save, then kills the program at spread-out moments during later saves.
    CChecks c;
    std::vector<std::string> texts;
    // 1500 bodies of 4000 repeated letters. Each letter is one of a to f, so each body is valid
    // hexadecimal; the bodies come to six million characters.
    for (int i = 0; i < 1500; ++i) texts.push_back(std::string(4000, static_cast<char>('a' + i % 6)));
    // Fixed dates: every complete save writes the same bytes.
    std::string old = DataFile(texts);
    const std::string names = "EXENAME=NONE.EXE\r\n";
    // Inserts both date lines after every EXENAME line. The next search starts one past the match,
    // after the inserted text.
    for (size_t at = old.find(names); at != std::string::npos; at = old.find(names, at + 1))
        old.insert(at + names.size(), "GENDATE=201204221530\r\nACSDATE=201204221530\r\n");
    std::string appDir;
    std::string copy = InstallCopy(exe, &appDir);
    const std::string data = appDir + "\\PinvaneData.ini";
    // The file is watched by its size (a save writes other line ends), never
    // held open: a reader would keep the program from replacing it.
    auto sizeOf = [&] {
        // GetFileAttributesExA reads the size without opening the file, so the check never holds
        // it.
        WIN32_FILE_ATTRIBUTE_DATA a{};
        // Only the low 32 bits of the size are compared, which is enough for a file of this size.
        return ::GetFileAttributesExA(data.c_str(), GetFileExInfoStandard, &a) ? a.nFileSizeLow : 0;
    };
    WriteText(data, old);
    std::string fresh;
    // Time from the save command to the saved file being in place. It sets the kill delays below.
    DWORD saveMs = 0;
    {
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), "started");
        // 30 seconds, because a large file takes longer to load.
        HWND main = p.WaitMainWindow(30000);
        // Taken just before the save command, so saveMs covers the whole save.
        const DWORD start = ::GetTickCount();
        ::PostMessageA(main, WM_COMMAND, 32795, 0);
        // The size changes only once the new version is in place, because the save writes "\r\r\n"
        // where the test wrote "\r\n".
        c.Expect(WaitFor([&] { return sizeOf() != old.size(); }, 60000), "a complete save");
        saveMs = ::GetTickCount() - start;
        // Half a second so the new file is surely finished before it is read.
        WaitFor([] { return false; }, 500);
        fresh = ReadFile(data);
        // Killed so no exit save rewrites the file after the measured version.
        p.Kill();
    }
    // The measured version must hold all 1500 notes.
    c.Expect(fresh.find("TACKLETNUM=1500\r\r\n") != std::string::npos, "the new version holds every note");
    std::printf("one save of %zu bytes took about %lu ms (from the command to the file in place)\n", fresh.size(),
                static_cast<unsigned long>(saveMs));
    // Six rounds with delays of saveMs × round / 5. For a 1000 ms save that is 0, 200, 400, 600,
    // 800 and 1000 ms, from right away to about the end of a save.
    for (int round = 0; round < 6; ++round) {
        // Each round starts again from the old file, so old or new can be told apart.
        WriteText(data, old);
        CPinvaneProcess p;
        p.Start(copy, "", appDir);
        HWND main = p.WaitMainWindow(30000);
        ::PostMessageA(main, WM_COMMAND, 32795, 0);
        ::Sleep(saveMs * static_cast<DWORD>(round) / 5);
        p.Kill();
        const std::string now = ReadFile(data);
        // Any other content, such as a mix, a cut or an empty file, fails the round.
        c.Expect(now == old || now == fresh, ("round " + std::to_string(round) + ": old or new").c_str());
    }
    return c.ExitCode();
}

}  // namespace

// Win down, S down, S up, Win up, sent in one SendInput call so other input cannot come between
// them.
void PressWinS() {
    INPUT in[4] = {};
    const WORD keys[4] = {VK_LWIN, 'S', 'S', VK_LWIN};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        // The first two events press the keys and the last two release them.
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(4, in, sizeof(INPUT));
}

// The extension utility's messages and the paste hotkey.
int ExtensionAndHotkey(const std::string& exe) {
    // The extension utility's questions, the three WM_COPYDATA blocks, and Win+S both over the
    // target and over Pinvane's own window.
    CChecks c;
    std::string appDir;
    // At (200,200) with size 500x400, so the cursor point (450,400) used below lies inside it.
    HWND target = MakeTargetWindow("PvDrive Hotkey", 200, 200, 500, 400);
    CPinvaneProcess p;
    HWND main = StartInstalled(c, exe, p, &appDir);
    // The same registered message as in HiddenStart.
    const UINT query = ::RegisterWindowMessageA("PinvaneExtentUtl");
    DWORD_PTR result = 99;
    ::SendMessageTimeoutA(main, query, 2, reinterpret_cast<LPARAM>(target), SMTO_NORMAL, 5000, &result);
    // wParam 2 asks about the window in lParam. 1 means it may carry a note.
    c.Expect(result == 1, "wParam 2: an ordinary window may carry a note");
    ::SendMessageTimeoutA(main, query, 2, reinterpret_cast<LPARAM>(main), SMTO_NORMAL, 5000, &result);
    // `result` still holds 1 from the previous send, so a 0 here comes from this answer.
    c.Expect(result == 0, "wParam 2: Pinvane's own window may not");

    // Paste request for the desktop, centred on (600, 500).
    unsigned char block[116] = {};
    // The block is filled at fixed offsets: two ints at the start, the desktop handle at 16, six
    // ints from 24, the height at 48, the weight at 64, the face name at 76 and two ints at 108.
    // Everything else stays zero.
    const int32_t head[2] = {1, 1};
    std::memcpy(block, head, sizeof head);
    // Widened to 64 bits so the field is eight bytes in either build.
    const uint64_t desktop = reinterpret_cast<uint64_t>(::GetDesktopWindow());
    std::memcpy(block + 16, &desktop, sizeof desktop);
    const int32_t values[6] = {600, 500, 2, 1, 3, 2};
    std::memcpy(block + 24, values, sizeof values);
    const int32_t height = -12, weight = 700;
    std::memcpy(block + 48, &height, 4);
    std::memcpy(block + 64, &weight, 4);
    // Only the five letters are copied. The zeroed bytes after them end the name.
    std::memcpy(block + 76, "Arial", 5);
    const int32_t gra[2] = {1, 3};
    std::memcpy(block + 108, gra, sizeof gra);
    // cbData is 100, not the block's 116 bytes: this is the short block. The order of sends is
    // short, then a bogus window, then the full block.
    COPYDATASTRUCT cds{0, 100, block};
    ::SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result);
    // A value that names no window, written over the desktop handle in a copy of the block.
    const uint64_t bogus = 0x12345678;
    unsigned char bad[116];
    std::memcpy(bad, block, sizeof bad);
    std::memcpy(bad + 16, &bogus, sizeof bogus);
    cds = COPYDATASTRUCT{0, sizeof bad, bad};
    ::SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result);
    // Over a second for any note from the two bad blocks to appear.
    WaitFor([] { return false; }, 1200);
    c.Expect(p.Running() && FindNotes(p.Pid(), main).all.empty(),
             "a short block and one naming no window make no note and no crash");
    // The full 116 bytes, this time with the real desktop handle.
    cds = COPYDATASTRUCT{0, sizeof block, block};
    ::SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result);
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 1; }, 3000), "the desktop note appears");
    auto notes = FindNotes(p.Pid(), main).all;
    RECT r = notes.empty() ? RECT{} : WindowRect(notes[0]);
    // The initial size is 200x60. Centred on (600,500), that gives 500..700 across and 470..530
    // down.
    c.Expect(r.left == 500 && r.top == 470 && r.right == 700 && r.bottom == 530,
             "centred on the requested point with the initial size");

    // Win+S over the target: one note per press.
    ::SetForegroundWindow(target);
    ::SetCursorPos(450, 400);
    // 300 ms for the foreground and cursor changes to take effect before the keys.
    WaitFor([] { return false; }, 300);
    PressWinS();
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 1; }, 3000),
             "Win+S sticks a note on the foreground window");
    // A second with no further note shows that one press made one note.
    WaitFor([] { return false; }, 1000);
    c.Expect(FindNotes(p.Pid(), main).ownedBy(target).size() == 1, "exactly one note for one press");
    ::SetForegroundWindow(target);
    PressWinS();
    // The second press needs the foreground again, because the first note may have taken it.
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 2; }, 3000),
             "a second press a second later makes a second note");
    auto owned = FindNotes(p.Pid(), main).ownedBy(target);
    bool centred = false;
    // Either of the two notes may be the centred one.
    for (HWND h : owned) {
        RECT n = WindowRect(h);
        // The cursor (450,400) minus half of 200x60 gives (350,370).
        centred = centred || (n.left == 350 && n.top == 370);
    }
    c.Expect(centred, "a note is centred on the cursor inside the target");

    ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);
    WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, 3000);
    ::SetForegroundWindow(main);
    WaitFor([] { return false; }, 1000);
    // Counted with Pinvane's own window in front, so any new note would show in the count.
    size_t before = FindNotes(p.Pid(), main).all.size();
    PressWinS();
    WaitFor([] { return false; }, 1500);
    // Compared after a second and a half, time enough for a note to appear.
    c.Expect(FindNotes(p.Pid(), main).all.size() == before, "no note while Pinvane's own window is in front");
    c.Expect(p.Exit(), "exit");
    // Read after exit, so it holds the exit save.
    std::string saved = ReadFile(appDir + "\\PinvaneData.ini");
    // The three shown notes; the request that named no window made none.
    c.Expect(saved.find("TACKLETNUM=3\r\r\n") != std::string::npos, "exit writes every note");
    // The full block's font name and gradient must reach the saved note.
    c.Expect(saved.find("FONTFACENAME=Arial\r\r\n") != std::string::npos && saved.find("GRAPTN=3\r\r\n") != std::string::npos,
             "the request's font and gradient are kept");
    ::DestroyWindow(target);
    // The target is destroyed only after Pinvane has exited.
    return c.ExitCode();
}

// The main window from the tray, hiding it again, and saving on command and
// at the end of the session.
int MainWindow(const std::string& exe) {
    // Showing and hiding the main window, the version dialog, the save command and WM_ENDSESSION,
    // all in one run with one desktop note.
    CChecks c;
    std::string appDir;
    CPinvaneProcess p;
    // A single desktop note with a known body, for the save checks below.
    HWND main = StartInstalled(c, exe, p, &appDir,
                               "[SYSTEM]\r\nTACKLETNUM=1\r\n[TACKLETITEM0]\r\nTITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nTEXT=616263\r\n");
    const std::string data = appDir + "\\PinvaneData.ini";
    ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);
    c.Expect(WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, 3000), "tray double-click shows the main window");
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT r = WindowRect(main);
    // Only the right and bottom edges are compared with the work area, so the window's size does
    // not matter.
    c.Expect(r.right == work.right && r.bottom == work.bottom, "its frame sits in the bottom-right corner of the work area");

    ::PostMessageA(main, WM_COMMAND, IDCANCEL, 0);  // what Esc sends
    // IDCANCEL must hide the window, not end the program.
    c.Expect(WaitFor([&] { return !::IsWindowVisible(main); }, 3000), "Esc hides it");
    ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);
    WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, 3000);
    ::PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    // SC_CLOSE hides the window too; the next check confirms the process is still alive.
    c.Expect(WaitFor([&] { return !::IsWindowVisible(main); }, 3000), "the close box hides it");
    c.Expect(p.Running(), "Pinvane keeps running");

    // System menu item 16: the version dialog.
    ::PostMessageA(main, WM_SYSCOMMAND, 16, 0);
    // The dialog of the system menu's item 16, found by caption and dialog class.
    HWND about = WaitProcessWindow(p.Pid(), "バージョン情報", "#32770", 5000);
    // Control 1004 holds the version text, which is compared exactly.
    const std::string version = about ? pvtest::ItemText(about, 1004) : std::string();
    c.ExpectEq(version, "Ver.:1.1.6.193", "the version dialog shows the version text");
    if (about) ::PostMessageA(about, WM_COMMAND, IDOK, 0);
    // OK must close the dialog.
    c.Expect(WaitFor([&] { return !::IsWindow(about); }, 3000), "and closes with OK");

    // A save on command rewrites the file with every note (here: one).
    WriteText(data, "");
    ::PostMessageA(main, WM_COMMAND, 32795, 0);
    // The file was emptied just before, so finding the body proves this save wrote it. 32795 is
    // the save command.
    c.Expect(WaitFor([&] { return ReadFile(data).find("TEXT=616263\r\r\n") != std::string::npos; }, 5000),
             "手動保存 writes every note");
    c.Expect(ReadFile(data).find("TACKLETNUM=1\r\r\n") != std::string::npos, "with the count in the header");
    // Waits until notes are listed again before the next step.
    WaitFor([&] { return !FindNotes(p.Pid(), main).all.empty(); }, 3000);

    // Emptied again, so the next content can only come from the session's end.
    WriteText(data, "");
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &result);
    // Checked as soon as the send returns: the handling must have written the file by then. The
    // send waits up to ten seconds.
    c.Expect(ReadFile(data).find("TEXT=616263\r\r\n") != std::string::npos, "WM_ENDSESSION writes every note");
    c.Expect(p.Exit(), "exit");
    return c.ExitCode();
}


// Hexadecimal of a text, as the data file keeps plain bodies.
std::string HexOf(const std::string& text) {
    // Two lower-case digits per byte; an empty text gives an empty string.
    std::string hex;
    // Room for two digits and the terminator snprintf writes.
    char pair[3];
    for (unsigned char ch : text) {
        std::snprintf(pair, sizeof pair, "%02x", ch);
        hex += pair;
    }
    return hex;
}

// A session that ends with hundreds of notes on screen: the data file is
// written from the notes as they are before any of them is destroyed.
int Logoff(const std::string& exe) {
    // 300 desktop notes, each with its own place and body.
    constexpr int kNotes = 300;
    CChecks c;
    std::string text = "[SYSTEM]\r\nTACKLETNUM=" + std::to_string(kNotes) + "\r\n";
    char item[256];
    for (int i = 0; i < kNotes; ++i) {
        // Places spread over 1000 x 800 pixels. For i = 1: x = 57, y = 73, so the note spans 57,73
        // to 217,133.
        const int x = 20 + (i * 37) % 1000, y = 20 + (i * 53) % 800;
        std::snprintf(item, sizeof item,
                      "[TACKLETITEM%d]\r\nTITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nREC_LEFT=%d\r\nREC_TOP=%d\r\n"
                      "REC_RIGHT=%d\r\nREC_BOTTOM=%d\r\nTEXT=",
                      i, x, y, x + 160, y + 60);
        // Appends the hex body and CRLF after the section head. "note 299" gives 16 digits plus
        // CRLF, well within the 40 bytes given.
        std::snprintf(item + std::strlen(item), 40, "%s\r\n", HexOf("note " + std::to_string(i)).c_str());
        text += item;
    }
    std::string appDir;
    CPinvaneProcess p;
    HWND main = StartInstalled(c, exe, p, &appDir, text);
    const std::string data = appDir + "\\PinvaneData.ini";
    // Up to four minutes for all 300 notes to show.
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == kNotes; }, 240000), "every note is shown");
    auto notes = FindNotes(p.Pid(), main).all;
    // Typed into one note just before the session ends.
    HWND edited = notes.empty() ? nullptr : ::GetDlgItem(notes.front(), 1005);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(edited, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed before logoff"), SMTO_NORMAL, 5000,
                          &result);
    // True when the count, the 299 untouched bodies and the replaced text are all in the file.
    // Expecting kNotes - 1 accounts for the one body that was overwritten.
    auto everyNote = [&](const std::string& saved) {
        int found = 0;
        for (int i = 0; i < kNotes; ++i)
            if (saved.find("TEXT=" + HexOf("note " + std::to_string(i)) + "\r") != std::string::npos) ++found;
        return saved.find("TACKLETNUM=" + std::to_string(kNotes) + "\r") != std::string::npos && found == kNotes - 1 &&
               saved.find("TEXT=" + HexOf("typed before logoff") + "\r") != std::string::npos;
    };

    // Emptied, so what is there after the query comes from handling the query.
    WriteText(data, "");
    result = 0;
    // A nonzero result answers yes to ending the session. The send waits up to a minute.
    c.Expect(::SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &result) &&
                 result != 0,
             "the query to end the session is answered yes");
    c.Expect(everyNote(ReadFile(data)), "by then every note is written, with the text typed last");
    // All 300 windows must still be there after the query.
    c.Expect(FindNotes(p.Pid(), main).all.size() == kNotes, "and no note window has been destroyed");

    // Emptied again before WM_ENDSESSION, which gets up to two minutes.
    WriteText(data, "");
    ::SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 120000, &result);
    c.Expect(everyNote(ReadFile(data)), "the end of the session writes every note again");
    // A longer exit wait for 300 notes.
    c.Expect(p.Exit(120000), "exit");
    return c.ExitCode();
}

// Four notes of different looks on one window, for a person to look at.
int HoldNotes(const std::string& exe, const std::string& readyFile, const std::string& doneFile) {
    // Four notes with different looks on one window, held for a screenshot.
    CChecks c;
    std::string appDir;
    std::string text;
    const char* items[] = {
        "COLOR=0\r\nPICKPOS=0\r\nBKCOLOR=5\r\nGRAFLG=1\r\nGRAPTN=0\r\nREC_LEFT=180\r\nREC_TOP=200\r\nREC_RIGHT=400\r\nREC_BOTTOM=270\r\n",
        "COLOR=1\r\nPICKPOS=1\r\nBKCOLOR=2\r\nGRAFLG=1\r\nGRAPTN=4\r\nREC_LEFT=440\r\nREC_TOP=200\r\nREC_RIGHT=660\r\nREC_BOTTOM=290\r\n",
        "COLOR=2\r\nPICKPOS=2\r\nBKCOLOR=3\r\nGRAFLG=0\r\nTXCOLOR=2\r\nREC_LEFT=180\r\nREC_TOP=330\r\nREC_RIGHT=400\r\nREC_BOTTOM=400\r\n",
        "COLOR=3\r\nPICKPOS=3\r\nBKCOLOR=4\r\nGRAFLG=1\r\nGRAPTN=6\r\nREADONLY=1\r\nREC_LEFT=440\r\nREC_TOP=330\r\nREC_RIGHT=660\r\nREC_BOTTOM=420\r\n",
    };
    // "付箋のテスト" and a second line, as Shift-JIS hex.
    const char* body = "9574e2b382cc8365835883670d0a50696e76616e65";
    // All four sections are on the same target.
    text = "[SYSTEM]\r\nTACKLETNUM=4\r\n";
    for (int i = 0; i < 4; ++i) {
        char head[64];
        std::snprintf(head, sizeof head, "[TACKLETITEM%d]\r\n", i);
        // Each section names the window made below. Its target rectangle 150,150-750,550 matches
        // that window at (150,150) with size 600x400.
        text += std::string(head) + "TITLE=PvDrive Target\r\nEXENAME=PVDRIVE.EXE\r\nTGT_LEFT=150\r\nTGT_TOP=150\r\nTGT_RIGHT=750\r\nTGT_BOTTOM=550\r\n" +
                items[i] + "TEXT=" + body + "\r\n";
    }
    // Made before the start, so the notes find their window at once.
    HWND target = MakeTargetWindow("PvDrive Target", 150, 150, 600, 400);
    CPinvaneProcess p;
    HWND main = StartInstalled(c, exe, p, &appDir, text);
    // All four must be on the target before the hold.
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 4; }, 5000), "four notes shown");
    HoldForScreenshot(readyFile, doneFile);
    c.Expect(p.Exit(), "ends on exit");
    ::DestroyWindow(target);
    return c.ExitCode();
}

// The tray menu opened by a right click on the icon.
int HoldTrayMenu(const std::string& exe, const std::string& readyFile, const std::string& doneFile) {
    CChecks c;
    std::string appDir;
    CPinvaneProcess p;
    // No data file is given.
    HWND main = StartInstalled(c, exe, p, &appDir);
    ::SetCursorPos(500, 300);
    // WM_RBUTTONUP through the tray icon's message, as a right click on the icon sends it.
    if (main) ::PostMessageA(main, 0x464, 0, WM_RBUTTONUP);
    // #32768 is the window class of popup menus.
    c.Expect(WaitFor([] { return ::FindWindowA("#32768", nullptr) != nullptr; }, 5000), "the tray menu opens");
    HoldForScreenshot(readyFile, doneFile);
    // Esc down and up close the menu after the picture.
    INPUT esc[2] = {};
    esc[0].type = esc[1].type = INPUT_KEYBOARD;
    esc[0].ki.wVk = esc[1].ki.wVk = VK_ESCAPE;
    esc[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, esc, sizeof(INPUT));
    // Waits up to three seconds for the menu to go before the exit.
    WaitFor([] { return ::FindWindowA("#32768", nullptr) == nullptr; }, 3000);
    c.Expect(p.Exit(), "ends on exit");
    return c.ExitCode();
}

// ---------------------------------------------------------------- settings

// Presses the keys in order and releases them in reverse order.
void PressKeys(std::initializer_list<WORD> keys) {
    // Key-downs in the given order first.
    std::vector<INPUT> in;
    for (WORD k : keys) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        in.push_back(i);
    }
    // Then key-ups from last to first: Ctrl, Alt, K are released as K, Alt, Ctrl.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *--it;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// A left click in the middle of a window, as a user makes it.
void ClickOn(HWND hwnd) {
    // Clicks at the centre of the window rectangle, in screen coordinates.
    RECT r = WindowRect(hwnd);
    ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

// The window with the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window) {
    // cbSize must be set, or GetGUIThreadInfo fails.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    // Null when the thread has no focus window or the call fails.
    return info.hwndFocus;
}

// The whole text of a window of another process.
std::string TextOf(HWND hwnd) { return pvtest::ControlTextOf(hwnd); }

// The keyboard layout's name of a key.
std::string KeyName(int vk) {
    // The scan code goes in bits 16 to 23 of the value GetKeyNameTextW takes.
    wchar_t name[128] = {};
    ::GetKeyNameTextW(static_cast<LONG>(::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC) << 16), name, 128);
    // The key names the dialog shows are compared against these, so the checks follow the keyboard
    // layout.
    return pvtest::Utf8(name);
}

// A message box of process `pid` (a dialog with an OK button only).
HWND FindMessageBox(DWORD pid) {
    // Uses the narrower form of IsMessageBox, as the header comment says: an OK-only box.
    return pvtest::FindWindowOf({.pid = pid, .test = [](HWND h) { return pvtest::IsMessageBox(h, true); }});
}

// Opens a settings dialog with the main panel's button `id`.
HWND OpenPanelDialog(DWORD pid, HWND main, int id, const char* caption) {
    // The panel is made while the main window starts: wait for its button.
    HWND panel = nullptr;
    // Waits up to ten seconds for the panel, the main window's dialog child, and for its button.
    WaitFor([&] { return (panel = ::FindWindowExA(main, nullptr, "#32770", nullptr)) && ::GetDlgItem(panel, id); }, 10000);
    ::PostMessageA(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    // The dialog is found by its caption among the process's windows.
    HWND dialog = WaitProcessWindow(pid, caption, "#32770", 5000);
    // It must be shown and in the foreground before keys or clicks go to it.
    WaitFor([&] { return dialog && ::IsWindowVisible(dialog) && ::GetForegroundWindow() == dialog; }, 3000);
    return dialog;
}

// Clicks into a control until it has the focus; false when it never gets it.
bool ClickIntoField(HWND dialog, HWND field) {
    // Three tries, each with up to two seconds for the focus to arrive.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A note handing the focus back to its target may have put the
        // target (and the note) over the dialog: the dialog comes first.
        ::SetForegroundWindow(dialog);
        WaitFor([] { return false; }, 100);
        ClickOn(field);
        // FocusOf reads the focus of the dialog's thread, which the field must hold.
        if (WaitFor([&] { return FocusOf(dialog) == field; }, 2000)) {
            WaitFor([] { return false; }, 200);  // the field's capture starts with the focus
            return true;
        }
    }
    return false;
}

// A copy started under another name knows its own windows: a note meant
// for its main window never shows there, and the extension utility is told
// that its windows may not carry a note.
int RenamedCopy(const std::string& exe) {
    // Its own folder, under another file name, with one note meant for its own main window.
    CChecks c;
    const std::string appDir = MakeScratchDir("renamed");
    // Only the program is copied; the data file is written next to it.
    const std::string copy = appDir + "\\PvRenamed.exe";
    c.Expect(::CopyFileA(exe.c_str(), copy.c_str(), FALSE) != FALSE, "copied as PvRenamed.exe");
    // EXENAME is the new name, in capitals, as the other sections write program names.
    WriteText(appDir + "\\PinvaneData.ini",
              "[SYSTEM]\r\nTACKLETNUM=1\r\n[TACKLETITEM0]\r\nTITLE=Pinvane\r\nEXENAME=PVRENAMED.EXE\r\n");
    CPinvaneProcess p;
    c.Expect(p.Start(copy, "", appDir), "started");
    HWND main = p.WaitMainWindow(30000);
    c.Expect(main != nullptr, "main window exists");
    ::PostMessageA(main, 0x464, 0, WM_LBUTTONDBLCLK);  // show its main window
    // The window must be visible so the matching could place a note on it.
    c.Expect(WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, 3000), "its main window shows");
    WaitFor([] { return false; }, 1500);  // a few matching ticks
    c.Expect(FindNotes(p.Pid(), main).ownedBy(main).empty(), "no note on its own main window");
    const UINT query = ::RegisterWindowMessageA("PinvaneExtentUtl");
    DWORD_PTR result = 99;
    ::SendMessageTimeoutA(main, query, 2, reinterpret_cast<LPARAM>(main), SMTO_NORMAL, 5000, &result);
    // wParam 2 on its own main window must answer that no note may go there.
    c.Expect(result == 0, "its own window may not carry a note");
    c.Expect(p.Exit(), "exit");
    return c.ExitCode();
}

// "手動保存" while a note is being edited: the file is written once, and
// every note stays where it is; the edited one keeps the focus and its caret.
int ManualSave(const std::string& exe) {
    // Two desktop notes, one being edited when the save command comes.
    CChecks c;
    std::string appDir;
    CPinvaneProcess p;
    // Two desktop notes side by side, at left 300 and left 600.
    HWND main = StartInstalled(c, exe, p, &appDir,
                               "[SYSTEM]\r\nTACKLETNUM=2\r\n"
                               "[TACKLETITEM0]\r\nTITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nTEXT=616263646566\r\n"
                               "REC_LEFT=300\r\nREC_TOP=300\r\nREC_RIGHT=500\r\nREC_BOTTOM=400\r\n"
                               "[TACKLETITEM1]\r\nTITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nTEXT=676869\r\n"
                               "REC_LEFT=600\r\nREC_TOP=300\r\nREC_RIGHT=800\r\nREC_BOTTOM=400\r\n");
    const std::string data = appDir + "\\PinvaneData.ini";
    c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 2; }, 5000), "both notes show");
    std::vector<HWND> before = FindNotes(p.Pid(), main).all;
    // Sorted so the comparison after the save does not depend on listing order.
    std::sort(before.begin(), before.end());
    HWND note = nullptr;
    // The note at left 300 is the first section's.
    for (HWND h : before)
        if (WindowRect(h).left == 300) note = h;
    HWND edit = note ? ::FindWindowExA(note, nullptr, "Edit", nullptr) : nullptr;
    // ClickIntoField gets the edit control the focus with real clicks, retrying if needed.
    c.Expect(edit && ClickIntoField(note, edit), "the first note's text has the focus");
    ::SendMessageTimeoutA(edit, EM_SETSEL, 2, 2, SMTO_BLOCK | SMTO_ABORTIFHUNG, 5000, nullptr);

    // Emptied, so the body found next proves this save wrote the file.
    WriteText(data, "");
    ::PostMessageA(main, WM_COMMAND, 32795, 0);
    c.Expect(WaitFor([&] { return ReadFile(data).find("TEXT=616263646566\r\r\n") != std::string::npos; }, 5000),
             "手動保存 writes the notes");
    c.Expect(ReadFile(data).find("TACKLETNUM=2\r\r\n") != std::string::npos, "both of them");
    WaitFor([] { return false; }, 1000);  // two matching ticks: notes taken down would be back by now
    std::vector<HWND> after = FindNotes(p.Pid(), main).all;
    std::sort(after.begin(), after.end());
    // The same handles, not just the same count: a note taken down and made again would have a new
    // handle.
    c.Expect(after == before, "the same note windows are shown, none was taken down");
    c.Expect(FocusOf(note) == edit, "the edited note keeps the focus");
    DWORD_PTR sel = 0;
    ::SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 5000, &sel);
    // Start and end of the selection are both 2, with the caret where EM_SETSEL put it.
    c.Expect(LOWORD(sel) == 2 && HIWORD(sel) == 2, "and its caret");
    c.Expect(p.Exit(), "exit");
    return c.ExitCode();
}

// Win+S, Tab, Enter and Esc typed into the hotkey field of the properties
// dialog; a combination another program holds is refused; the new hotkey
// makes notes after OK, is written to the settings file and is in force
// again after a restart.
int PropertiesHotkey(const std::string& exe) {
    // The first run sits in a lambda that returns the settings file. Its process ends at the
    // lambda's end, before the restart.
    CChecks c;
    std::string appDir;
    HWND target = MakeTargetWindow("PvDrive Props", 200, 200, 500, 400);
    // Runs at once and returns the settings file as it was just before the first run's exit.
    const std::string settings = [&] {
        CPinvaneProcess p;
        HWND main = StartInstalled(c, exe, p, &appDir);
        const DWORD pid = p.Pid();
        HWND dialog = OpenPanelDialog(pid, main, 1018, "プロパティ設定");
        c.Expect(dialog != nullptr, "プロパティ設定 opens");
        HWND field = ::GetDlgItem(dialog, 1180);
        // Control 1182 shows the desktop combination; the key names come from the keyboard layout.
        c.ExpectEq(TextOf(::GetDlgItem(dialog, 1182)), KeyName(VK_MENU) + " + Win + " + KeyName('V'),
                   "the desktop field shows Win+Alt+V, the default of a new settings file");
        c.Expect(ClickIntoField(dialog, field), "a click puts the focus into the field");
        // Each of these keys, pressed alone, must become the combination instead of acting on the
        // dialog.
        const WORD plain[3] = {VK_TAB, VK_RETURN, VK_ESCAPE};
        for (WORD k : plain) {
            PressKeys({k});
            c.Expect(WaitFor([&] { return TextOf(field) == KeyName(k); }, 3000), "Tab, Enter, Esc become the combination");
        }
        c.Expect(::IsWindowVisible(dialog) && FocusOf(dialog) == field, "and neither close the dialog nor move the focus");
        // The Win key and S together.
        PressKeys({VK_LWIN, 'S'});
        c.Expect(WaitFor([&] { return TextOf(field) == "Win + " + KeyName('S'); }, 3000), "Win+S shows Win + S");
        // Clicking control 1190 takes the focus out of the field.
        ClickOn(::GetDlgItem(dialog, 1190));
        c.Expect(WaitFor([&] { return FocusOf(dialog) == ::GetDlgItem(dialog, 1190); }, 3000), "a click elsewhere takes the focus away");
        PressKeys({VK_TAB});
        c.Expect(WaitFor([&] { return FocusOf(dialog) != ::GetDlgItem(dialog, 1190); }, 3000), "then Tab moves the focus again");
        PressKeys({VK_ESCAPE});
        // With the focus elsewhere, Esc acts on the dialog again.
        c.Expect(WaitFor([&] { return !::IsWindow(dialog); }, 3000), "and Esc closes the dialog");

        // Another program holds Ctrl+Alt+K.
        HWND holder = MakeTargetWindow("PvDrive Holder", 0, 0, 10, 10);
        // This process holds the combination first, so Pinvane cannot register it.
        c.Expect(::RegisterHotKey(holder, 1, MOD_CONTROL | MOD_ALT, 'K') != FALSE, "another program holds Ctrl+Alt+K");
        dialog = OpenPanelDialog(pid, main, 1018, "プロパティ設定");
        field = ::GetDlgItem(dialog, 1180);
        c.Expect(ClickIntoField(dialog, field), "the field takes the focus again");
        // Ctrl, Alt and K pressed together, then released in reverse.
        PressKeys({VK_CONTROL, VK_MENU, 'K'});
        c.Expect(WaitFor([&] { return TextOf(field).find(KeyName('K')) != std::string::npos; }, 3000),
                 "a combination held by another program can be typed");
        // OK tries to register the combination and brings up the message.
        ClickOn(::GetDlgItem(dialog, IDOK));
        HWND box = nullptr;
        c.Expect(WaitFor([&] { return (box = FindMessageBox(pid)) != nullptr; }, 5000), "OK shows a message");
        // The message box's text control, 0xFFFF, compared whole.
        c.ExpectEq(box ? TextOf(::GetDlgItem(box, 0xFFFF)) : std::string(),
                   "ウィンドウへの貼り付け設定は既に他のアプリケーションで使用されています。他の組み合わせに変更してください.",
                   "the combination is taken");
        if (box) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !::IsWindow(box); }, 3000);
        // After the message the dialog must still be open.
        c.Expect(::IsWindowVisible(dialog) != FALSE, "the dialog stays open");
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitFor([&] { return !::IsWindow(dialog); }, 3000);
        ::UnregisterHotKey(holder, 1);
        ::DestroyWindow(holder);
        ::SetForegroundWindow(target);
        WaitFor([] { return false; }, 300);
        // The refused change took no effect, so Win+S still makes a note.
        PressWinS();
        c.Expect(WaitFor([&] { return FindNotes(pid, main).ownedBy(target).size() == 1; }, 3000),
                 "the old hotkey keeps working");

        // A new hotkey: Ctrl+Alt+J. (The new note hands the focus back to
        // its target a moment after it shows; let that pass first.)
        WaitFor([] { return false; }, 1000);
        // The dialog is opened a third time, after the pause above.
        dialog = OpenPanelDialog(pid, main, 1018, "プロパティ設定");
        field = ::GetDlgItem(dialog, 1180);
        c.Expect(ClickIntoField(dialog, field), "the field takes the focus once more");
        PressKeys({VK_CONTROL, VK_MENU, 'J'});
        c.Expect(WaitFor([&] { return TextOf(field).find(KeyName('J')) != std::string::npos; }, 3000),
                 "Ctrl+Alt+J typed into the field");
        // Control 1188 is clicked before OK.
        ClickOn(::GetDlgItem(dialog, 1188));
        ClickOn(::GetDlgItem(dialog, IDOK));
        c.Expect(WaitFor([&] { return !::IsWindow(dialog); }, 5000), "OK closes the dialog");
        ::SetForegroundWindow(target);
        WaitFor([] { return false; }, 1000);
        PressWinS();
        WaitFor([] { return false; }, 1500);
        // Still one note: Win+S makes none any more.
        c.Expect(FindNotes(pid, main).ownedBy(target).size() == 1, "the old hotkey makes no note");
        PressKeys({VK_CONTROL, VK_MENU, 'J'});
        c.Expect(WaitFor([&] { return FindNotes(pid, main).ownedBy(target).size() == 2; }, 3000),
                 "the new hotkey makes a note");
        // Read before the exit, so it holds what OK wrote.
        std::string written = ReadFile(appDir + "\\MossrelPropaty.ini");
        c.Expect(p.Exit(), "exit");
        return written;
    }();
    // Keys in file order. MODIFIERS=3 is MOD_ALT (1) plus MOD_CONTROL (2), and KEY=74 is 'J'. The
    // desktop pair 9 and 86 is MOD_ALT plus MOD_WIN (8) with 'V'.
    const char* order[] = {"[SYSTEM]",    "SAVETIMING=0", "TRANSPARENT=", "COLOR=",       "FRAME=",      "BKCOLOR=",
                           "GRAFLG=",     "GRAPTN=",      "TXCOLOR=",     "PICKPOS=",     "FONTFACENAME=", "FONTHEIGHT=",
                           "FONTWEIGHT=", "FONTITALIC=",  "ARWFLAG=",     "INIHEIGHT=",   "INIWIDTH=",   "ARROWLINEWIDTH=",
                           "POSINTERVAL=10", "[HK_PAST]", "MODIFIERS=3",  "KEY=74",       "[HK_PASTDT]", "MODIFIERS=9",
                           "KEY=86",      "[SV_FORMAT]",  "FORMAT=0"};
    size_t at = 0;
    // An empty file fails at once.
    bool inOrder = !settings.empty();
    for (const char* key : order) {
        // Each search starts after the previous match, so a key that is out of order is not found.
        at = settings.find(key, at);
        if (at == std::string::npos) {
            inOrder = false;
            std::printf("       missing or out of order: %s\n", key);
            break;
        }
        // Steps past the key, so the next search starts after it.
        at += std::strlen(key);
    }
    c.Expect(inOrder, "the settings file holds every key in order with the new values");
    {
        CPinvaneProcess p;
        // The copy StartInstalled put in appDir.
        c.Expect(p.Start(appDir + "\\Pinvane.exe", "", appDir), "Pinvane starts again");
        HWND main = p.WaitMainWindow(20000);
        // The target is still open from the first run, so its two notes come back.
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 2; }, 5000), "notes are back");
        // A program that has just started may still take the foreground once
        // (the dialog manager shows its hidden main window when its queue
        // first runs empty): the target is put in front until it stays there.
        c.Expect(WaitFor(
                     [&] {
                         ::SetForegroundWindow(target);
                         // Each try gives the foreground 300 ms to settle before checking it.
                         WaitFor([] { return false; }, 300);
                         return ::GetForegroundWindow() == target;
                     },
                     5000),
                 "the target stays in front");
        // Only the new hotkey is pressed after the restart.
        PressKeys({VK_CONTROL, VK_MENU, 'J'});
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).ownedBy(target).size() == 3; }, 3000),
                 "after a restart the new hotkey still makes notes");
        c.Expect(p.Exit(), "exit");
    }
    // The restart must not rewrite the settings file.
    c.ExpectEq(ReadFile(appDir + "\\MossrelPropaty.ini"), settings, "the restart leaves the settings file as it was");
    ::DestroyWindow(target);
    return c.ExitCode();
}

// ------------------------------------------------------------ reminders

// Occurrences of `needle` in `text`.
int CountOf(const std::string& text, const std::string& needle) {
    // Counts overlapping matches too, because each search starts one past the previous match.
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// A desktop note section with body `hex` and the reminder lines `reminder`.
std::string DesktopNote(int i, const char* hex, const std::string& reminder) {
    // The section number goes into the head. The reminder lines follow TEXT as given, or nothing
    // for "".
    char head[64];
    std::snprintf(head, sizeof head, "[TACKLETITEM%d]\r\n", i);
    // EXEPATH=DESKTOP as well as EXENAME, in this order.
    return std::string(head) + "TITLE=DESKTOP\r\nEXENAME=DESKTOP\r\nEXEPATH=DESKTOP\r\nTEXTFORMAT=0\r\nTEXT=" + hex +
           "\r\n" + reminder;
}

// Reminders read from the data file: one due at the next minute fires once
// when the clock gets there; a weekly one on today's weekday and a one-time
// one that fell due while Pinvane was not running fire at the start; a
// click on the balloon marks the note's row; the fired state is saved, so
// a restart fires nothing again.
int Reminders(const std::string& exe) {
    // Four desktop notes: a reminder due next minute, a weekly one due today, a one-time one
    // already past, and a plain note.
    CChecks c;
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    // Far enough from the turn of the minute that the start happens before it.
    if (st.wSecond >= 45) {
        // Waits up to 20 seconds for the clock to pass the turn of the minute. That leaves at
        // least 15 seconds before the next turn.
        WaitFor([&] { ::GetLocalTime(&st); return st.wSecond < 45; }, 20000);
    }
    // The current minute. Adding or taking minutes from it gives the other times.
    LocalMinute now = 0;
    ToLocalMinute(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, &now);
    // One minute ahead: due at the next turn of the clock.
    const LocalClock next = ToLocalClock(now + 1);
    // 24 × 60 = 1440 minutes earlier: one day back.
    const LocalClock yesterday = ToLocalClock(now - 24 * 60);
    // A one-time reminder (RSVTYPE=1) at the given date and time.
    auto once = [](const LocalClock& at) {
        char lines[256];
        std::snprintf(lines, sizeof lines,
                      "RSVTYPE=1\r\nRSVYEAR=%d\r\nRSVMONTH=%d\r\nRSVDAY=%d\r\nRSVHOUR=%d\r\nRSVMINUTE=%d\r\n", at.year,
                      at.month, at.day, at.hour, at.minute);
        return std::string(lines);
    };
    char weekly[256];
    // A weekly reminder on today's weekday bit. For Sunday, wDayOfWeek is 0 and the bit is 1; for
    // Saturday, 6 gives 64. It is due at the current hour and minute, counted from an hour before
    // now.
    std::snprintf(weekly, sizeof weekly, "RSVTYPE=2\r\nRSVWEEKDAY=%d\r\nRSVHOUR=%d\r\nRSVMINUTE=%d\r\nRSVSINCE=%lld\r\n",
                  1 << st.wDayOfWeek, st.wHour, st.wMinute, static_cast<long long>(now - 60));
    // The fourth note carries no reminder lines.
    const std::string plain = DesktopNote(3, "706c61696e", "");
    // Item numbers: 0 is next minute, 1 is weekly, 2 is the missed one, 3 is the plain note.
    const std::string data = "[SYSTEM]\r\nTACKLETNUM=4\r\n" + DesktopNote(0, "6e657874", once(next)) +  // "next"
                             DesktopNote(1, "7765656b6c79", weekly) +                                        // "weekly"
                             DesktopNote(2, "6d6973736564", once(yesterday)) + plain;                       // "missed"
    std::string appDir;
    const std::string copy = InstallCopy(exe, &appDir);
    WriteText(appDir + "\\PinvaneData.ini", data);
    std::string console;
    {
        CPinvaneProcess p;
        // Standard output to a file, as in DebugSwitch: the traces go to
        // the console Pinvane allocates.
        c.Expect(p.Start(copy, "-D119", appDir, MakeScratchDir("out") + "\\stdout.txt"), "started with traces");
        HWND main = p.WaitMainWindow(20000);
        c.Expect(main != nullptr, "main window exists");
        // Rereads the whole console each time, replacing the previous text.
        auto read = [&] {
            console.clear();
            ReadProcessConsole(p.Pid(), &console);
        };
        // True when the line is anywhere in a fresh read.
        auto seen = [&](const char* line) {
            read();
            return console.find(line) != std::string::npos;
        };
        // The trailing space keeps "item=2" from matching any longer number.
        c.Expect(WaitFor([&] { return seen("CheckReminders() item=2 "); }, 15000),
                 "the reminder that fell due while Pinvane was not running fires at the start");
        c.Expect(seen("CheckReminders() item=1 "), "the weekly reminder of today fires at the start, in the same tick");
        // Item 0 is not due before the minute turns.
        c.Expect(!seen("CheckReminders() item=0 "), "the reminder of the next minute has not fired yet");
        // more=1: one more note was due in the same tick.
        c.Expect(seen("ShowReminder() [weekly][[デスクトップ]] more=1"), "the balloon tells of the first note due");
        // Up to 75 seconds, more than the at most 45 seconds to the next turn of the minute.
        c.Expect(WaitFor([&] { return seen("CheckReminders() item=0 "); }, 75000),
                 "the reminder of the next minute fires when the clock gets there");
        c.Expect(seen("ShowReminder() [next][[デスクトップ]] more=0"), "its balloon has its first line and place");
        WaitFor([] { return false; }, 1500);  // a few more ticks
        read();
        // Three fires in all, one for each reminder.
        c.Expect(CountOf(console, "CheckReminders() item=") == 3, "each reminder fired once");
        // Two balloons: one for the start tick and one for the next minute.
        c.Expect(CountOf(console, "ShowReminder()") == 2, "one balloon per tick");

        // The balloon's click, as the shell delivers it.
        ::PostMessageA(main, 0x464, 0, NIN_BALLOONUSERCLICK);
        // NIN_BALLOONUSERCLICK through the tray icon's message, as the shell sends it.
        c.Expect(WaitFor([&] { return ::IsWindowVisible(main); }, 5000), "a click on the balloon shows the main panel");
        c.Expect(WaitFor([&] { return seen("ShowReminderNote() item=0"); }, 5000), "for the note of the last balloon");
        // The list view inside the main window's dialog child.
        HWND list = ::FindWindowExA(::FindWindowExA(main, nullptr, "#32770", nullptr), nullptr, "SysListView32", nullptr);
        // Row 0 is item 0, the note of the last balloon.
        c.Expect(list && ::SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0) == 0, "its row is marked");
        c.Expect(p.Exit(), "exit");
    }
    const std::string saved = ReadFile(appDir + "\\PinvaneData.ini");
    // Three reminders saved, and none added to the plain note.
    c.Expect(CountOf(saved, "RSVTYPE=") == 3, "the three reminders are saved, the note without one has none");
    // The two one-time reminders are saved with RSVDUE=1; the weekly one is not.
    c.Expect(CountOf(saved, "RSVDUE=1") == 2, "both one-time reminders are saved as shown");
    // No RSV line after the plain note's TEXT.
    c.Expect(saved.find("TEXT=706c61696e\r\r\n") != std::string::npos &&
                 saved.find("RSV", saved.find("TEXT=706c61696e")) == std::string::npos,
             "the note without a reminder ends with its TEXT");
    {
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "-D119", appDir, MakeScratchDir("out") + "\\stdout.txt"), "started again");
        HWND main = p.WaitMainWindow(20000);
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 4; }, 10000), "the four notes are back");
        WaitFor([] { return false; }, 1500);
        console.clear();
        ReadProcessConsole(p.Pid(), &console);
        // No reminder fires on the second start.
        c.Expect(console.find("CheckReminders()") == std::string::npos, "nothing fires again after a restart");
        c.Expect(p.Exit(), "exit");
    }
    return c.ExitCode();
}

// A note on the window titled `title` (whole), with the title and the body
// written as a program that keeps them exactly writes them.
std::string ExactTitleNote(int i, const std::string& title, const std::string& body, int left) {
    // The whole title must match, and its exact form is kept as TITLEW.
    char head[64];
    std::snprintf(head, sizeof head, "[TACKLETITEM%d]\r\n", i);
    char rect[96];
    // 180 wide and 80 high, starting at `left`.
    std::snprintf(rect, sizeof rect, "REC_LEFT=%d\r\nREC_TOP=200\r\nREC_RIGHT=%d\r\nREC_BOTTOM=280\r\n", left,
                  left + 180);
    // The title goes in as CodePageText. TITLEW and the body are written as Hex, the body of its
    // CodePageText.
    return std::string(head) + "TITLEFLAG=1\r\nPRECESSEFLAG=0\r\nEXFULLFLAG=1\r\nTITLE=" + CodePageText(title) +
           "\r\nFULL=1\r\n" + rect + "TEXTFORMAT=0\r\nTEXT=" + Hex(CodePageText(body)) +
           "\r\nTITLEW=" + Hex(title) + "\r\n";
}

// The note owned by `owner`, and its text.
std::string NoteTextOn(DWORD pid, HWND main, HWND owner) {
    // Anything but exactly one note gives a message with the count, which ExpectEq prints.
    const std::vector<HWND> notes = FindNotes(pid, main).ownedBy(owner);
    if (notes.size() != 1) return "(" + std::to_string(notes.size()) + " notes)";
    HWND edit = ::FindWindowExW(notes[0], nullptr, L"Edit", nullptr);
    // The edit control's text, or a marker when the note has none.
    return edit ? pvtest::ControlTextOf(edit) : std::string("(no edit)");
}

// Text outside the code page: Pinvane started from a folder named
// "Müller ☕" keeps its notes beside itself; a note typed with accents,
// emoji and Korean comes back exactly after a restart; two windows whose
// titles differ only in an emoji each get their own note, whichever is in
// front.
int UnicodeTexts(const std::string& exe) {
    // A folder name, typed text and two titles, all with characters outside the code page.
    CChecks c;
    const std::string typed = "Müller café ☕ 한국어 😀 — ①②";
    const std::string smile = "Report 😀 draft";
    const std::string grin = "Report 😃 draft";
    // The folder name holds characters outside the code page.
    const std::string appDir = MakeScratchDir("Müller ☕");
    c.Expect(!appDir.empty(), "a folder named with characters outside the code page");
    const std::string copy = appDir + "\\Pinvane.exe";
    c.Expect(CopyFileTo(exe, copy), "Pinvane copied into it");
    const std::string data = appDir + "\\PinvaneData.ini";
    // A desktop note at 500,400 and two notes for the titles that differ only in their emoji.
    WriteText(data, "[SYSTEM]\r\nTACKLETNUM=3\r\n" + DesktopNote(0, "706c61696e", "") +
                        "REC_LEFT=500\r\nREC_TOP=400\r\nREC_RIGHT=700\r\nREC_BOTTOM=480\r\n" +
                        ExactTitleNote(1, smile, "smile", 100) + ExactTitleNote(2, grin, "grin", 400));
    // Two runs. The second checks what the first saved.
    for (int round = 0; round < 2; ++round) {
        const std::string r = round == 0 ? "first run: " : "after a restart: ";
        // The look-alike windows, the other one in front each time.
        HWND first = MakeTargetWindow(round == 0 ? smile.c_str() : grin.c_str(), 50, 100, 300, 250);
        HWND second = MakeTargetWindow(round == 0 ? grin.c_str() : smile.c_str(), 380, 100, 300, 250);
        HWND smileWindow = round == 0 ? first : second;
        HWND grinWindow = round == 0 ? second : first;
        CPinvaneProcess p;
        c.Expect(p.Start(copy, "", appDir), r + "started from the folder");
        HWND main = p.WaitMainWindow(20000);
        c.Expect(main != nullptr, r + "main window exists");
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 3; }, 10000), r + "three notes show");
        c.ExpectEq(NoteTextOn(p.Pid(), main, smileWindow), "smile", r + "the smiling title has its own note");
        c.ExpectEq(NoteTextOn(p.Pid(), main, grinWindow), "grin", r + "the grinning title has its own note");
        // Desktop notes have no owner.
        const std::vector<HWND> desktop = FindNotes(p.Pid(), main).ownedBy(nullptr);
        HWND edit = desktop.size() == 1 ? ::FindWindowExW(desktop[0], nullptr, L"Edit", nullptr) : nullptr;
        c.Expect(edit != nullptr, r + "the desktop note shows");
        // The text is set through the wide API in the first round and checked in the second.
        if (round == 0) {
            const std::wstring wide = pvtest::Wide(typed);
            ::SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, 5000,
                                  nullptr);
        } else {
            c.ExpectEq(edit ? pvtest::ControlTextOf(edit) : std::string(), typed, r + "the typed text is exact");
        }
        c.Expect(p.Exit(), r + "exit");
        ::DestroyWindow(first);
        ::DestroyWindow(second);
        // Checked after each exit.
        const std::string bytes = ReadFile(data);
        c.Expect(bytes.find("TEXTW=" + Hex(typed)) != std::string::npos, r + "the data file beside it keeps the text exactly");
        c.Expect(bytes.find("TITLEW=" + Hex(smile)) != std::string::npos &&
                     bytes.find("TITLEW=" + Hex(grin)) != std::string::npos,
                 r + "and both exact titles");
    }
    return c.ExitCode();
}

// The serial number of drive `drive` (0 when unknown).
std::uint32_t DriveSerial(char drive) {
    // A root path such as "Q:\".
    const char root[] = {drive, ':', '\\', '\0'};
    DWORD vsn = 0;
    // Zero when GetVolumeInformationA fails.
    return ::GetVolumeInformationA(root, nullptr, 0, &vsn, nullptr, nullptr, nullptr, 0) ? vsn : 0;
}

// The bodies of Pinvane's notes.
std::vector<std::string> NoteBodies(DWORD pid, HWND main) {
    // Notes without an Edit child are skipped.
    std::vector<std::string> bodies;
    for (HWND n : FindNotes(pid, main).all) {
        HWND edit = ::FindWindowExW(n, nullptr, L"Edit", nullptr);
        if (edit) bodies.push_back(pvtest::ControlTextOf(edit));
    }
    return bodies;
}

// True when any body equals the given one exactly.
bool Holds(const std::vector<std::string>& bodies, const std::string& body) {
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// Encrypted notes and a drive change (the test script gives the spare
// drives Q: and R: serial numbers of their own): on its own drive a
// scrambled note reads; its folder copied to the other drive, the note
// shows a notice, not garbage, the start asks whether to read it with the
// drive it came from, No keeps its section as it stood through a save, and
// Yes at the next start reads it and writes it for the drive it is on.
int DriveChange(const std::string& exe) {
    // A note scrambled with Q:'s serial, then copied to R:.
    CChecks c;
    constexpr std::uint32_t kHome = 0x43A1B2C3;
    constexpr std::uint32_t kHere = 0x5A000001;
    const std::string body = "ホームのドライブで書いた本文 (scrambled)";
    const std::string notice =
        "（この付箋の本文は別のドライブの情報で暗号化されているため読めません。ファイルの本文はそのまま残しています）";
    // Without the serial numbers the test script sets, nothing below would hold, so the scenario
    // stops with one failure.
    if (DriveSerial('Q') != kHome || DriveSerial('R') != kHere) {
        c.Expect(false, "the spare drives Q: and R: have their serial numbers (see the test script)");
        return c.ExitCode();
    }
    char name[64];
    // The tick count makes the folder name unique for each run.
    std::snprintf(name, sizeof name, "\\pv-drive-%lu", static_cast<unsigned long>(::GetTickCount()));
    const std::string home = std::string("Q:") + name;
    const std::string here = std::string("R:") + name;
    c.Expect(::CreateDirectoryA(home.c_str(), nullptr) && ::CreateDirectoryA(here.c_str(), nullptr),
             "a folder on each drive");
    c.Expect(CopyFileTo(exe, home + "\\Pinvane.exe"), "Pinvane copied onto Q:");
    // The settings file is written before the first start.
    WriteText(home + "\\MossrelPropaty.ini", "[SV_FORMAT]\r\nFORMAT=1\r\n");
    // One desktop note at 500,400-700,480 with the body above.
    CTackletData note;
    note.TITLE = "DESKTOP";
    note.EXENAME = "DESKTOP";
    note.EXEPATH = "DESKTOP";
    note.TEXT = body;
    note.SetNoteRect({500, 400, 700, 480});
    std::vector<CTackletData> notes{note};
    // Written scrambled with kHome, the serial of Q:.
    c.Expect(WriteDataFile(home + "\\PinvaneData.ini", notes, kTextScrambled, kHome), "a data file scrambled on Q:");

    // Starts the copy in `dir` from `dir` and returns its main window.
    auto start = [&](CPinvaneProcess& p, const std::string& dir, const std::string& what) {
        c.Expect(p.Start(dir + "\\Pinvane.exe", "", dir), what + ": started");
        HWND main = p.WaitMainWindow(20000);
        c.Expect(main != nullptr, what + ": main window exists");
        return main;
    };
    // Checks the start question names drive Q:, then clicks the button. It does not wait for the
    // box to close.
    auto answer = [&](CPinvaneProcess& p, HWND main, int button, const std::string& what) {
        std::string question;
        HWND box = WaitMessageBox(p.Pid(), main, 10000, &question);
        c.Expect(question.find("1 件の付箋は、ドライブ Q: の情報で暗号化されています") != std::string::npos,
                 what + ": the start asks to read it with drive Q:");
        if (box) ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    };
    {
        CPinvaneProcess p;
        // On Q: the body reads without any question.
        HWND main = start(p, home, "on its own drive");
        c.Expect(WaitFor([&] { return Holds(NoteBodies(p.Pid(), main), body); }, 10000), "the body reads");
        c.Expect(p.Exit(), "exit");
    }
    // The folder copied to the other drive.
    for (const char* file : {"\\Pinvane.exe", "\\MossrelPropaty.ini", "\\PinvaneData.ini"})
        c.Expect(CopyFileTo(home + file, here + file), std::string("copied to R: ") + file);
    const std::string data = here + "\\PinvaneData.ini";
    {
        CPinvaneProcess p;
        // The copy on R: asks at start.
        HWND main = start(p, here, "on the other drive");
        answer(p, main, IDNO, "on the other drive");
        c.Expect(WaitFor([&] { return Holds(NoteBodies(p.Pid(), main), notice); }, 10000),
                 "on No a notice shows instead of garbage");
        // A new note: the exit then writes the file.
        PasteDesktopNote(main, 200, 200);
        // The new note gives the exit something to write.
        c.Expect(WaitFor([&] { return FindNotes(p.Pid(), main).all.size() == 2; }, 5000), "a second note is made");
        c.Expect(p.Exit(), "exit");
    }
    // Read with Q:'s key, so the first note's body is only found if its section was kept as it
    // stood.
    const std::vector<CTackletData> asHome = ReadNoteFile(data, kHome);
    c.Expect(asHome.size() == 2 && std::any_of(asHome.begin(), asHome.end(), [&](const CTackletData& n) {
                 return n.TEXT == body;
             }),
             "the file written there keeps the note's section as it was on Q:");
    {
        CPinvaneProcess p;
        HWND main = start(p, here, "again on the other drive");
        answer(p, main, IDYES, "again on the other drive");
        c.Expect(WaitFor([&] { return Holds(NoteBodies(p.Pid(), main), body); }, 10000), "on Yes the body shows");
        c.Expect(p.Exit(), "exit");
    }
    // Read with R:'s key. No note may be marked m_foreignKey.
    const std::vector<CTackletData> asHere = ReadNoteFile(data, kHere);
    c.Expect(asHere.size() == 2 &&
                 std::any_of(asHere.begin(), asHere.end(), [&](const CTackletData& n) { return n.TEXT == body; }) &&
                 std::none_of(asHere.begin(), asHere.end(), [](const CTackletData& n) { return n.m_foreignKey; }),
             "the file now reads on the drive it is on");
    return c.ExitCode();
}

// Starts Pinvane with a desktop note whose reminder fell due while it was
// not running and holds while the balloon shows.
int HoldReminder(const std::string& exe, const std::string& readyFile, const std::string& doneFile) {
    CChecks c;
    // A one-time reminder at a fixed time the test expects to have passed, so it fires at the
    // start.
    const std::string data = "[SYSTEM]\r\nTACKLETNUM=1\r\n" +
                             DesktopNote(0, "89ef8b638e9197bf82f0919782e9",
                                         "RSVTYPE=1\r\nRSVYEAR=2026\r\nRSVMONTH=1\r\nRSVDAY=5\r\nRSVHOUR=9\r\n"
                                         "RSVMINUTE=30\r\n") +
                             "REC_LEFT=500\r\nREC_TOP=300\r\nREC_RIGHT=700\r\nREC_BOTTOM=380\r\n";
    std::string appDir;
    CPinvaneProcess p;
    HWND main = StartInstalled(c, exe, p, &appDir, data);
    c.Expect(WaitFor([&] { return main && FindNotes(p.Pid(), main).all.size() == 1; }, 10000), "the note shows");
    WaitFor([] { return false; }, 1500);  // the balloon fades in
    HoldForScreenshot(readyFile, doneFile);
    c.Expect(p.Exit(), "ends on exit");
    return c.ExitCode();
}

// The desktop-paste hotkey of a new settings file held by another program
// (as Windows holds Win+V): the start says so once, in the tray balloon,
// and the properties dialog shows it.
int DesktopHotkeyRefused(const std::string& exe) {
    CChecks c;
    // A small window of this process that holds the hotkey.
    HWND holder = MakeTargetWindow("PvDrive Holder", 0, 0, 10, 10);
    // Win+Alt+V is the default of a new settings file.
    c.Expect(::RegisterHotKey(holder, 1, MOD_WIN | MOD_ALT, 'V') != FALSE, "another program holds Win+Alt+V");
    std::string appDir;
    const std::string copy = InstallCopy(exe, &appDir);
    const std::string outDir = MakeScratchDir("out");
    CPinvaneProcess p;
    // The working directory and the output file are in outDir.
    c.Expect(p.Start(copy, "-D119", outDir, outDir + "\\stdout.txt"), "started with the debug console");
    HWND main = p.WaitMainWindow(20000);
    c.Expect(main != nullptr, "main window exists");
    WaitFor([] { return false; }, 2500);  // the tray icon is up, and two tray ticks have passed
    std::string console;
    c.Expect(ReadProcessConsole(p.Pid(), &console), "the console is read");
    // The trace line of the failed registration.
    c.Expect(console.find("RegisterHotKey() Error=") != std::string::npos, "the refusal is traced");
    // Exactly one balloon notice.
    c.Expect(CountOf(console, "CControlDlg::ShowPendingNotice()") == 1, "the balloon tells of it once");
    HWND dialog = OpenPanelDialog(p.Pid(), main, 1018, "プロパティ設定");
    c.Expect(dialog != nullptr, "プロパティ設定 opens");
    // Control 1191 is the dialog's line about the refused hotkey.
    HWND status = dialog ? ::GetDlgItem(dialog, 1191) : nullptr;
    c.Expect(status && ::IsWindowVisible(status), "the dialog has a line about it");
    c.ExpectEq(status ? TextOf(status) : std::string(), "デスクトップへの貼り付けホットキーは未登録です.",
               "saying the desktop hotkey is not registered");
    if (dialog) ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return !::IsWindow(dialog); }, 3000);
    console.clear();
    ReadProcessConsole(p.Pid(), &console);
    // Still one after the dialog was opened and closed.
    c.Expect(CountOf(console, "CControlDlg::ShowPendingNotice()") == 1, "and only once");
    c.Expect(p.Exit(), "exit");
    ::UnregisterHotKey(holder, 1);
    ::DestroyWindow(holder);
    return c.ExitCode();
}

// The balloon of a refused desktop hotkey, held for a screenshot.
int HoldHotkeyNotice(const std::string& exe, const std::string& readyFile, const std::string& doneFile) {
    CChecks c;
    // The same holder as in DesktopHotkeyRefused.
    HWND holder = MakeTargetWindow("PvDrive Holder", 0, 0, 10, 10);
    c.Expect(::RegisterHotKey(holder, 1, MOD_WIN | MOD_ALT, 'V') != FALSE, "another program holds Win+Alt+V");
    std::string appDir;
    CPinvaneProcess p;
    StartInstalled(c, exe, p, &appDir);
    WaitFor([] { return false; }, 4500);  // the first tray tick, then the tray shows balloons 2 s after asked
    HoldForScreenshot(readyFile, doneFile);
    c.Expect(p.Exit(), "ends on exit");
    ::UnregisterHotKey(holder, 1);
    ::DestroyWindow(holder);
    return c.ExitCode();
}

// Scenarios are chosen by name. The hold scenarios need two more paths and fall through to the
// unknown-scenario message without them.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pvdrive <scenario> <Pinvane.exe> [...]\n");
        return 2;
    }
    std::string scenario = argv[1];
    // The executable path is given to every scenario as a Windows path.
    std::string exe = ToWindowsPath(argv[2]);
    if (scenario == "hidden-start") return HiddenStart(exe);
    if (scenario == "single-instance") return SingleInstance(exe);
    if (scenario == "debug-switch") return DebugSwitch(exe);
    if (scenario == "notes-on-windows") return NotesOnWindows(exe);
    if (scenario == "extension-and-hotkey") return ExtensionAndHotkey(exe);
    if (scenario == "main-window") return MainWindow(exe);
    if (scenario == "manual-save") return ManualSave(exe);
    if (scenario == "renamed-copy") return RenamedCopy(exe);
    if (scenario == "unicode-texts") return UnicodeTexts(exe);
    if (scenario == "properties-hotkey") return PropertiesHotkey(exe);
    if (scenario == "logoff") return Logoff(exe);
    if (scenario == "child-conditions") return ChildConditions(exe);
    if (scenario == "presets-kept") return PresetsKept(exe);
    if (scenario == "save-failures") return SaveFailures(exe);
    if (scenario == "autosave-then-kill") return AutosaveThenKill(exe);
    if (scenario == "kill-during-save") return KillDuringSave(exe);
    if (scenario == "match-tips") return MatchTips(exe);
    if (scenario == "offscreen-rescue") return OffscreenRescue(exe);
    if (scenario == "reminders") return Reminders(exe);
    if (scenario == "synced-folder") return SyncedFolder(exe);
    if (scenario == "two-pcs") return TwoPcs(exe);
    if (scenario == "drive-change") return DriveChange(exe);
    // With fewer than five arguments, these names end at the unknown-scenario exit code 2.
    if (scenario == "hold-tray-menu" && argc >= 5)
        return HoldTrayMenu(exe, ToWindowsPath(argv[3]), ToWindowsPath(argv[4]));
    if (scenario == "hold-notes" && argc >= 5) return HoldNotes(exe, ToWindowsPath(argv[3]), ToWindowsPath(argv[4]));
    if (scenario == "hold-match-tip" && argc >= 5) {
        const std::string ready = ToWindowsPath(argv[3]), done = ToWindowsPath(argv[4]);
        // The hold step goes to HoldMatchTip as a callback that captures both paths.
        return HoldMatchTip(exe, [&] { HoldForScreenshot(ready, done); });
    }
    if (scenario == "hold-reminder" && argc >= 5)
        return HoldReminder(exe, ToWindowsPath(argv[3]), ToWindowsPath(argv[4]));
    if (scenario == "desktop-hotkey-refused") return DesktopHotkeyRefused(exe);
    if (scenario == "hold-hotkey-notice" && argc >= 5)
        return HoldHotkeyNotice(exe, ToWindowsPath(argv[3]), ToWindowsPath(argv[4]));
    if (scenario == "hold-main" && argc >= 5)
        return HoldMainWindow(exe, ToWindowsPath(argv[3]), ToWindowsPath(argv[4]));
    // Exit code 2 for a usage error, as with too few arguments.
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 2;
}
