// The search panel under Wine: its notices, the walk through the results in
// the main panel, and the new search after each rebuild of the main list.
#include "CollectionsFixture.h"

#include "collections/SerchDlg.h"
#include "data/NoteDate.h"
#include "res/resource.h"
#include "WindowFinder.h"

#include <gtest/gtest.h>

using wintest::CMessageBoxAnswerer;

namespace {

// Each test gets a search panel that walks the main panel `control`, is open from the start and
// holds three notes, while `closed` counts how often the panel reports that it closed.
class SerchDlgTest : public CCollectionsFixture {
protected:
    void SetUp() override {
        CCollectionsFixture::SetUp();
        search.SetSource(&control);
        // The handler only counts, so the cancel test can check that closing reports exactly once.
        search.SetClosedHandler([this] { ++closed; });
        ASSERT_TRUE(search.CreateHidden(host.Hwnd()));
        search.Open();
        // Each added note goes first, so adding in this order leaves "memo one" on top, as the row
        // comment shows; the text equals the title, so text and title searches hit the same rows.
        for (const char* title : {"memo three", "other", "memo one"}) {
            CTackletData note = Record(title);
            note.TEXT = title;
            control.AddNote(note);
        }
        // Rows: 0 "memo one", 1 "other", 2 "memo three".
    }
    void TearDown() override {
        search.DestroyWindow();
        CCollectionsFixture::TearDown();
    }
    HWND Dlg() const { return search.GetHwnd(); }
    // With `edit` zero only the box is ticked, for conditions such as the days limit that have no
    // text of their own.
    void Set(int check, int edit, const char* text) {
        ::CheckDlgButton(Dlg(), check, BST_CHECKED);
        if (edit) ::SetDlgItemTextW(Dlg(), edit, pvtest::Wide(text).c_str());
    }
    std::string Label() const {
        return pvtest::ItemText(Dlg(), IDC_SEARCH_RESULT);
    }
    // The search shows its current hit by moving this mark, so the mark gives the hit's row.
    int PanelMark() { return ListView_GetSelectionMark(control.GetItem(IDC_PANEL_LIST)); }

