// The controller with real windows under Wine: the window list, attaching,
// detaching, following and the note requests.
#include "ControllerFixture.h"
#include "data/IniFile.h"
#include "data/NoteFile.h"
#include "data/MbString.h"
#include "data/TextProtect.h"
#include "WinTestUtil.h"

#include "controller/ControlDlg.h"
#include "controller/ExtensionRequest.h"
#include "controller/TargetWatch.h"
#include "controller/WindowList.h"
#include "notewin/WindowSystem.h"
#include "res/resource.h"
#include "notewin/TackletWin.h"
#include "WindowFinder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

using wintest::CTargetWindow;
using wintest::Pump;

namespace {

// Fixture for the controller tests; the controller `control`, the `host` window and the `scratch`
// folder come from CControllerFixture.
class ControllerTest : public CControllerFixture {
protected:

    // A note for windows of this program titled `title`.
    CTackletData NoteFor(const char* title) {
        // The note's title and exe name match windows of this test program with that title, and
        // its text is the title, so each note can be told apart.
        CTackletData note;
        note.TITLE = title;
        note.EXENAME = wintest::OwnExeName();
        note.TEXT = title;
        return note;
    }
    CTackletData& Note(size_t i) { return control.Notes()[i]; }
    // A detached note has no m_pWin, so this and the helpers below return null for it instead of
    // dereferencing it.
    HWND NoteHwnd(size_t i) { return Note(i).m_pWin ? reinterpret_cast<HWND>(Note(i).m_pWin->Handle()) : nullptr; }
    HWND OwnerOf(size_t i) { return NoteHwnd(i) ? ::GetWindow(NoteHwnd(i), GW_OWNER) : nullptr; }
    // A window created with the desktop as owner has no owner of its own.
    HWND TargetOf(size_t i) { return Note(i).m_pWin ? static_cast<CTackletWin*>(Note(i).m_pWin)->TargetHwnd() : nullptr; }
    RECT NoteRect(size_t i) {
        RECT r{};
        ::GetWindowRect(NoteHwnd(i), &r);
        return r;
    }
    bool Listed(HWND h) {
        // A window counts as listed when its handle is in the controller's window list as it stood
        // at the last MatchTick.
        const auto& list = control.WindowList();
        return std::any_of(list.begin(), list.end(), [h](const CWinInf& w) { return ToHwnd(w.hWnd) == h; });
    }

};

TEST_F(ControllerTest, WindowListStartsWithTheDesktopAndSkipsIneligibleWindows) {
    // Only `good` is eligible. The others are each ineligible in one way: hidden, untitled,
    // disabled, off every screen, zero width, titled like the shell (in lower case) or minimised.
    CTargetWindow good("PvTarget good", 100, 100, 300, 200);
    CTargetWindow hidden("PvTarget hidden", 100, 100, 300, 200);
    ::ShowWindow(hidden.Hwnd(), SW_HIDE);
    CTargetWindow untitled("", 100, 100, 300, 200);
    CTargetWindow disabled("PvTarget disabled", 100, 100, 300, 200);
    ::EnableWindow(disabled.Hwnd(), FALSE);
    CTargetWindow offscreen("PvTarget offscreen", -5000, -5000, 300, 200);
    CTargetWindow flat("PvTarget flat", 100, 100, 0, 200, WS_POPUP | WS_VISIBLE);
    CTargetWindow shell("program manager", 100, 100, 300, 200);
    CTargetWindow minimised("PvTarget minimised", 100, 100, 300, 200);
    ::ShowWindow(minimised.Hwnd(), SW_MINIMIZE);

    control.MatchTick();
    const auto& list = control.WindowList();
    ASSERT_FALSE(list.empty());
    // The desktop always heads the list, with "DESKTOP" as both its title and its exe name.
    EXPECT_EQ(ToHwnd(list[0].hWnd), ::GetDesktopWindow());
    EXPECT_EQ(list[0].title, "DESKTOP");
    EXPECT_EQ(list[0].exeName, "DESKTOP");
    EXPECT_TRUE(Listed(good.Hwnd()));
    const std::pair<const char*, HWND> skipped[] = {
        {"hidden", hidden.Hwnd()},         {"untitled", untitled.Hwnd()}, {"disabled", disabled.Hwnd()},
        {"offscreen", offscreen.Hwnd()},   {"flat", flat.Hwnd()},         {"shell", shell.Hwnd()},
        {"minimised", minimised.Hwnd()},
    };
    for (const auto& [name, h] : skipped) EXPECT_FALSE(Listed(h)) << name;
    auto it = std::find_if(list.begin(), list.end(), [&](const CWinInf& w) { return ToHwnd(w.hWnd) == good.Hwnd(); });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->exeName, wintest::OwnExeName());
    // The path is upper-cased before the search, so the comparison with the exe name does not
    // depend on the case of the path.
    EXPECT_NE(MbToUpper(it->exePath).find(wintest::OwnExeName()), std::string::npos) << it->exePath;
}

TEST_F(ControllerTest, WindowsOfTheOwnProcessAreNeverTargetsWhateverTheFileName) {
    // This program is a test program, not Pinvane.exe: its windows are ours by process, not by name.
    ASSERT_NE(wintest::OwnExeName(), "PINVANE.EXE");
    CTargetWindow own("PvTarget own", 100, 100, 300, 200);
    control.AddNote(NoteFor("PvTarget own"));
    // Each case sets the own process id and then checks three things that must agree: whether the
    // window is listed, whether it is a paste target, and whether the note attaches to it. An id
    // of 0 means no process is excluded; adding 4 to this process's id gives an id that differs
    // from it.
    const struct {
        const char* name;
        DWORD ownProcess;
        bool target;
    } cases[] = {
        {"no own process given", 0, true},
        {"another process", ::GetCurrentProcessId() + 4, true},
        {"this process", ::GetCurrentProcessId(), false},
    };
    for (const auto& c : cases) {
        control.SetOwnProcess(c.ownProcess);
        control.MatchTick();
        EXPECT_EQ(Listed(own.Hwnd()), c.target) << c.name;
        EXPECT_EQ(control.IsPasteTarget(own.Hwnd()), c.target) << c.name;
        EXPECT_EQ(Note(0).m_bAttached == 1, c.target) << c.name;
    }
}

