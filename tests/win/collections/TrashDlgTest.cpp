// The trash under Wine: every deletion of active notes lands there, the
// panel lists it, "元に戻す" brings a note back and "完全に削除" deletes it
// for good; the trash file follows every change.
#include "CollectionsFixture.h"

#include "collections/TrashDlg.h"
#include "data/TrashFile.h"
#include "data/NoteDate.h"
#include "platform/NotifyBridge.h"
#include "platform/WinConvert.h"
#include "res/resource.h"

#include <gtest/gtest.h>

using wintest::CMessageBoxAnswerer;
using wintest::CTargetWindow;

namespace {

using Texts = std::vector<std::string>;

// Fixture for the trash panel tests; the controller `control`, the `scratch` folder and the
// helpers `Record`, `Rows`, `Cell`, `Command` and `NowTime` come from CCollectionsFixture.
class TrashDlgTest : public CCollectionsFixture {
protected:
    // The base SetUp runs first so that `control` exists before the hidden panel is started on it;
    // a failed CreateHidden stops the test here.
    void SetUp() override {
        CCollectionsFixture::SetUp();
        ASSERT_TRUE(panel.CreateHidden());
        panel.Start(&control);
    }
    // Teardown runs in the reverse order: the panel is detached from the controller with
    // Start(nullptr) before its window is destroyed, and only then does the base fixture tear
    // down.
    void TearDown() override {
        panel.Start(nullptr);
        panel.DestroyWindow();
        CCollectionsFixture::TearDown();
    }
    HWND List() const { return panel.GetItem(IDC_TRASH_LIST); }
    std::string Count() const {
        // The 32-byte buffer is zero-filled, so a failed read yields an empty string; longer texts
        // are cut by GetDlgItemTextA.
        char text[32] = {};
        ::GetDlgItemTextA(panel.GetHwnd(), IDC_TRASH_COUNT, text, sizeof text);
        return text;
    }
    // The trash file sits in the test's scratch folder, next to the data and settings files used
    // below.
    std::string TrashPath() const { return scratch.Path() + "\\PinvaneTrash.ini"; }
    // The texts in the trash file, in file order.
    Texts FileTexts() const {
        // A separate CTrash reads the file from disk, so the result shows what was written, not
        // the controller's in-memory trash; it loads with the same 30 and the current time that
        // the expiry test writes with.
        CTrash read;
        read.Load(TrashPath(), 30, NowTime());
        Texts texts;
        for (const CTrashItem& item : read.Items()) texts.push_back(item.note.TEXT);
        return texts;
    }
    Texts ActiveTexts() {
        Texts texts;
        for (const CTackletData& note : control.Notes().Items()) texts.push_back(note.TEXT);
        return texts;
    }
    // The main panel's delete commands act on the row marked here, not on a highlighted selection.
    void MarkPanelRow(int row) { ListView_SetSelectionMark(control.GetItem(IDC_PANEL_LIST), row); }

