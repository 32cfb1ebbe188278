/*
 * Tests the explanation of why a note does or does not meet a window. ExplainMatch takes the note,
 * whether it is shown, one tick's window list with the desktop entry first and the windows left
 * out of that list with their state. It returns a reason and the title of the window it names, and
 * Text then words that for the note, quoting the condition the note holds. The table test reaches
 * every reason, and the tests after it pin down how the nearest title is chosen and how the texts
 * cut and quote titles.
 */
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/MatchExplain.h"

namespace {

CChildWinInf Child(const std::string& cls, int id, const std::string& text) {
    CChildWinInf c;
    c.className = cls;
    c.ctrlId = id;
    c.text = text;
    return c;
}

// Sets childrenEnumerated along with the list; the "children not read yet" case shows that a plain
// editor window, without it, gives NotChecked for a note with a child condition.
CWinInf WithChildren(CWinInf w, std::vector<CChildWinInf> children) {
    w.children = std::move(children);
    w.childrenEnumerated = 1;
    return w;
}

CObjData Note(const std::string& exe, const std::string& title) {
    CObjData n;
    n.EXENAME = exe;
    n.TITLE = title;
    return n;
}

// EXTENTFLAG 1 turns the child condition on; program and title equal the editor window used below,
// so these notes reach the child stage and pass or fail only on class, ID or text.
CObjData ChildNote(const std::string& cls, int id, const std::string& text) {
    CObjData n = Note("EDITOR.EXE", "文書 - エディタ");
    n.EXTENTFLAG = 1;
    n.EXCLASS = cls;
    n.EXCTLID = id;
    n.EXTEXT = text;
    return n;
}

// The window list of one tick: the desktop entry first.
std::vector<CWinInf> List(std::vector<CWinInf> windows) {
    // An empty tick is passed as {} rather than List({}): the test expects NotChecked for it,
    // while List({}) with left-out windows gives the state reasons.
    windows.insert(windows.begin(), TestWindow(1, kDesktopName, kDesktopName));
    return windows;
}

struct Case {
    const char* name;
    CObjData note;
    bool shown;
    std::vector<CWinInf> windows;
    std::vector<CLeftOutWindow> leftOut;
    MatchReason reason;
    std::string windowTitle;
};

TEST(MatchExplain, EveryReason) {
    const CWinInf editor = TestWindow(10, "EDITOR.EXE", "文書 - エディタ");
    const CWinInf other = TestWindow(11, "OTHER.EXE", "文書 - エディタ");
    const std::vector<CChildWinInf> children = {Child("Button", 0, "一番"), Child("Edit", 100, "本文")};
    CObjData shown = Note("EDITOR.EXE", "文書 - エディタ");
    // The same handle the editor window is built with, so with shown true the test expects Shown
    // and that window's title, though another window comes first.
    shown.hTargetWnd = 10;
    CObjData part = Note("EDITOR.EXE", "");
    // FULL 0 makes PART the title condition; PART is a piece of the editor's title, and TITLE
    // stays empty.
    part.FULL = 0;
    part.PART = "エディタ";
    CObjData partChild = ChildNote("Edit", 100, "");
    partChild.EXFULLFLAG = 0;
    // A fragment of the child text "本文", so this note is expected to match.
    partChild.EXPART = "本";
    // Left-out windows count only in part: a hidden window of the program whose title differs
    // still gives NoProgram, a minimised one takes part in the nearest-title choice, and one of
    // another program is passed over, so in the last case the off-screen window decides. Among
    // children, the window that gets furthest (class, then ID, then text) gives the reason.
    const Case cases[] = {
        {"no tick yet", Note("EDITOR.EXE", "文書 - エディタ"), false, {}, {}, MatchReason::NotChecked, ""},
        {"shown on its target", shown, true, List({other, editor}), {}, MatchReason::Shown, "文書 - エディタ"},
        {"a window matches", Note("EDITOR.EXE", "文書 - エディタ"), false, List({other, editor}), {},
         MatchReason::Matching, "文書 - エディタ"},
        {"a fragment matches", part, false, List({editor}), {}, MatchReason::Matching, "文書 - エディタ"},
        {"desktop note", Note(kDesktopName, kDesktopName), false, List({editor}), {}, MatchReason::Matching,
         kDesktopName},
        {"no window of the program", Note("EDITOR.EXE", "文書 - エディタ"), false, List({other}), {},
         MatchReason::NoProgram, ""},
        {"only a hidden window of the program", Note("EDITOR.EXE", "設定"), false, List({other}),
         {{12, "隠れ窓", "EDITOR.EXE", WindowState::Hidden}}, MatchReason::NoProgram, ""},
        {"title differs", Note("EDITOR.EXE", "文書 - エディタ"), false,
         List({TestWindow(12, "EDITOR.EXE", "無題 - エディタ"), TestWindow(13, "EDITOR.EXE", "設定")}), {},
         MatchReason::TitleDiffers, "無題 - エディタ"},
        {"a minimised window counts for the nearest title", Note("EDITOR.EXE", "文書 - エディタ"), false,
         List({TestWindow(12, "EDITOR.EXE", "設定")}), {{13, "文書2 - エディタ", "EDITOR.EXE", WindowState::Minimised}},
         MatchReason::TitleDiffers, "文書2 - エディタ"},
        {"fragment nearest", part, false,
         List({TestWindow(12, "EDITOR.EXE", "無題 - エヂタ"), TestWindow(13, "EDITOR.EXE", "エディ - 無題")}), {},
         MatchReason::TitleDiffers, "エディ - 無題"},
        {"child class differs", ChildNote("Static", 100, "本文"), false, List({WithChildren(editor, children)}), {},
         MatchReason::ChildClass, "文書 - エディタ"},
        {"child ID differs", ChildNote("Edit", 7, "本文"), false, List({WithChildren(editor, children)}), {},
         MatchReason::ChildId, "文書 - エディタ"},
        {"child text differs", ChildNote("Edit", 100, "下書き"), false, List({WithChildren(editor, children)}), {},
         MatchReason::ChildText, "文書 - エディタ"},
        {"child text fragment matches", partChild, false, List({WithChildren(editor, children)}), {},
         MatchReason::Matching, "文書 - エディタ"},
        {"the furthest child stage wins", ChildNote("Edit", 100, "下書き"), false,
         List({WithChildren(TestWindow(12, "EDITOR.EXE", "文書 - エディタ"), {Child("Static", 1, "x")}),
               WithChildren(editor, children)}),
         {}, MatchReason::ChildText, "文書 - エディタ"},
        {"children not read yet", ChildNote("Edit", 100, "本文"), false, List({editor}), {}, MatchReason::NotChecked,
         ""},
        {"minimised", Note("EDITOR.EXE", "文書 - エディタ"), false, List({other}),
         {{12, "文書 - エディタ", "EDITOR.EXE", WindowState::Minimised}}, MatchReason::Minimised, "文書 - エディタ"},
        {"hidden", Note("EDITOR.EXE", "文書 - エディタ"), false, List({}),
         {{12, "文書 - エディタ", "EDITOR.EXE", WindowState::Hidden}}, MatchReason::Hidden, "文書 - エディタ"},
        {"disabled", Note("EDITOR.EXE", "文書 - エディタ"), false, List({}),
         {{12, "文書 - エディタ", "EDITOR.EXE", WindowState::Disabled}}, MatchReason::Disabled, "文書 - エディタ"},
        {"off every monitor", Note("EDITOR.EXE", "文書 - エディタ"), false, List({}),
         {{12, "文書 - エディタ", "OTHER.EXE", WindowState::Minimised},
          {13, "文書 - エディタ", "EDITOR.EXE", WindowState::OffScreen}},
         MatchReason::OffScreen, "文書 - エディタ"},
    };
    for (const Case& c : cases) {
        const CMatchExplanation e = ExplainMatch(c.note, c.shown, c.windows, c.leftOut);
        EXPECT_EQ(e.reason, c.reason) << c.name;
        EXPECT_EQ(e.windowTitle, c.windowTitle) << c.name;
        // Every reason, NotChecked and Matching included, must have some wording.
        EXPECT_FALSE(e.Text(c.note).empty()) << c.name;
    }
}

TEST(MatchExplain, NearestTitleCountsDoubleByteCharactersAsOne) {
    // From "メモ": "メモabc" takes three edits however one counts; "メモ帳2"
    // takes two characters but three bytes. Counted in bytes the front
    // window would win the tie.
    const CObjData note = Note("EDITOR.EXE", "メモ");
    const auto windows = List({TestWindow(12, "EDITOR.EXE", "メモabc"), TestWindow(13, "EDITOR.EXE", "メモ帳2")});
    const CMatchExplanation e = ExplainMatch(note, false, windows, {});
    EXPECT_EQ(e.reason, MatchReason::TitleDiffers);
    EXPECT_EQ(e.windowTitle, "メモ帳2");
}

// Titles outside the code page: the exact title a record holds is matched
// exactly, so the explanation names the look-alike window as the nearest
// title (one character apart), never as a match.
TEST(MatchExplain, LookAlikeTitlesOutsideTheCodePageAreToldApart) {
    const CObjData note = Note("WORDPAD.EXE", "Report 😀 draft");
    const auto windows = List({TestWindow(12, "WORDPAD.EXE", "Report 😃 draft"), TestWindow(13, "WORDPAD.EXE", "Other")});
    const CMatchExplanation e = ExplainMatch(note, false, windows, {});
    EXPECT_EQ(e.reason, MatchReason::TitleDiffers);
    EXPECT_EQ(e.windowTitle, "Report 😃 draft");
    EXPECT_NE(e.Text(note).find("「Report 😃 draft」"), std::string::npos);
}

TEST(MatchExplain, NearestTitleTieGoesToTheFrontWindow) {
    const CObjData note = Note("EDITOR.EXE", "abc");
    const auto windows = List({TestWindow(12, "EDITOR.EXE", "abx"), TestWindow(13, "EDITOR.EXE", "xbc")});
    // "abx" and "xbc" are each one substitution from "abc"; the tie goes to the window listed
    // first after the desktop entry.
    EXPECT_EQ(ExplainMatch(note, false, windows, {}).windowTitle, "abx");
}

// Titles are compared on their first 256 bytes only: an 8 KB stored title
// against a 100 KB window title costs no more than two short titles, and
// what differs past that point does not count (the front window wins the
// tie, where the whole titles would have chosen the other).
TEST(MatchExplain, NearestTitleComparesOnlyTheStartOfLongTitles) {
    const std::string start(256, 'x');
    const CObjData note = Note("EDITOR.EXE", start + std::string(8 * 1024, 'a'));
    const auto windows = List({TestWindow(12, "EDITOR.EXE", start + std::string(100 * 1024, 'b')),
                               TestWindow(13, "EDITOR.EXE", start + std::string(8 * 1024, 'a') + "!")});
    const CMatchExplanation e = ExplainMatch(note, false, windows, {});
    EXPECT_EQ(e.reason, MatchReason::TitleDiffers);
    // The front window, told by its length (the titles are too long to print).
    EXPECT_EQ(e.windowTitle.size(), windows[1].title.size());
}

TEST(MatchExplain, TextsNameTheStoredConditionAndTheWindow) {
    CObjData note = Note("EDITOR.EXE", "文書 - エディタ");
    CMatchExplanation e;
    e.reason = MatchReason::TitleDiffers;
    e.windowTitle = "無題 - エディタ";
    // The title reason names the nearest title, then after CRLF the stored condition; with FULL 0
    // the condition line quotes PART and is marked as partial.
    EXPECT_EQ(e.Text(note), "タイトルが合いません。近いタイトル:「無題 - エディタ」\r\n付箋の条件:「文書 - エディタ」");
    note.FULL = 0;
    note.PART = "文書";
    EXPECT_EQ(e.Text(note), "タイトルが合いません。近いタイトル:「無題 - エディタ」\r\n付箋の条件(部分):「文書」");

    e.reason = MatchReason::NoProgram;
    EXPECT_EQ(e.Text(note), "EDITOR.EXE のウィンドウが開いていません。");

    CObjData child = ChildNote("Edit", 100, "本文");
    e.reason = MatchReason::ChildId;
    // A child reason quotes the stored EXCTLID and EXCLASS.
    EXPECT_EQ(e.Text(child), "子ウィンドウのIDが合いません。\r\n付箋の条件: ID 100（クラス名「Edit」）");

    e.reason = MatchReason::Minimised;
    e.windowTitle = std::string(200, 'a') + "長い";
    const std::string text = e.Text(note);
    // The 200-byte title is cut to 120 bytes and ends in an ellipsis inside the quotes.
    EXPECT_EQ(text, "ウィンドウが最小化されています。\r\n「" + std::string(120, 'a') + "…」");

    // A cut never splits a double-byte character.
    e.windowTitle = std::string(119, 'a') + "長い";
    // After 119 single bytes the next double-byte character would need bytes 120 and 121, so the
    // cut stops at 119.
    EXPECT_EQ(e.Text(note), "ウィンドウが最小化されています。\r\n「" + std::string(119, 'a') + "…」");
}

}  // namespace