    CSerchDlg search;
    int closed = 0;
};

using Texts = std::vector<std::string>;

// The default answerer closes every box, so each run gives one notice: first with no condition
// ticked, then with text ticked but left empty.
TEST_F(SerchDlgTest, NoticesStopTheSearchBeforeAnythingChanges) {
    CMessageBoxAnswerer answerer;
    Command(Dlg(), IDC_SEARCH_RUN);
    Set(IDC_SEARCH_TEXT_ON, 0, nullptr);
    Command(Dlg(), IDC_SEARCH_RUN);
    EXPECT_EQ(answerer.Texts(), (Texts{"検索条件がいずれも選択されていません",
                                       "本文テキスト条件がチェックされていますが,検索文字列が設定されていません."}));
    EXPECT_EQ(Label(), "該当データなし");
}

// Without case matching, "MEMO" hits rows 0 and 2 and skips "other", so the walk goes 0, 2, wraps
// to 0, and steps back to 2.
TEST_F(SerchDlgTest, ResultsAreWalkedInTheMainPanelWithWrapping) {
    Set(IDC_SEARCH_TEXT_ON, IDC_SEARCH_TEXT, "MEMO");
    Command(Dlg(), IDC_SEARCH_RUN);
    EXPECT_EQ(Label(), "2件中 1番目のデータ");
    EXPECT_EQ(PanelMark(), 0);
    Command(Dlg(), IDC_SEARCH_NEXT);
    EXPECT_EQ(Label(), "2件中 2番目のデータ");
    EXPECT_EQ(PanelMark(), 2);
    Command(Dlg(), IDC_SEARCH_NEXT);
    EXPECT_EQ(PanelMark(), 0) << "past the last comes the first";
    Command(Dlg(), IDC_SEARCH_PREV);
    EXPECT_EQ(PanelMark(), 2);
    // Case-sensitive, "MEMO" finds nothing.
    ::CheckDlgButton(Dlg(), IDC_SEARCH_TEXT_CASE, BST_CHECKED);
    Command(Dlg(), IDC_SEARCH_RUN);
    EXPECT_EQ(Label(), "該当データなし");
}

// Both conditions must hold; "notepad" in lower case matches the NOTEPAD.EXE name of each record,
// so the title alone decides the two hits.
TEST_F(SerchDlgTest, ARebuildOfTheMainListSearchesAgainFromTheFirstHit) {
    Set(IDC_SEARCH_TITLE_ON, IDC_SEARCH_TITLE, "memo");
    Set(IDC_SEARCH_EXE_ON, IDC_SEARCH_EXE, "notepad");  // lower case finds the upper-case name
    Command(Dlg(), IDC_SEARCH_RUN);
    Command(Dlg(), IDC_SEARCH_NEXT);
    EXPECT_EQ(Label(), "2件中 2番目のデータ");
    EXPECT_EQ(PanelMark(), 2);
    // Deleting "other" rebuilds the list: the search runs again and shows
    // its first hit, "memo one", with its row selected.
    control.Notes().RemoveAt(1);
    control.RefreshNoteList();
    // Pumping lets posted messages arrive, so the search after the rebuild has run before the
    // checks.
    wintest::Pump(200);
    EXPECT_EQ(Label(), "2件中 1番目のデータ");
    EXPECT_EQ(PanelMark(), 0);
    // A new note in front: three hits, the first one current.
    Command(Dlg(), IDC_SEARCH_NEXT);
    CTackletData added = Record("memo four");
    added.TEXT = "memo four";
    control.AddNote(added);
    wintest::Pump(200);
    EXPECT_EQ(Label(), "3件中 1番目のデータ");
    EXPECT_EQ(search.Results().CurrentPosition(), 0);
    EXPECT_EQ(PanelMark(), 0);
    Command(Dlg(), IDC_SEARCH_NEXT);
    EXPECT_EQ(search.Results().CurrentPosition(), 1) << "the walk goes on from there";
}

TEST_F(SerchDlgTest, WithoutAResultRebuildsDoNotSearchAndOpeningResets) {
    // With every note just referenced, none passes the days condition, so the first run finds
    // nothing.
    Set(IDC_SEARCH_DAYS_ON, 0, nullptr);  // every note was referenced just now
    Command(Dlg(), IDC_SEARCH_RUN);
    EXPECT_EQ(Label(), "該当データなし");
    // A hundred days back passes the 90-day default, making "other" in row 1 the only hit once
    // 検索実行 runs again.
    control.Notes()[1].ACSDATE = NowTime() - 100 * 86400;
    control.RefreshNoteList();
    wintest::Pump(200);
    EXPECT_EQ(Label(), "該当データなし") << "no new search until 検索実行";
    Command(Dlg(), IDC_SEARCH_RUN);
    EXPECT_EQ(Label(), "1件中 1番目のデータ");
    EXPECT_EQ(PanelMark(), 1);
    ::SendDlgItemMessageA(Dlg(), IDC_SEARCH_DAYS_SPIN, UDM_SETPOS32, 0, 200);
    Command(Dlg(), IDCANCEL);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(::IsWindowVisible(Dlg()));
    search.Open();
    EXPECT_EQ(Label(), "該当データなし");
    // Opening resets the spin to 90 even though it was set to 200 before closing, while the ticked
    // box stays.
    EXPECT_EQ(::SendDlgItemMessageA(Dlg(), IDC_SEARCH_DAYS_SPIN, UDM_GETPOS32, 0, 0), 90);
    EXPECT_EQ(::IsDlgButtonChecked(Dlg(), IDC_SEARCH_DAYS_ON), BST_CHECKED) << "conditions are remembered";
}

// A stand-in for the main window that records the caption clicks it gets.
struct CaptionRecorder {
    static inline int clicks = 0;
    // Returning 0 without calling DefWindowProcA counts the click without starting a real move
    // loop on the owner, which would keep the test waiting.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++clicks;
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
};

TEST(SerchDlgDrag, ACaptionDragIsHandedToTheOwner) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CaptionRecorder::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "PvCaptionRecorder";
    ::RegisterClassA(&wc);
    HWND owner = ::CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 100, 300, 600, 300, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);
    CSerchDlg panel;
    ASSERT_TRUE(panel.CreateHidden(owner));
    ::SetWindowPos(panel.GetHwnd(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    RECT before{};
    ::GetWindowRect(panel.GetHwnd(), &before);
    ::SendMessageA(panel.GetHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(before.left + 20, before.top + 5));
    wintest::Pump(100);
    EXPECT_EQ(CaptionRecorder::clicks, 1);
    RECT after{};
    ::GetWindowRect(panel.GetHwnd(), &after);
    // An unchanged place shows that the panel handed the drag to its owner and did not move
    // itself.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    panel.DestroyWindow();
    ::DestroyWindow(owner);
}

}  // namespace
