// The tick's matching of only what changed: the same notes attached to the
// same windows, with the same paths, as every note's MatchWindows over the
// whole list.
#include "FakeWindows.h"
#include "controller/NoteList.h"
#include "controller/TickMatcher.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

CTackletData Note(const std::string& exe, const std::string& part) {
    CTackletData n;
    n.EXENAME = exe;
    n.FULL = 0;
    n.PART = part;
    return n;
}

class TickMatcherTest : public ::testing::Test {
protected:
    // Windows as the builder gives them: the desktop entry first.
    std::vector<CWinInf> List(std::vector<CWinInf> windows) {
        windows.insert(windows.begin(), TestWindow(1, "DESKTOP", "DESKTOP", "DESKTOP"));
        for (const CWinInf& w : windows) system.windows[w.hWnd] = {0, 0, 100, 100};
        return windows;
    }
    FakeWindowSystem system;
    CTickMatcher matcher{1000};
    CNoteList notes;
};

TEST_F(TickMatcherTest, AWindowWhoseTitleChangesIntoAMatchGetsTheNote) {
    notes.InsertAtHead(Note("EDITOR.EXE", "予定"));
    std::vector<CWinInf> windows = List({TestWindow(10, "EDITOR.EXE", "無題"), TestWindow(11, "EDITOR.EXE", "メモ")});
    EXPECT_TRUE(matcher.Run(notes, windows).empty());
    windows = List({TestWindow(10, "EDITOR.EXE", "無題"), TestWindow(11, "EDITOR.EXE", "予定表")});
    EXPECT_EQ(matcher.Run(notes, windows), std::vector<std::size_t>{0});
    EXPECT_EQ(notes[0].hTargetWnd, 11u);
}

TEST_F(TickMatcherTest, AChildTextThatChangesIntoAMatchGetsTheNote) {
    // The window keeps its handle, process and title; its child's text
    // changes. The children are read again each tick, as the list is new.
    system.children[10] = {CChildWinInf{0, {}, "下書き", "Edit", 5, {}}};
    CTackletData note = Note("EDITOR.EXE", "文書");
    note.EXTENTFLAG = 1;
    note.EXCLASS = "Edit";
    note.EXCTLID = 5;
    note.EXTEXT = "完成";
    notes.InsertAtHead(note);
    for (int tick = 0; tick < 2; ++tick) {
        std::vector<CWinInf> windows = List({TestWindow(10, "EDITOR.EXE", "文書1")});
        EXPECT_TRUE(matcher.Run(notes, windows).empty());
    }
    system.children[10][0].text = "完成";
    std::vector<CWinInf> windows = List({TestWindow(10, "EDITOR.EXE", "文書1")});
    EXPECT_EQ(matcher.Run(notes, windows), std::vector<std::size_t>{0});
}

TEST_F(TickMatcherTest, AHandleReusedByAnotherWindowIsTestedAsNew) {
    notes.InsertAtHead(Note("EDITOR.EXE", "報告"));
    notes.InsertAtHead(Note("EDITOR.EXE", "予定"));
    std::vector<CWinInf> windows = List({TestWindow(10, "EDITOR.EXE", "予定")});
    matcher.Run(notes, windows);
    ASSERT_EQ(notes[0].m_bAttached, 1);
    // The window closes and another takes its handle.
    windows = List({TestWindow(10, "EDITOR.EXE", "報告")});
    matcher.Run(notes, windows);
    EXPECT_EQ(notes[0].m_bAttached, 0);
    EXPECT_EQ(notes[1].m_bAttached, 1);
    EXPECT_EQ(notes[1].hTargetWnd, 10u);
}

TEST_F(TickMatcherTest, ANoteDetachedWhileItsWindowStaysComesBack) {
    notes.InsertAtHead(Note("EDITOR.EXE", "予定"));
    std::vector<CWinInf> windows = List({TestWindow(10, "EDITOR.EXE", "予定")});
    matcher.Run(notes, windows);
    notes[0].EndTacklet();
    windows = List({TestWindow(10, "EDITOR.EXE", "予定")});
    EXPECT_EQ(matcher.Run(notes, windows), std::vector<std::size_t>{0});
}