TEST_F(ControllerTest, PasteTargetTests) {
    CTargetWindow good("PvTarget paste", 100, 100, 300, 200);
    CTargetWindow shell("Program Manager", 100, 100, 300, 200);
    CTargetWindow lower("program manager", 100, 100, 300, 200);
    CTargetWindow disabled("PvTarget disabled", 100, 100, 300, 200);
    ::EnableWindow(disabled.Hwnd(), FALSE);
    // IsPasteTarget is asked directly, so these checks do not depend on any tick or on the window
    // list.
    EXPECT_TRUE(control.IsPasteTarget(good.Hwnd()));
    EXPECT_FALSE(control.IsPasteTarget(shell.Hwnd()));
    // Unlike the window list, the paste test compares the title exactly.
    EXPECT_TRUE(control.IsPasteTarget(lower.Hwnd()));
    EXPECT_FALSE(control.IsPasteTarget(disabled.Hwnd()));
    // A null handle is refused rather than looked up.
    EXPECT_FALSE(control.IsPasteTarget(nullptr));
}

TEST_F(ControllerTest, DetachedNoteTakesTheFrontmostMatchAndKeepsIt) {
    CTargetWindow back("PvTarget same", 100, 100, 300, 200);
    CTargetWindow front("PvTarget same", 150, 150, 300, 200);
    ::SetWindowPos(front.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    control.AddNote(NoteFor("PvTarget same"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(0), front.Hwnd());

    ::SetWindowPos(back.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    control.MatchTick();
    EXPECT_EQ(OwnerOf(0), front.Hwnd());
}

// What the start leaves until the notes are shown runs after the first
// matching tick, once.
TEST_F(ControllerTest, TheAfterFirstTickHookRunsOnceAfterATimerTick) {
    CTargetWindow any("PvTarget any", 100, 100, 300, 200);
    CTackletData note = NoteFor("x");
    note.TITLEFLAG = note.PRECESSEFLAG = note.EXTENTFLAG = 0;
    control.AddNote(note);
    int runs = 0;
    bool shownFirst = false;
    // The hook records whether the note already sits on the desktop when it runs, which proves the
    // notes are placed before the hook.
    control.SetAfterFirstTick([&] {
        ++runs;
        shownFirst = TargetOf(0) == ::GetDesktopWindow();
    });
    EXPECT_EQ(runs, 0);
    ::SendMessageW(control.GetHwnd(), WM_TIMER, TIMER_MATCH, 0);
    ::SendMessageW(control.GetHwnd(), WM_TIMER, TIMER_MATCH, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownFirst) << "the notes are shown before it runs";
}

TEST_F(ControllerTest, NoteWithoutConditionsLandsOnTheDesktop) {
    CTargetWindow any("PvTarget any", 100, 100, 300, 200);
    CTackletData note = NoteFor("x");
    // With all three condition flags cleared, the note matches no particular window and is placed
    // on the desktop.
    note.TITLEFLAG = note.PRECESSEFLAG = note.EXTENTFLAG = 0;
    control.AddNote(note);
    control.MatchTick();
    EXPECT_EQ(TargetOf(0), ::GetDesktopWindow());
}

struct DetachCase {
    const char* name;
    std::function<void(HWND)> leave;
    std::function<void(HWND)> comeBack;  // null: the window cannot come back
};

TEST_F(ControllerTest, DetachesWhenTheTargetLeavesAndComesBackAtTheSameOffset) {
    // Each case makes the target leave the window list and then return it to the same state and
    // place.
    const DetachCase cases[] = {
        {"minimised", [](HWND h) { ::ShowWindow(h, SW_MINIMIZE); }, [](HWND h) { ::ShowWindow(h, SW_RESTORE); }},
        {"hidden", [](HWND h) { ::ShowWindow(h, SW_HIDE); }, [](HWND h) { ::ShowWindow(h, SW_SHOWNOACTIVATE); }},
        {"disabled", [](HWND h) { ::EnableWindow(h, FALSE); }, [](HWND h) { ::EnableWindow(h, TRUE); }},
        {"retitled", [](HWND h) { ::SetWindowTextA(h, "PvTarget other"); },
         [](HWND h) { ::SetWindowTextA(h, "PvTarget leave"); }},
        {"moved off every monitor",
         [](HWND h) { ::SetWindowPos(h, nullptr, -6000, -6000, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         [](HWND h) { ::SetWindowPos(h, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
    };
    for (const DetachCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each round builds its own target and its own note, and removes the note at the end, so
        // Note(0) always refers to this round's note.
        CTargetWindow target("PvTarget leave", 200, 150, 400, 300);
        control.AddNote(NoteFor("PvTarget leave"));
        control.MatchTick();
        ASSERT_EQ(Note(0).m_bAttached, 1);
        // The note is placed at (230,190), which is (30,40) from the target at (200,150); that
        // offset must survive the detach.
        Note(0).m_pWin->MoveWindow(230, 190, 150, 60);
        RECT before = NoteRect(0);
        // ACSDATE is cleared so that a positive value afterwards can only come from the detach.
        Note(0).ACSDATE = 0;

        k.leave(target.Hwnd());
        Pump(20);
        control.MatchTick();
        EXPECT_EQ(Note(0).m_bAttached, 0);
        EXPECT_EQ(Note(0).m_pWin, nullptr);
        EXPECT_GT(Note(0).ACSDATE, 0) << "access time touched on detach";
        // When detached the note keeps the screen position it last had; after the target returns
        // to (200,150), the same offset gives the same left and top.
        EXPECT_EQ(Note(0).REC_LEFT, before.left);

        k.comeBack(target.Hwnd());
        Pump(20);
        control.MatchTick();
        ASSERT_EQ(Note(0).m_bAttached, 1);
        EXPECT_EQ(OwnerOf(0), target.Hwnd());
        RECT after = NoteRect(0);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        // The note window is ended before its record is removed, so no window is left behind for
        // the next case.
        Note(0).EndTacklet();
        control.Notes().RemoveAt(0);
    }
}

TEST_F(ControllerTest, ClosedTargetLetsTheNoteReturnOnANewWindowAtTheSameOffset) {
    auto first = std::make_unique<CTargetWindow>("PvTarget reopen", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget reopen"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    // The note goes to (120,130), which is offset (20,30) from the first window at (100,100).
    Note(0).m_pWin->MoveWindow(120, 130, 150, 60);

    first.reset();
    control.MatchTick();
    EXPECT_EQ(Note(0).m_bAttached, 0);
    EXPECT_EQ(Note(0).REC_LEFT, 120) << "state kept although the system destroyed the note with its owner";

    // The new window at (300,250) must receive the note at the saved offset, that is at (320,280).
    CTargetWindow second("PvTarget reopen", 300, 250, 400, 300);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(0), second.Hwnd());
    RECT r = NoteRect(0);
    EXPECT_EQ(r.left - 300, 20);
    EXPECT_EQ(r.top - 250, 30);
}

// The tick tests again only windows that are new or changed and notes that
// are new or newly detached: each of these must still be seen.
TEST_F(ControllerTest, AWindowWhoseTitleChangesIntoAMatchGetsItsNote) {
    CTargetWindow target("PvTarget draft", 100, 100, 300, 200);
    control.AddNote(NoteFor("PvTarget final"));
    control.MatchTick();
    // A second tick with nothing changed leaves the note detached, so only the title change below
    // can trigger the match.
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 0);
    ::SetWindowTextW(target.Hwnd(), L"PvTarget final");
    Pump(20);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(0), target.Hwnd());
}

TEST_F(ControllerTest, ANoteDetachedWhileItsWindowStaysIsShownAgain) {
    CTargetWindow target("PvTarget stays", 100, 100, 300, 200);
    control.AddNote(NoteFor("PvTarget stays"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    // Here the note is detached without any change to its window, so the next tick must pick it up
    // as a newly detached note.
    Note(0).EndTacklet();  // as saving every note does
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(0), target.Hwnd());
}

// Under Wine a freed handle's slot is handed out again at once with its
// generation counted up (1 after 0xFFFE). Taking and freeing a menu (a user
// handle like a window's) until the generation has gone round makes the
// next window get `closed`'s handle. False when the slot is not reused so.
bool TurnHandleRound(HWND closed) {
    // The low 16 bits of a handle are taken as its slot and the high 16 bits as its generation. If
    // a menu gets a different slot, the reuse assumed here does not hold and the function gives
    // up. Otherwise the generation that follows is computed, with 0xFFFF wrapping to 1, and the
    // loop stops once it equals the closed handle's. For example, if the closed generation is 5
    // and a menu got 4, the next window gets generation 5. At most 0x10000 rounds cover a full
    // cycle.
    const UINT_PTR want = reinterpret_cast<UINT_PTR>(closed);
    for (int i = 0; i < 0x10000; ++i) {
        const HMENU menu = ::CreateMenu();
        const UINT_PTR got = reinterpret_cast<UINT_PTR>(menu);
        ::DestroyMenu(menu);
        if ((got & 0xFFFF) != (want & 0xFFFF)) return false;
        const UINT_PTR next = ((got >> 16) & 0xFFFF) + 1;
        if ((next >= 0xFFFF ? 1 : next) == ((want >> 16) & 0xFFFF)) return true;
    }
    return false;
}

TEST_F(ControllerTest, AWindowOnTheHandleOfAClosedOneIsMatchedAsNew) {
    auto first = std::make_unique<CTargetWindow>("PvTarget reuse A", 100, 100, 300, 200);
    // AddNote puts each note at the head, so Note(0) is the "A" note and Note(1) is the "B" note.
    control.AddNote(NoteFor("PvTarget reuse B"));
    control.AddNote(NoteFor("PvTarget reuse A"));
    control.MatchTick();
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    ASSERT_EQ(Note(1).m_bAttached, 0);
    const HWND handle = first->Hwnd();
    first->Close();
    ASSERT_TRUE(TurnHandleRound(handle)) << "the window system does not hand the handle out again";
    CTargetWindow second("PvTarget reuse B", 100, 100, 300, 200);
    // `second` now has the handle of the closed `first` but a different title. The tick must treat
    // it as new: the "A" note detaches and the "B" note attaches to it.
    ASSERT_EQ(second.Hwnd(), handle);
    control.MatchTick();
    EXPECT_EQ(Note(0).m_bAttached, 0);
    ASSERT_EQ(Note(1).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(1), handle);
}

TEST_F(ControllerTest, TextTypedIntoANoteSurvivesItsTargetClosing) {
    auto target = std::make_unique<CTargetWindow>("PvTarget typed", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget typed"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    auto* win = static_cast<CTackletWin*>(Note(0).m_pWin);
    ::SetWindowTextA(win->EditHwnd(), "typed just before closing");
    target.reset();  // the system destroys the owned note window too
    control.MatchTick();
    EXPECT_EQ(Note(0).m_bAttached, 0);
    EXPECT_EQ(Note(0).TEXT, "typed just before closing");
}

TEST_F(ControllerTest, NoteFollowsItsMovedTarget) {
    CTargetWindow target("PvTarget follow", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget follow"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    RECT before = NoteRect(0);
    ::SetWindowPos(target.Hwnd(), nullptr, 160, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    static_cast<CTackletWin*>(Note(0).m_pWin)->FollowTargetOnce();
    RECT after = NoteRect(0);
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 40);
}

// Moving the target is enough: the target watch wakes the controller, no
// tick or timer of the test's own is needed.
TEST_F(ControllerTest, NoteFollowsItsTargetThroughTheTargetWatch) {
    CTargetWindow target("PvTarget watched", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget watched"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    const RECT before = NoteRect(0);
    ::SetWindowPos(target.Hwnd(), nullptr, 130, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The loop pumps messages for up to 100 rounds of 50 ms, stopping as soon as the note's left
    // edge changes.
    for (int i = 0; i < 100 && NoteRect(0).left == before.left; ++i) Pump(50);
    EXPECT_EQ(NoteRect(0).left - before.left, 30);
    EXPECT_EQ(NoteRect(0).top - before.top, 50);
}

TEST_F(ControllerTest, DesktopNoteStaysShown) {
    // Pasting to the desktop creates a note whose target is the desktop; the window that opens and
    // closes below must not disturb it.
    control.PasteToDesktop();
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    {
        CTargetWindow other("PvTarget other", 100, 100, 300, 200);
        control.MatchTick();
    }
    control.MatchTick();
    EXPECT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(TargetOf(0), ::GetDesktopWindow());
    EXPECT_TRUE(::IsWindowVisible(NoteHwnd(0)));
}

// The release polling runs only while a latch waits: a hotkey starts it,
// five polls with the key up release the latch and stop it again.
TEST_F(ControllerTest, ReleasePollingRunsOnlyWhileAHotkeyWaitsForRelease) {
    const HWND hwnd = control.GetHwnd();
    ::SendMessageA(hwnd, WM_HOTKEY, HOTKEY_PASTE_DESKTOP, 0);
    ::SendMessageA(hwnd, WM_HOTKEY, HOTKEY_PASTE_DESKTOP, 0);  // latched: no second note
    ASSERT_EQ(control.Notes().Size(), 1u);
    Pump(1500);  // the timer started by the hotkey polls the key up five times
    // KillTimer returns FALSE when the timer is not running, so it works as a probe; when it
    // returns TRUE it has also stopped the timer it found.
    EXPECT_FALSE(::KillTimer(hwnd, TIMER_HOTKEY_RELEASE)) << "the polling stops once the latch is released";
    ::SendMessageA(hwnd, WM_HOTKEY, HOTKEY_PASTE_DESKTOP, 0);
    EXPECT_EQ(control.Notes().Size(), 2u);
    EXPECT_TRUE(::KillTimer(hwnd, TIMER_HOTKEY_RELEASE)) << "armed again by the next hotkey";
}

TEST_F(ControllerTest, PasteToWindowCentresOnTheCursorOnlyInsideTheWindow) {
    CTargetWindow target("PvTarget paste", 100, 100, 400, 300);
    ::SetCursorPos(5, 5);
    control.PasteToWindow(target.Hwnd());
    ASSERT_EQ(control.Notes().Size(), 1u);
    EXPECT_EQ(Note(0).TITLE, "PvTarget paste");
    EXPECT_EQ(Note(0).EXENAME, wintest::OwnExeName());
    EXPECT_EQ(Note(0).REC_LEFT, Note(0).REC_RIGHT) << "outside: no position, centred when shown";

    ::SetCursorPos(300, 250);
    control.PasteToWindow(target.Hwnd());
    ASSERT_EQ(control.Notes().Size(), 2u);
    EXPECT_EQ(Note(0).REC_LEFT, 300 - 100);
    EXPECT_EQ(Note(0).REC_TOP, 250 - 30);
    EXPECT_EQ(Note(0).REC_RIGHT, 300 + 100);
    EXPECT_EQ(Note(0).REC_BOTTOM, 250 + 30);
    EXPECT_EQ(Note(0).TGT_LEFT, target.Rect().left);
    EXPECT_EQ(Note(1).m_bModified, 1);

    // A window titled "Program Manager" is not a paste target, so no note is added.
    CTargetWindow shell("Program Manager", 100, 100, 400, 300);
    control.PasteToWindow(shell.Hwnd());
    EXPECT_EQ(control.Notes().Size(), 2u);
}

TEST_F(ControllerTest, RequestsFindTheCallerAndActOnIt) {
    CTargetWindow target("PvTarget requests", 100, 100, 400, 300);
    for (int i = 0; i < 3; ++i) control.AddNote(NoteFor("PvTarget requests"));
    control.MatchTick();
    for (size_t i = 0; i < 3; ++i) ASSERT_EQ(Note(i).m_bAttached, 1);
    for (auto& n : control.Notes().Items()) n.m_bModified = 0;

    // Duplicate: 5 pixels right of and below, detached, at the head.
    Note(1).m_pWin->MoveWindow(120, 130, 150, 60);
    control.notifyCopyWindow(NoteHwnd(1));
    ASSERT_EQ(control.Notes().Size(), 4u);
    EXPECT_EQ(Note(0).m_bAttached, 0);
    EXPECT_EQ(Note(0).REC_LEFT, 125);
    EXPECT_EQ(Note(0).REC_TOP, 135);

    // Delete the note at position 2: the following ones are marked.
    for (auto& n : control.Notes().Items()) n.m_bModified = 0;
    HWND gone = NoteHwnd(2);
    // Deleting index 2 shifts the next note into index 2, and only that note and those after it
    // are marked modified; Note(0) is not.
    control.notifyDeleteWindow(gone);
    ASSERT_EQ(control.Notes().Size(), 3u);
    EXPECT_FALSE(::IsWindow(gone));
    EXPECT_EQ(Note(0).m_bModified, 0);
    EXPECT_EQ(Note(2).m_bModified, 1);

    // A caller that is no note changes nothing.
    control.notifyDeleteWindow(target.Hwnd());
    EXPECT_EQ(control.Notes().Size(), 3u);
}

TEST_F(ControllerTest, CompositionCountsOverlapsAndMergesOne) {
    CTargetWindow target("PvTarget merge", 100, 100, 500, 400);
    for (int i = 0; i < 3; ++i) control.AddNote(NoteFor("PvTarget merge"));
    control.MatchTick();
    // Notes 0 and 1 overlap, since (110,110) and (150,120) are both 100x50. Note 2 at (400,400)
    // overlaps neither, so composing it merges nothing and returns 0.
    Note(0).m_pWin->MoveWindow(110, 110, 100, 50);
    Note(1).m_pWin->MoveWindow(150, 120, 100, 50);
    Note(2).m_pWin->MoveWindow(400, 400, 100, 50);
    Note(0).m_pWin->SetText("abc");
    Note(1).m_pWin->SetText("def");
    EXPECT_EQ(control.notifyComposition(NoteHwnd(2)), 0);
    // At (130,115) note 2 overlaps both others, and the result is the count of 2 overlapping
    // notes.
    Note(2).m_pWin->MoveWindow(130, 115, 100, 50);
    EXPECT_EQ(control.notifyComposition(NoteHwnd(2)), 2);
    Note(2).m_pWin->MoveWindow(400, 400, 100, 50);
    // With 3999 characters in note 0, merging is refused with -1, and all three notes remain.
    Note(0).m_pWin->SetText(std::string(3999, 'x'));
    EXPECT_EQ(control.notifyComposition(NoteHwnd(0)), -1);
    EXPECT_EQ(control.Notes().Size(), 3u);
    Note(0).m_pWin->SetText("abc");
    // With note 2 moved away, note 0 overlaps only note 1. The merge returns 1, removes one note
    // and joins the texts as "abcdef".
    EXPECT_EQ(control.notifyComposition(NoteHwnd(0)), 1);
    ASSERT_EQ(control.Notes().Size(), 2u);
    EXPECT_EQ(Note(0).GetText(), "abcdef");
}

TEST_F(ControllerTest, MoveToDesktopCentresOnTheScreenAndReappears) {
    CTargetWindow target("PvTarget desk", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget desk"));
    control.MatchTick();
    Note(0).m_pWin->MoveWindow(120, 130, 200, 60);
    control.notifyMoveDesktop(NoteHwnd(0));
    EXPECT_EQ(Note(0).EXENAME, "DESKTOP");
    RECT screen{};
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    // The note is centred on the desktop's width: on a 1024-pixel screen a 200-pixel note gets
    // REC_LEFT (1024 − 200) / 2 = 412.
    EXPECT_EQ(Note(0).REC_LEFT, (screen.right - 200) / 2);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(TargetOf(0), ::GetDesktopWindow());
}

TEST_F(ControllerTest, SaveAllDetachesWritesAndTheNextStartRestores) {
    CTargetWindow target("PvTarget save", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget save"));
    control.MatchTick();
    Note(0).m_pWin->MoveWindow(140, 150, 180, 70);
    Note(0).m_pWin->SetText("saved text");
    // SaveAll both writes the data file and detaches every note.
    control.SaveAll();
    EXPECT_EQ(Note(0).m_bAttached, 0);

    // A second controller reads the file written by the first, which stands in for the next start.
    // Its timer 103 is stopped so that it does not fire during the test.
    CControlDlg again;
    ASSERT_TRUE(again.Create(host.Hwnd()));
    wintest::LoadStartupNotes(again, scratch.Path() + "\\PinvaneData.ini");
    ::KillTimer(again.GetHwnd(), 103);
    ASSERT_EQ(again.Notes().Size(), 1u);
    EXPECT_EQ(again.Notes()[0].TEXT, "saved text");
    // Both controllers share the records' window system; attach through the new one.
    again.MatchTick();
    ASSERT_EQ(again.Notes()[0].m_bAttached, 1);
    RECT r{};
    ::GetWindowRect(reinterpret_cast<HWND>(again.Notes()[0].m_pWin->Handle()), &r);
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right - r.left, 180);
    again.Notes()[0].EndTacklet();
    again.DestroyWindow();
}

// A condition on a child text with a line break still matches after a
// restart: the text comes back whole from the data file.
TEST_F(ControllerTest, AChildTextWithALineBreakStillMatchesAfterARestart) {
    CTargetWindow target("PvTarget child", 100, 100, 400, 300);
    // The child text contains a CRLF line break and double-byte characters, so storing it in the
    // data file must keep both intact.
    const std::string text = "OK\r\n押してください";
    const HWND child = ::CreateWindowExW(0, L"EDIT", pvtest::Wide(text).c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 60,
                                         target.Hwnd(), reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    CTackletData note = NoteFor("PvTarget child");
    // The note's window condition is narrowed to the child with class "Edit", control id 77 and
    // the exact text.
    note.EXTENTFLAG = 1;
    note.EXFULLFLAG = 1;
    note.EXCLASS = "Edit";
    note.EXCTLID = 77;
    note.EXTEXT = text;
    control.AddNote(note);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    control.SaveAll();

    CControlDlg again;
    ASSERT_TRUE(again.Create(host.Hwnd()));
    wintest::LoadStartupNotes(again, scratch.Path() + "\\PinvaneData.ini");
    ::KillTimer(again.GetHwnd(), 103);
    ASSERT_EQ(again.Notes().Size(), 1u);
    EXPECT_EQ(again.Notes()[0].EXTEXT, text);
    again.MatchTick();
    EXPECT_EQ(again.Notes()[0].m_bAttached, 1);
    if (again.Notes()[0].m_bAttached == 1) again.Notes()[0].EndTacklet();
    again.DestroyWindow();
}

// A body the program could not read shows its notice in the note and goes
// back to the file as it stood there, through the note window and a save.
TEST_F(ControllerTest, AnUnreadableBodyIsShownAsANoticeAndSavedAsItStood) {
    CTargetWindow target("PvTarget body", 100, 100, 400, 300);
    CTackletData note = NoteFor("PvTarget body");
    // The body is given in its stored form (format 7 plus raw digits) with the notice as its
    // displayed text, as a note whose body could not be read would be.
    note.TEXT = kUnreadableBodyNotice;
    note.m_storedFormat = 7;
    note.m_storedDigits = "0011223344";
    control.AddNote(note);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(Note(0).m_pWin->GetText(), kUnreadableBodyNotice);
    ASSERT_TRUE(control.SaveAll(false));
    const CIniFile saved = CIniFile::Load(scratch.Path() + "\\PinvaneData.ini");
    // The saved entry keeps the stored format and digits, not the displayed notice.
    EXPECT_EQ(saved.GetString("TACKLETITEM0", "TEXTFORMAT", ""), "7");
    EXPECT_EQ(saved.GetString("TACKLETITEM0", "TEXT", ""), "0011223344");
}

// Notes scrambled on another drive: shown without garbage, saved as they
// stood, told once; once a drive with their key is connected the user is
// asked (once per drive) and, on Yes, they read and are written anew.
TEST_F(ControllerTest, NotesOfAnotherDrivesKeyAreKeptUnreadUntilThatDriveIsThere) {
    constexpr std::uint32_t kHome = 0x43A1B2C3;  // this drive's key is 0 (no serial provider)
    const std::string body = "ホームのドライブで書いた本文です。";
    const std::string path = scratch.Path() + "\\PinvaneData.ini";
    CTargetWindow target("PvTarget keyed", 100, 100, 400, 300);
    CTackletData home = NoteFor("PvTarget keyed");
    home.TEXT = body;
    home.NOTEID = "0123456789abcdef0123456789abcdef";
    std::vector<CTackletData> written{home};
    // The fixture's controller merges the file too: it knows no drive.
    control.SetDriveLister([] { return std::vector<DriveSerial>(); });
    // The file is written scrambled with kHome's key, while every controller here reads with key
    // 0.
    ASSERT_TRUE(WriteDataFile(path, written, kTextScrambled, kHome));
    const CIniFile stored = CIniFile::Load(path);

    // Each start creates a controller with fixed drives and a balloon that records its text
    // instead of showing it, loads the file, and stops timers 103 and 110 so that they do not fire
    // during the phase.
    auto start = [&](CControlDlg& c, std::vector<DriveSerial> drives, std::vector<std::string>* notices) {
        ASSERT_TRUE(c.Create(host.Hwnd()));
        c.SetDriveLister([drives] { return drives; });
        c.SetNoticeBalloon([notices](const std::string&, const std::string& text) {
            notices->push_back(text);
            return true;
        });
        wintest::LoadStartupNotes(c, path);
        ::KillTimer(c.GetHwnd(), 103);
        ::KillTimer(c.GetHwnd(), 110);
    };
    {
        // No drive fits: told once, shown as the notice, saved as it stood.
        CControlDlg moved;
        std::vector<std::string> notices;
        wintest::CMessageBoxAnswerer answerer;
        start(moved, {{'C', 0}, {'Q', 0x11112222}}, &notices);
        Pump(200);
        moved.CheckForeignKeyNotes();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("1 件の付箋は別のドライブの情報で暗号化されているため"), std::string::npos);
        moved.MatchTick();
        ASSERT_EQ(moved.Notes()[0].m_bAttached, 1);
        EXPECT_EQ(moved.Notes()[0].m_pWin->GetText(), kForeignKeyBodyNotice);
        moved.Notes().MarkAll();
        ASSERT_TRUE(moved.SaveAll(false));
        const CIniFile saved = CIniFile::Load(path);
        for (const char* key : {"TEXTFORMAT", "TEXT", "KEYCHECK"})
            EXPECT_EQ(saved.GetString("TACKLETITEM0", key, "-"), stored.GetString("TACKLETITEM0", key, "+")) << key;
        EXPECT_TRUE(answerer.Texts().empty());
        moved.Notes()[0].EndTacklet();
        moved.DestroyWindow();
    }
    {
        // The drive is there: No is asked once.
        CControlDlg declined;
        std::vector<std::string> notices;
        wintest::CMessageBoxAnswerer answerer({IDNO});
        // Drive Q has kHome's key, so the controller asks once. On No the body keeps its notice
        // and no balloon is shown.
        start(declined, {{'Q', kHome}}, &notices);
        Pump(200);
        declined.CheckForeignKeyNotes();
        ASSERT_EQ(answerer.Texts().size(), 1u);
        EXPECT_NE(answerer.Texts()[0].find("ドライブ Q: の情報で暗号化されています"), std::string::npos);
        EXPECT_EQ(declined.Notes()[0].TEXT, kForeignKeyBodyNotice);
        EXPECT_TRUE(notices.empty());
        declined.DestroyWindow();
    }
    {
        // Yes: read with that key, shown, and written with this drive's.
        CControlDlg rescued;
        std::vector<std::string> notices;
        wintest::CMessageBoxAnswerer answerer({IDYES});
        start(rescued, {{'Q', kHome}}, &notices);
        rescued.MatchTick();
        ASSERT_EQ(rescued.Notes()[0].m_bAttached, 1);
        // Here the question comes from the check that loading posted; it is answered during the
        // pump, without an explicit CheckForeignKeyNotes.
        Pump(200);  // the check posted at loading asks
        ASSERT_EQ(answerer.Texts().size(), 1u);
        EXPECT_EQ(rescued.Notes()[0].m_pWin->GetText(), body);
        // The file is read back with key 0, so finding the body readable there proves it was
        // rewritten with this drive's key, and NOTEID is unchanged.
        const std::vector<CTackletData> again = ReadNoteFile(path, 0);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].TEXT, body);
        EXPECT_EQ(again[0].NOTEID, home.NOTEID);
        rescued.Notes()[0].EndTacklet();
        rescued.DestroyWindow();
    }
}

std::string ReadWhole(const std::string& path) {
    // The file is read in binary mode, so the "\r" in searches such as "TACKLETNUM=40\r" sees the
    // file's real line endings.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the rebuilds of the main panel's list by the texts its note count
// receives (one per rebuild).
class CRefreshCounter {
public:
    // The window is subclassed with id 1, and `this` is its reference data, so the object must
    // stay at its address while the subclass is installed.
    explicit CRefreshCounter(HWND countStatic) : m_hwnd(countStatic) {
        ::SetWindowSubclass(m_hwnd, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~CRefreshCounter() { ::RemoveWindowSubclass(m_hwnd, Proc, 1); }
    // Take returns the count since the last call and resets it to zero.
    int Take() { return std::exchange(m_count, 0); }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
        // Every WM_SETTEXT is counted and then passed on, so the static still shows its text.
        if (msg == WM_SETTEXT) ++reinterpret_cast<CRefreshCounter*>(self)->m_count;
        return ::DefSubclassProc(h, msg, w, l);
    }
    HWND m_hwnd;
    int m_count = 0;
};

TEST_F(ControllerTest, WorkOnManyNotesRebuildsTheListOnce) {
    constexpr int kNotes = 40;
    CTargetWindow target("PvTarget many", 100, 100, 500, 400);
    for (int i = 0; i < kNotes; ++i) control.AddNote(NoteFor("PvTarget many"));
    // The counter watches the panel's note-count static, whose text is set once for each rebuild
    // of the list.
    CRefreshCounter refreshes(::GetDlgItem(control.GetHwnd(), IDC_PANEL_COUNT));

    control.MatchTick();
    for (size_t i = 0; i < kNotes; ++i) ASSERT_EQ(Note(i).m_bAttached, 1) << i;
    refreshes.Take();
    Note(7).m_pWin->SetText("typed last");
    control.SaveAll();
    // Saving and detaching all 40 notes must rebuild the list only once, not once per note.
    EXPECT_EQ(refreshes.Take(), 1) << "save";
    for (size_t i = 0; i < kNotes; ++i) EXPECT_EQ(Note(i).m_bAttached, 0) << i;
    const std::string saved = ReadWhole(scratch.Path() + "\\PinvaneData.ini");
    // The "\r" after the number makes the search match a count of exactly 40, so a larger count
    // such as 400 does not pass.
    EXPECT_NE(saved.find("TACKLETNUM=40\r"), std::string::npos);

    control.MatchTick();  // all attach again
    refreshes.Take();
    ::ShowWindow(target.Hwnd(), SW_HIDE);
    // Hiding the shared target makes all 40 notes detach within a single tick, which must likewise
    // cause a single rebuild.
    control.MatchTick();  // all detach
    EXPECT_EQ(refreshes.Take(), 1) << "tick";
    for (size_t i = 0; i < kNotes; ++i) EXPECT_EQ(Note(i).m_bAttached, 0) << i;
    EXPECT_EQ(Note(7).TEXT, "typed last");
}

TEST_F(ControllerTest, SaveCurrentStateWritesWhatTheNotesShowAndKeepsThemShown) {
    CTargetWindow target("PvTarget state", 100, 100, 400, 300);
    control.AddNote(NoteFor("PvTarget state"));
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    Note(0).m_pWin->SetText("on screen");
    const HWND shown = NoteHwnd(0);
    // Unlike SaveAll, this save keeps the same note window and leaves it visible, while still
    // copying the shown text into the record.
    ASSERT_TRUE(control.SaveCurrentState());
    EXPECT_EQ(NoteHwnd(0), shown);
    EXPECT_TRUE(::IsWindowVisible(shown));
    const std::string saved = ReadWhole(scratch.Path() + "\\PinvaneData.ini");
    EXPECT_NE(saved.find("TACKLETNUM=1\r"), std::string::npos);
    EXPECT_EQ(Note(0).TEXT, "on screen");
}

TEST_F(ControllerTest, MoveOffersTheOtherWindowsAndRetargetsToTheChosenOne) {
    CTargetWindow from("PvTarget from", 100, 100, 400, 300);
    CTargetWindow to("PvTarget to", 500, 300, 300, 200);
    CTackletData note = NoteFor("PvTarget from");
    // The arrow flag is set so that the move can be seen to clear it.
    note.m_arrow.ARWFLAG = 1;
    control.AddNote(note);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    Note(0).m_pWin->MoveWindow(120, 130, 100, 40);
    {
        wintest::CWindowChooser chooser("PvTarget to");
        // The chooser picks "PvTarget to" from the dialog; the list it offers must leave out the
        // note's current target.
        control.notifyMove(NoteHwnd(0));
        std::vector<std::string> listed = chooser.ListedTitles();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "PvTarget from"), 0) << "the current target is left out";
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "PvTarget to"), 1);
    }
    EXPECT_EQ(Note(0).TITLE, "PvTarget to");
    EXPECT_EQ(Note(0).m_arrow.ARWFLAG, 0);
    // The 100-pixel note is centred across the 300-pixel target at x = 500, which gives 500 + 100
    // = 600.
    EXPECT_EQ(Note(0).REC_LEFT, 500 + (300 - 100) / 2);
    control.MatchTick();
    ASSERT_EQ(Note(0).m_bAttached, 1);
    EXPECT_EQ(OwnerOf(0), to.Hwnd());

    {
        // With a null choice the chooser cancels, and the note keeps its target.
        wintest::CWindowChooser chooser(nullptr);  // Cancel
        control.notifyMove(NoteHwnd(0));
    }
    EXPECT_EQ(Note(0).TITLE, "PvTarget to");
}

TEST_F(ControllerTest, RepasteToSelectedWindowAddsTheRecordOnlyOnOk) {
    CTargetWindow to("PvTarget repaste", 300, 200, 300, 200);
    control.MatchTick();
    CTackletData record = NoteFor("elsewhere");
    {
        wintest::CWindowChooser chooser(nullptr);
        EXPECT_FALSE(control.RepasteToSelectedWindow(record));
    }
    EXPECT_EQ(control.Notes().Size(), 0u);
    {
        wintest::CWindowChooser chooser("PvTarget repaste");
        EXPECT_TRUE(control.RepasteToSelectedWindow(record));
    }
    ASSERT_EQ(control.Notes().Size(), 1u);
    EXPECT_EQ(Note(0).TITLE, "PvTarget repaste");
}

// The watch posts one message per change until it is acknowledged.
TEST(TargetWatch, PostsWhenATargetMovesOnceUntilAcknowledged) {
    constexpr UINT kMoved = WM_APP + 7;
    CTargetWindow receiver("PvWatch receiver", 0, 0, 100, 100);
    CTargetWindow target("PvWatch target", 100, 100, 300, 200);
    // The lambda polls the receiver's queue every 20 ms until a message arrives or `waitMs` runs
    // out, then waits 60 ms more and counts any message that follows right behind.
    auto posted = [&](DWORD waitMs) {
        int count = 0;
        MSG msg;
        for (DWORD waited = 0; waited <= waitMs; waited += 20) {
            while (::PeekMessageA(&msg, receiver.Hwnd(), kMoved, kMoved, PM_REMOVE)) ++count;
            if (count) break;
            ::Sleep(20);
        }
        ::Sleep(60);  // anything posted right behind it
        while (::PeekMessageA(&msg, receiver.Hwnd(), kMoved, kMoved, PM_REMOVE)) ++count;
        return count;
    };
    CTargetWatch watch;
    // Watching a non-empty list starts the watch; the empty list given at the end stops it.
    watch.Watch(receiver.Hwnd(), kMoved, 10, {target.Hwnd()});
    ASSERT_TRUE(watch.Watching());
    EXPECT_EQ(posted(5000), 1) << "a target seen for the first time counts as moved";
    ::SetWindowPos(target.Hwnd(), nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A move before Acknowledge posts nothing, so at most one message is ever pending.
    EXPECT_EQ(posted(300), 0) << "not acknowledged yet: no second message";
    watch.Acknowledge();
    ::SetWindowPos(target.Hwnd(), nullptr, 150, 100, 250, 250, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(posted(5000), 1) << "a change of size after the acknowledgement";
    watch.Acknowledge();
    EXPECT_EQ(posted(300), 0) << "nothing moved";
    watch.Watch(receiver.Hwnd(), kMoved, 10, {});
    EXPECT_FALSE(watch.Watching());
}

TEST(ExtensionRequest, ParsesTheBlockAndRefusesShortOrWrongOnes) {
    // The header is two 32-bit ones at offsets 0 and 4; the target handle is at 16; six 32-bit
    // values start at 24; a 32-byte face name sits at 76; and two 32-bit values start at 108. 116
    // bytes is the shortest block accepted.
    unsigned char block[120] = {};
    int32_t one = 1;
    std::memcpy(block, &one, 4);
    std::memcpy(block + 4, &one, 4);
    uint64_t handle = 0x10010;
    std::memcpy(block + 16, &handle, 8);
    int32_t values[] = {500, 400, 2, 1, 3, 1};
    std::memcpy(block + 24, values, sizeof values);
    std::memset(block + 76, 'A', 32);  // face name without terminator
    int32_t gra[] = {1, 6};
    std::memcpy(block + 108, gra, sizeof gra);

    CExtensionRequest r;
    ASSERT_EQ(ParseExtensionRequest(block, 116, &r), ExtensionParse::Ok);
    EXPECT_EQ(r.target, 0x10010u);
    EXPECT_EQ(r.x, 500);
    EXPECT_EQ(r.y, 400);
    EXPECT_EQ(r.COLOR, 2);
    EXPECT_EQ(r.TXCOLOR, 1);
    EXPECT_EQ(r.GRAPTN, 6);
    // The face name has no terminator in the block, so the parser keeps its first 31 bytes and
    // terminates them.
    EXPECT_EQ(std::string(r.font.lfFaceName), std::string(31, 'A'));
    EXPECT_EQ(ParseExtensionRequest(block, 115, &r), ExtensionParse::TooShort);
    // Changing the second header value to 2 makes the header wrong, although the length is enough.
    block[4] = 2;
    EXPECT_EQ(ParseExtensionRequest(block, 116, &r), ExtensionParse::WrongHeader);
}

}  // namespace

namespace {

TEST_F(ControllerTest, NewNotesTakeTheLeaderLineWidthOfTheSettings) {
    const std::string path = scratch.Path() + "\\MossrelPropaty.ini";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Only ARROWLINEWIDTH is set; every other setting keeps its default.
    std::fputs("[SYSTEM]\r\nARROWLINEWIDTH=2\r\n", f);
    std::fclose(f);
    {
        // Applying the settings registers the hotkeys again, and a refusal would show a box that
        // this answers.
        wintest::CMessageBoxAnswerer answerer;  // should a hotkey be taken already
        control.SetPropatyPath(path);
    }
    control.PasteToDesktop();
    ASSERT_EQ(control.Notes().Size(), 1u);
    // Both the pasted note and the controller's default note take the width from the settings.
    EXPECT_EQ(control.Notes()[0].ARLINEWIDTH, 2);
    EXPECT_EQ(control.DefaultNote().ARLINEWIDTH, 2);
}


// The preset file is locked by another program while the controller reads
// it: the preset dialog's OK does not replace it (and says so) until the
// file can be read again; then its presets are offered and kept.
TEST_F(ControllerTest, APresetFileLockedAtStartIsNotReplacedUntilItCanBeRead) {
    const std::string path = scratch.Path() + "\\MossrelPreset.ini";
    const std::string kept = "[SYSTEM]\r\nPRESETCOUNT=1\r\n[PRESETITEM0]\r\nCONDNAME=kept\r\nEXENAME=A.EXE\r\n";
    std::ofstream(path, std::ios::binary) << kept;
    auto fileText = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Opening the file with share mode 0 keeps the handle exclusive, so the controller cannot read
    // it while `lock` is open.
    HANDLE lock = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    control.SetPresetPath(path);
    // Because of the lock nothing is read, yet the file must still not be replaced.
    EXPECT_TRUE(control.Presets().empty());
    {
        wintest::CMessageBoxAnswerer boxes;
        wintest::CDialogDriver ok("アプリケーション別マッチング条件プリセット",
                                  [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
        // OK in the preset dialog would write the presets; since the file was never read, it
        // reports that it cannot save and leaves the file as it stood.
        control.EditPresets();
        EXPECT_TRUE(ok.Done());
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"プリセット条件ファイルを保存できません."});
    }
    ::CloseHandle(lock);
    EXPECT_EQ(fileText(), kept);

    wintest::CDialogDriver ok("アプリケーション別マッチング条件プリセット",
                              [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
    // After the lock is released, editing reads the file first, so the kept preset is offered and
    // written back.
    control.EditPresets();
    EXPECT_TRUE(ok.Done());
    ASSERT_EQ(control.Presets().size(), 1u);
    EXPECT_EQ(control.Presets()[0].CONDNAME, "kept");
    EXPECT_NE(fileText().find("CONDNAME=kept"), std::string::npos);
}


// Titles beyond every old fixed buffer (a double-byte character is two
// bytes; "表" ends in the byte 0x5C, the backslash): the note takes the
// whole title from its window, keeps it through the data file and a
// restart, and comes back on that window.
TEST_F(ControllerTest, LongTitlesSurviveTheDataFileAndARestartAndStillMatch) {
    auto repeat = [](const std::string& unit, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += unit;
        return out;
    };
    // The path title mixes a drive, double-byte folder names and padding with 'a' up to 300 bytes.
    std::string path300 = "C:\\ソース\\";
    path300 += std::string(300 - path300.size(), 'a');
    const std::string titles[] = {repeat("表", 100), repeat("表", 127), repeat("表", 128), repeat("表", 200), path300};
    for (const std::string& title : titles) {
        SCOPED_TRACE(std::to_string(title.size()) + " bytes");
        // Each title gets a fresh controller. The previous case's data file is deleted in between
        // so that its note is not loaded again.
        TearDown();
        ::DeleteFileA((scratch.Path() + "\\PinvaneData.ini").c_str());  // the previous case's note
        SetUp();
        CTargetWindow target(title.c_str(), 100, 100, 400, 300);
        // The note takes its title from the window, so the whole title must come through, not a
        // cut copy.
        control.PasteToWindow(target.Hwnd());
        ASSERT_EQ(control.Notes().Size(), 1u);
        EXPECT_EQ(Note(0).TITLE, title);
        control.MatchTick();
        EXPECT_EQ(OwnerOf(0), target.Hwnd());
        // A second controller reads the saved file; it must find the same full title and attach to
        // the same window by it.
        EXPECT_TRUE(control.SaveAll(false));

        CControlDlg again;
        ASSERT_TRUE(again.Create(host.Hwnd()));
        wintest::LoadStartupNotes(again, scratch.Path() + "\\PinvaneData.ini");
        ::KillTimer(again.GetHwnd(), 103);
        ::KillTimer(again.GetHwnd(), 110);
        ASSERT_EQ(again.Notes().Size(), 1u);
        EXPECT_EQ(again.Notes()[0].TITLE, title);
        again.MatchTick();
        ASSERT_EQ(again.Notes()[0].m_bAttached, 1);
        EXPECT_EQ(::GetWindow(reinterpret_cast<HWND>(again.Notes()[0].m_pWin->Handle()), GW_OWNER), target.Hwnd());
        again.Notes()[0].EndTacklet();
        again.DestroyWindow();
    }
}

}  // namespace