    CTrashDlg panel;
};

TEST_F(TrashDlgTest, EveryDeletionLandsInTheTrashAndItsFile) {
    // The notes come out as a, b, c, d, so each AddNote puts its note at the head of the list.
    for (const char* t : {"d", "c", "b", "a"}) control.AddNote(Record(t, std::string("text ") + t));
    ASSERT_EQ(ActiveTexts(), (Texts{"text a", "text b", "text c", "text d"}));
    {
        // The main panel's "1件削除", its question answered No, then Yes.
        CMessageBoxAnswerer answerer({IDNO, IDYES});
        // Row 1 is "text b". The first delete is answered No, so the trash list stays empty; the
        // second, answered Yes, moves "text b" into the trash.
        MarkPanelRow(1);
        Command(control.GetHwnd(), IDC_PANEL_DELETE);
        EXPECT_EQ(Rows(List()), 0) << "No keeps the note out of the trash";
        MarkPanelRow(1);
        Command(control.GetHwnd(), IDC_PANEL_DELETE);
        EXPECT_EQ(answerer.Texts(), (Texts{"選択したデータを削除しますか？", "選択したデータを削除しますか？"}));
    }
    EXPECT_EQ(FileTexts(), (Texts{"text b"}));
    // The note's own "はがす" (after its question) deletes by identity.
    CNotifyBridge::DeleteNote(control.NoteIdentityAt(1));
    EXPECT_EQ(FileTexts(), (Texts{"text c", "text b"}));
    {
        CMessageBoxAnswerer answerer({IDYES, IDYES});
        // Delete-all asks twice and both answers are Yes. The remaining a and d go in ahead of c
        // and b, keeping their own order.
        Command(control.GetHwnd(), IDC_PANEL_DELETEALL);
    }
    EXPECT_TRUE(control.Notes().Empty());
    EXPECT_EQ(FileTexts(), (Texts{"text a", "text d", "text c", "text b"}));
    ASSERT_EQ(Rows(List()), 4);
    EXPECT_EQ(Cell(List(), 0, 0), "text a");
    // Column 1 joins the exe name and the title with " / ".
    EXPECT_EQ(Cell(List(), 0, 1), "NOTEPAD.EXE / a");
    // The deletion time is formatted to 16 characters, for example "2024/01/31 09:05".
    EXPECT_EQ(Cell(List(), 0, 2).size(), 16u) << Cell(List(), 0, 2);  // "YYYY/MM/DD hh:mm"
    EXPECT_EQ(Count(), "4");
}

TEST_F(TrashDlgTest, AShownNoteGoesWithItsCurrentTextAndComesBackShownByTheNextTick) {
    // The note is pasted onto a real window and attached by the tick before it is deleted, so the
    // deletion handles a shown note.
    CTargetWindow target("PvTrash target", 100, 100, 400, 300);
    control.PasteToWindow(target.Hwnd());
    control.MatchTick();
    ASSERT_EQ(control.Notes().Size(), 1u);
    ASSERT_EQ(control.Notes()[0].m_bAttached, 1);
    // The text is changed on the shown note after pasting; the file must then hold this text, not
    // the text the note had when it was pasted.
    control.Notes()[0].SetText("typed into the window");
    control.RemoveNotes({control.NoteIdentityAt(0)});
    EXPECT_TRUE(control.Notes().Empty());
    EXPECT_EQ(FileTexts(), (Texts{"typed into the window"}));

    ASSERT_EQ(Rows(List()), 1);
    ListView_SetSelectionMark(List(), 0);
    // Restore puts the note back detached (m_bAttached 0) and empties both the list and the file.
    // Attaching it to the target again is left to the next MatchTick.
    Command(panel.GetHwnd(), IDC_TRASH_RESTORE);
    EXPECT_EQ(Rows(List()), 0);
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(FileTexts().empty());
    ASSERT_EQ(ActiveTexts(), (Texts{"typed into the window"}));
    EXPECT_EQ(control.Notes()[0].m_bAttached, 0);
    control.MatchTick();
    EXPECT_EQ(control.Notes()[0].m_bAttached, 1) << "the next tick shows it on its window";
    EXPECT_EQ(::GetWindow(ToHwnd(control.Notes()[0].m_pWin->Handle()), GW_OWNER), target.Hwnd());
}

TEST_F(TrashDlgTest, DeleteForGoodAsksFirst) {
    control.AddNote(Record("kept"));
    control.AddNote(Record("gone"));
    // Both notes are removed in one call. "gone", added last and so at the head, becomes trash row
    // 0.
    control.RemoveNotes({control.NoteIdentityAt(0), control.NoteIdentityAt(1)});
    ASSERT_EQ(Rows(List()), 2);
    {
        CMessageBoxAnswerer answerer;
        // With no row marked, Purge and Restore each refuse with the same prompt to select a row,
        // and nothing changes.
        Command(panel.GetHwnd(), IDC_TRASH_PURGE);
        Command(panel.GetHwnd(), IDC_TRASH_RESTORE);
        EXPECT_EQ(answerer.Texts(), (Texts{"データを選択してください", "データを選択してください"}));
    }
    ListView_SetSelectionMark(List(), 0);
    {
        CMessageBoxAnswerer answerer({IDNO});
        // No keeps both items in the file. Yes, below, removes only the marked row 0 ("gone"), and
        // nothing is restored to the active notes.
        Command(panel.GetHwnd(), IDC_TRASH_PURGE);
        EXPECT_EQ(answerer.Texts(), (Texts{"選択したデータを完全に削除しますか？"}));
    }
    EXPECT_EQ(FileTexts(), (Texts{"text of gone", "text of kept"}));
    {
        CMessageBoxAnswerer answerer({IDYES});
        Command(panel.GetHwnd(), IDC_TRASH_PURGE);
    }
    EXPECT_EQ(FileTexts(), (Texts{"text of kept"}));
    ASSERT_EQ(Rows(List()), 1);
    EXPECT_EQ(Cell(List(), 0, 0), "text of kept");
    EXPECT_TRUE(control.Notes().Empty()) << "nothing comes back";
}

TEST_F(TrashDlgTest, AnUnreadableTrashFileIsKeptAndItsFailureToldOnce) {
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(::CreateDirectoryA(TrashPath().c_str(), nullptr));
    wintest::LoadStartupNotes(control, scratch.Path() + "\\PinvaneData.ini");
    control.AddNote(Record("one"));
    control.AddNote(Record("two"));
    {
        CMessageBoxAnswerer answerer;
        // Two removals each try to write the file, yet only one message box appears: the failure
        // is reported once per run.
        control.RemoveNotes({control.NoteIdentityAt(0)});
        control.RemoveNotes({control.NoteIdentityAt(0)});
        EXPECT_EQ(answerer.Texts(), (Texts{"ゴミ箱のファイルに書き込めません."}));
    }
    EXPECT_TRUE(control.Notes().Empty());
    EXPECT_EQ(Rows(List()), 2) << "the trash keeps them while the program runs";
    const DWORD attributes = ::GetFileAttributesA(TrashPath().c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << "left alone";
    // Readable again: the next change writes the file. "one", deleted
    // last, leads and is put back; "two" stays.
    ASSERT_TRUE(::RemoveDirectoryA(TrashPath().c_str()));
    ListView_SetSelectionMark(List(), 0);
    Command(panel.GetHwnd(), IDC_TRASH_RESTORE);
    EXPECT_EQ(ActiveTexts(), (Texts{"text of one"}));
    EXPECT_EQ(FileTexts(), (Texts{"text of two"}));
}

// Items that have stayed their days leave the trash while the program
// runs: when the panel opens and at every autosave, not only at start.
TEST_F(TrashDlgTest, ExpiredItemsAreDroppedWhenThePanelOpensAndAtTheAutosave) {
    // The trash file is prepared directly: one item deleted 10 days ago and one 2 days ago, saved
    // with a 30-day keep so both survive the save.
    const PvTime now = NowTime();
    CTrash written;
    written.Load(TrashPath(), 30, now);
    written.Add({Record("ten days old")}, now - 10 * kSecondsPerDay);
    written.Add({Record("two days old")}, now - 2 * kSecondsPerDay);
    ASSERT_TRUE(written.Save(30, now, 0));
    const std::string dataPath = scratch.Path() + "\\PinvaneData.ini";
    const std::string settingsPath = scratch.Path() + "\\MossrelPropaty.ini";
    // The loop runs two rounds, first expiring through the panel and then through the autosave, on
    // the same prepared file.
    for (const bool byPanel : {true, false}) {
        // Kept 30 days at start, then 5 days from the settings.
        wintest::LoadStartupNotes(control, dataPath);
        ASSERT_EQ(control.Trash().Size(), 2u);
        CSettingsData settings;
        settings.TRASHDAYS = 5;
        ASSERT_TRUE(PropatyWriteFile(settingsPath, settings, CTackletData()));
        {
            CMessageBoxAnswerer answerer;  // the hotkeys, registered again, may be refused
            // Applying the settings changes the keep to 5 days but drops nothing by itself, as the
            // next assertion checks.
            control.SetPropatyPath(settingsPath);
        }
        ASSERT_EQ(control.Trash().Size(), 2u) << "nothing dropped yet";
        // 10 days is past the 5-day keep while 2 days is not. Showing the panel or running the
        // autosave drops the older item and rewrites the file.
        if (byPanel) {
            panel.ShowPanel();
            EXPECT_EQ(Rows(List()), 1);
            panel.HidePanel();
        } else {
            control.AutoSave();
        }
        ASSERT_EQ(control.Trash().Size(), 1u) << byPanel;
        EXPECT_EQ(control.Trash().Items()[0].note.TITLE, "two days old");
        EXPECT_EQ(FileTexts(), (Texts{"text of two days old"})) << byPanel;
        // The next round starts from the file as written above.
        ASSERT_TRUE(written.Save(30, now, 0));
        ASSERT_TRUE(PropatyWriteFile(settingsPath, CSettingsData(), CTackletData()));
        CMessageBoxAnswerer answerer;
        control.SetPropatyPath(settingsPath);
    }
}

}  // namespace