// Random desktops changing tick by tick, matched by the tick matcher and,
// on a copy, by every note's MatchWindows over the whole list.
class Desktop {
public:
    explicit Desktop(unsigned seed) : m_random(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <typename T, std::size_t N>
    const T& Of(const T (&items)[N]) {
        return items[Pick(static_cast<int>(N))];
    }

    std::string Title() {
        static const char* const pieces[] = {"文書", "予定", "abc", "café", "Ｍｅｍｏ", " - ", "x"};
        std::string t;
        for (int i = Pick(3); i >= 0; --i) t += Of(pieces);
        return t;
    }
    std::string Exe() {
        static const char* const names[] = {"EDITOR.EXE", "VIEWER.EXE", "ＶＩＥＷ.EXE", "DESKTOP"};
        return Of(names);
    }
    CWinInf NewWindow(PvHandle h) {
        static const char* const paths[] = {"C:\\a.exe", "D:\\b.exe"};
        return TestWindow(h, Exe(), Title(), Of(paths));
    }
    CTackletData NewNote() {
        CTackletData n;
        n.PRECESSEFLAG = Pick(4) != 0;
        n.TITLEFLAG = Pick(5) != 0;
        n.FULL = Pick(3) == 0;
        n.EXENAME = Exe();
        n.TITLE = Title();
        static const char* const parts[] = {"", "文書", "予定", "caf?", "café", "c", "Ｍｅ", "zz"};
        n.PART = Of(parts);
        n.EXTENTFLAG = Pick(4) == 0;
        n.EXFULLFLAG = Pick(2);
        n.EXCLASS = Pick(2) ? "Edit" : "Static";
        n.EXCTLID = Pick(2);
        n.EXTEXT = Pick(2) ? "ok" : "no";
        n.EXPART = Pick(2) ? "o" : "";
        return n;
    }

private:
    std::mt19937 m_random;
};

CChildWinInf Child(const char* cls, int id, const char* text) {
    CChildWinInf c;
    c.className = cls;
    c.ctrlId = id;
    c.text = text;
    return c;
}

TEST_F(TickMatcherTest, GivesWhatTheFullPassGivesOnRandomDesktops) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Desktop d(seed);
        CTickMatcher incremental(seed % 2 ? 1000 : 3);
        CNoteList mine, plain;
        for (PvHandle h = 10; h < 40; ++h) {
            system.windows[h] = {0, 0, 100, 100};
            system.children[h] = {Child("Edit", d.Pick(2), d.Pick(2) ? "ok" : "not"), Child("Static", 1, "o")};
        }
        std::vector<CWinInf> open;
        for (int i = 0; i < 12; ++i) open.push_back(d.NewWindow(10 + i));
        for (int i = 0; i < 25; ++i) {
            const CTackletData n = d.NewNote();
            mine.InsertAtHead(n);
            plain.InsertAtHead(n);
        }
        for (int tick = 0; tick < 30; ++tick) {
            std::vector<CWinInf> windows = List(open);
            std::vector<CWinInf> copy = windows;
            const std::vector<std::size_t> shown = incremental.Run(mine, windows);
            std::vector<std::size_t> plainShown;
            for (std::size_t i = 0; i < plain.Size(); ++i) {
                const bool was = plain[i].m_bAttached == 1;
                plain[i].MatchWindows(copy);
                if (!was && plain[i].m_pWin) plainShown.push_back(i);
            }
            ASSERT_EQ(shown, plainShown) << "seed " << seed << " tick " << tick;
            for (std::size_t i = 0; i < plain.Size(); ++i) {
                ASSERT_EQ(mine[i].m_bAttached, plain[i].m_bAttached) << "seed " << seed << " tick " << tick << " note " << i;
                if (plain[i].m_bAttached) {
                    ASSERT_EQ(mine[i].hTargetWnd, plain[i].hTargetWnd);
                }
                ASSERT_EQ(mine[i].EXEPATH, plain[i].EXEPATH) << "seed " << seed << " tick " << tick << " note " << i;
            }
            // What changes between two ticks.
            for (int change = d.Pick(4); change > 0; --change) {
                switch (d.Pick(8)) {
                case 0:  // a title changes
                    if (!open.empty()) open[d.Pick(static_cast<int>(open.size()))].title = d.Title();
                    break;
                case 1:  // a window closes
                    if (!open.empty()) open.erase(open.begin() + d.Pick(static_cast<int>(open.size())));
                    break;
                case 2: {  // a window opens in front, maybe on a handle used before
                    const PvHandle h = 10 + d.Pick(30);
                    if (std::none_of(open.begin(), open.end(), [h](const CWinInf& w) { return w.hWnd == h; }))
                        open.insert(open.begin(), d.NewWindow(h));
                    break;
                }
                case 3:  // another window comes to the front
                    if (!open.empty()) std::rotate(open.begin(), open.begin() + d.Pick(static_cast<int>(open.size())), open.end());
                    break;
                case 4: {  // a condition changes
                    const std::size_t i = d.Pick(static_cast<int>(mine.Size()));
                    const CTackletData n = d.NewNote();
                    for (CNoteList* list : {&mine, &plain}) {
                        (*list)[i].PART = n.PART;
                        (*list)[i].EXENAME = n.EXENAME;
                        (*list)[i].EXTENTFLAG = n.EXTENTFLAG;
                    }
                    break;
                }
                case 5: {  // a note is detached by a command
                    const std::size_t i = d.Pick(static_cast<int>(mine.Size()));
                    mine[i].EndTacklet();
                    plain[i].EndTacklet();
                    break;
                }
                case 6:  // a child window's text changes
                    system.children[10 + d.Pick(30)][0].text = d.Pick(2) ? "ok" : "not";
                    break;
                default: {  // a new note
                    const CTackletData n = d.NewNote();
                    mine.InsertAtHead(n);
                    plain.InsertAtHead(n);
                    break;
                }
                }
            }
        }
    }
}

}  // namespace
