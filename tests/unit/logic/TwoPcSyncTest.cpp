// Two PCs sharing the data file through a sync service, played with two
// savers (each its own PC identity and folder) and a service that moves
// the files between the folders: written aside and renamed, rewritten in
// place in parts, or left as a conflict copy beside the file.
#include "controller/NoteSaver.h"

#include "TestUtil.h"
#include "data/AtomicFile.h"
#include "data/NoteFile.h"
#include "data/NoteDate.h"
#include "data/NoteMerge.h"
#include "data/RecordList.h"
#include "data/TrashFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kFileName[] = "PinvaneData.ini";

CTackletData Note(const char* text) {
    CTackletData note;
    note.TITLE = "memo";
    note.EXENAME = "NOTEPAD.EXE";
    note.TEXT = text;
    note.SetNoteRect({10, 10, 210, 70});
    return note;
}

using TextList = std::vector<std::string>;

// One PC: its own folder, its notes, its saver, its trash (the texts a
// merge deleted, and the trash file's items, as the controller keeps them).
class CPc {
public:
    CPc() {
        saver.SetRemover([this](const std::vector<std::uint64_t>& ids) {
            std::vector<CTackletData> removed;
            for (std::uint64_t id : ids) {
                const int i = notes.IndexOf(id);
                if (i < 0) continue;
                trash.push_back(notes[static_cast<std::size_t>(i)].TEXT);
                removed.push_back(notes[static_cast<std::size_t>(i)]);
            }
            notes.RemoveIds(ids);
            bin.Add(removed, NowTime());
        });
        bin.Load(File(kTrashFileName), kTrashDays, NowTime());
    }
    static constexpr std::int32_t kTrashDays = 30;
    std::string Path() const { return dir.File(kFileName); }
    std::string File(const std::string& name) const { return dir.File(name); }

    // Starts from what is in the folder.
    void Start() {
        notes.Assign(ReadNoteFile(Path(), 0));
        saver.Start(Path(), notes.Items(), 0, false);
    }
    // Starts from what the start read (the notes and the file's version then).
    void StartFrom(CStartupNoteFile read) {
        notes.Assign(std::move(read.contents.notes));
        saver.Start(Path(), notes.Items(), 0, read.restored, read.contents);
    }
    void Save() {
        bool grew = false;
        ASSERT_TRUE(saver.Write(notes, 0, &grew));
    }
    // The folder's notice: the file and then the copies beside it, written
    // at most once, as the controller does.
    void Notice(const std::vector<std::string>& copies = {}) {
        const CNoteSaver::MergeResult file = saver.MergeFile(notes, 0);
        bool behind = file.read && file.fileBehind;
        for (const std::string& copy : copies) {
            const CNoteSaver::MergeResult merged = saver.MergeCopy(notes, File(copy));
            behind = behind || (merged.read && merged.fileBehind);
        }
        if (behind) Save();
        EXPECT_TRUE(bin.Save(kTrashDays, NowTime(), 0, &notes.Items()));
    }
    // Deleted here, into the trash.
    void Trash(const std::string& text) {
        bin.Add({Find(text)}, NowTime());
        Delete(text);
        EXPECT_TRUE(bin.Save(kTrashDays, NowTime(), 0, &notes.Items()));
    }
    TextList TrashTexts() const {
        TextList texts;
        for (const CTrashItem& item : bin.Items()) texts.push_back(item.note.TEXT);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    CTackletData& Find(const std::string& text) {
        for (CTackletData& n : notes.Items())
            if (n.TEXT == text) return n;
        ADD_FAILURE() << "no note " << text;
        return notes[0];
    }
    void Edit(const std::string& text, const std::string& to) { Find(text).SetText(to); }
    void Delete(const std::string& text) {
        for (std::size_t i = 0; i < notes.Size(); ++i)
            if (notes[i].TEXT == text) {
                trash.push_back(text);
                notes.RemoveAt(i);
                return;
            }
        ADD_FAILURE() << "no note " << text;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CTackletData& n : notes.Items()) texts.push_back(n.TEXT);
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    TempDir dir;
    CRecordList notes;
    CNoteSaver saver;
    std::vector<std::string> trash;
    CTrash bin;
};

// The sync service.
// `from`'s file `what` into `to`'s folder as `name`, written aside and renamed.
void Deliver(const CPc& from, const CPc& to, const std::string& name = kFileName,
             const std::string& what = kFileName) {
    const std::string aside = to.File(name + ".sync-tmp");
    std::filesystem::copy_file(from.File(what), aside, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(aside, to.File(name));
}

class TwoPcSyncTest : public ::testing::Test {
protected:
    // Both PCs start from the same file holding `texts`.
    void StartBoth(std::vector<CTackletData> first) {
        std::vector<CTackletData> notes = std::move(first);
        ASSERT_TRUE(WriteDataFile(pc1.Path(), notes, 0, 0));
        Deliver(pc1, pc2);
        pc1.Start();
        pc2.Start();
    }
    void StartBoth(std::initializer_list<const char*> texts) {
        std::vector<CTackletData> notes;
        for (const char* t : texts) notes.push_back(Note(t));
        StartBoth(std::move(notes));
    }

    CPc pc1, pc2;
};

// Case 1: PC1 edits a and deletes b, PC2 edits c, both save before the
// service moved anything; the service keeps PC2's file and leaves PC1's
// as a OneDrive conflict copy in both folders.
TEST_F(TwoPcSyncTest, TheEverydayConflictEndsWithTheSameNotesOnBothPCs) {
    StartBoth({"a", "b", "c"});
    pc1.Edit("a", "a by PC1");
    pc1.Delete("b");
    pc1.Save();
    pc2.Edit("c", "c by PC2");
    pc2.Save();
    const std::string copy = "PinvaneData-PC1.ini";
    Deliver(pc1, pc1, copy);  // PC1's version, renamed by the service
    Deliver(pc1, pc2, copy);
    Deliver(pc2, pc1);        // PC2's version wins the name
    pc1.Notice({copy});
    std::filesystem::remove(pc1.File(copy));  // moved aside
    Deliver(pc1, pc2);
    pc2.Notice({copy});
    std::filesystem::remove(pc2.File(copy));
    Deliver(pc2, pc1);
    pc1.Notice();

    const TextList expected{"a by PC1", "c by PC2"};
    EXPECT_EQ(pc1.Texts(), expected);
    EXPECT_EQ(pc2.Texts(), expected);
    EXPECT_EQ(ReadBytes(pc1.Path()), ReadBytes(pc2.Path()));

    // A service that simply overwrites: PC1's edit is not lost either.
    pc1.Edit("a by PC1", "a again by PC1");
    pc1.Save();
    pc2.Edit("c by PC2", "c again by PC2");
    pc2.Save();
    Deliver(pc2, pc1);  // PC1's file is gone; PC1 still has its notes
    pc1.Notice();
    Deliver(pc1, pc2);
    pc2.Notice();
    const TextList again{"a again by PC1", "c again by PC2"};
    EXPECT_EQ(pc1.Texts(), again);
    EXPECT_EQ(pc2.Texts(), again);
}

// A real conflict keeps both texts, the same on both PCs.
TEST_F(TwoPcSyncTest, AnEditOnBothPCsKeepsBothTextsOnBoth) {
    StartBoth({"shared"});
    pc1.Edit("shared", "shared, by PC1");
    pc1.Save();
    pc2.Edit("shared", "shared, by PC2");
    pc2.Save();
    Deliver(pc2, pc1);
    pc1.Notice();
    Deliver(pc1, pc2);
    pc2.Notice();
    EXPECT_EQ(pc1.Texts(), pc2.Texts());
    ASSERT_EQ(pc1.Texts().size(), 2u);
    const TextList texts = pc1.Texts();
    const std::string mark = std::string(kConflictMark) + "\r\n";
    EXPECT_TRUE((texts == TextList{"shared, by PC1", mark + "shared, by PC2"}) ||
                (texts == TextList{"shared, by PC2", mark + "shared, by PC1"}))
        << texts[0] << " / " << texts[1];
    // Nothing more at the next exchange.
    Deliver(pc2, pc1);
    pc1.Notice();
    EXPECT_EQ(pc1.Texts(), texts);
}

// Case 2: a client that rewrites the file in place, pausing after part of
// it: the part is neither merged nor written back, the whole is merged.
TEST_F(TwoPcSyncTest, AFileWrittenInPlaceIsMergedOnlyWhenWhole) {
    StartBoth({"a", "b", "c", "d"});
    pc2.Delete("b");
    pc2.Edit("c", "c by PC2");
    pc2.Save();
    const std::string whole = ReadBytes(pc2.Path());
    // Cut after the third note's section, and inside the last line.
    for (std::size_t cut : {whole.find("[TACKLETITEM2]"), whole.size() / 2, whole.size() - 3}) {
        WriteBytes(pc1.Path(), whole.substr(0, cut));
        pc1.Notice();
        EXPECT_EQ(pc1.Texts(), (TextList{"a", "b", "c", "d"})) << "cut at " << cut;
        EXPECT_EQ(ReadBytes(pc1.Path()), whole.substr(0, cut)) << "not written back";
    }
    WriteBytes(pc1.Path(), whole);
    pc1.Notice();
    EXPECT_EQ(pc1.Texts(), (TextList{"a", "c by PC2", "d"})) << "deleted there stays deleted, no conflict";
    // A conflict copy still being written adds nothing.
    pc2.Edit("d", "d by PC2");
    pc2.Save();
    const std::string copy = ReadBytes(pc2.Path());
    WriteBytes(pc1.File("PinvaneData-PC2.ini"), copy.substr(0, copy.size() / 2));
    pc1.Notice({"PinvaneData-PC2.ini"});
    EXPECT_EQ(pc1.Texts(), (TextList{"a", "c by PC2", "d"}));
    WriteBytes(pc1.File("PinvaneData-PC2.ini"), copy);
    pc1.Notice({"PinvaneData-PC2.ini"});
    EXPECT_EQ(pc1.Texts(), (TextList{"a", "c by PC2", "d by PC2"}));
}

// Case 3: a version that lands while PC1 starts (after the start read its
// file, before the notes are taken over) is merged, not written over; the
// same for a file restored from its backup at start.
TEST_F(TwoPcSyncTest, AVersionThatLandsDuringTheStartIsMerged) {
    StartBoth({"a", "b"});
    pc2.Edit("a", "a by PC2");
    pc2.notes.InsertAtHead(Note("new on PC2"));
    pc2.Save();
    CStartupNoteFile read = ReadStartupNoteFile(pc1.Path(), 0);
    Deliver(pc2, pc1);  // while a message box of the start is open
    pc1.StartFrom(std::move(read));
    pc1.Edit("b", "b by PC1");
    pc1.Save();
    const TextList expected{"a by PC2", "b by PC1", "new on PC2"};
    EXPECT_EQ(pc1.Texts(), expected);
    Deliver(pc1, pc2);
    pc2.Notice();
    EXPECT_EQ(pc2.Texts(), expected);

    // PC1's file is damaged: the start restores it from its backup, and
    // what lands next is merged with the restored notes.
    const std::string good = ReadBytes(pc1.Path());
    WriteBytes(BackupPath(pc1.Path(), 1), good);
    WriteBytes(pc1.Path(), good.substr(0, good.size() / 2));
    read = ReadStartupNoteFile(pc1.Path(), 0);
    ASSERT_TRUE(read.restored);
    pc2.Edit("new on PC2", "new, edited on PC2");
    pc2.Save();
    pc1.StartFrom(std::move(read));
    Deliver(pc2, pc1);
    pc1.Notice();
    EXPECT_EQ(pc1.Texts(), (TextList{"a by PC2", "b by PC1", "new, edited on PC2"}));
}

// Case 4: a conflict copy is merged by the same rules: on the PC whose
// version won, it brings back nothing deleted there.
TEST_F(TwoPcSyncTest, AConflictCopyBringsBackNothingDeletedSince) {
    StartBoth({"a", "b", "c"});
    pc1.Delete("b");
    pc1.Save();
    pc2.Edit("c", "c by PC2");
    pc2.Save();
    // PC1's file won; PC2's version is the copy beside it.
    Deliver(pc2, pc1, "PinvaneData-PC2.ini");
    pc1.Notice({"PinvaneData-PC2.ini"});
    EXPECT_EQ(pc1.Texts(), (TextList{"a", "c by PC2"}));
}

// Case 5: an older program on PC2 rewrites the file without the added
// keys; nothing goes through the trash or appears twice.
TEST_F(TwoPcSyncTest, AnOlderProgramsFileChangesNoIdentity) {
    StartBoth({"a", "b", "c"});
    pc1.Edit("a", "a by PC1");
    pc1.Save();
    Deliver(pc1, pc2);
    // The older program reads PC1's file and writes it back with its edit,
    // without identities or versions.
    std::vector<CTackletData> old = ReadNoteFile(pc1.Path(), 0);
    for (CTackletData& n : old) {
        n.NOTEID.clear();
        n.NOTEVV.clear();
        n.CHGDATE = 0;
        if (n.TEXT == "c") n.TEXT = "c by the older program";
    }
    pc1.Edit("a by PC1", "a by PC1, twice");
    ASSERT_TRUE(WriteDataFile(pc2.Path(), old, 0, 0));
    Deliver(pc2, pc1);
    pc1.Notice();
    EXPECT_EQ(pc1.Texts(), (TextList{"a by PC1, twice", "b", "c by the older program"}));
    EXPECT_TRUE(pc1.trash.empty());
    // An older-format conflict copy doubles nothing either.
    ASSERT_TRUE(WriteDataFile(pc1.File("PinvaneData-PC2.ini"), old, 0, 0));
    pc1.Notice({"PinvaneData-PC2.ini"});
    EXPECT_EQ(pc1.Texts(), (TextList{"a by PC1, twice", "b", "c by the older program"}));
}

// Case 6: twins of an older file: one deleted on PC1, the same one edited
// on PC2; the untouched twin stays on both.
TEST_F(TwoPcSyncTest, TheUntouchedTwinStaysOnBothPCs) {
    StartBoth({"twin", "twin", "other"});
    pc1.Delete("twin");
    pc1.Save();
    pc2.Find("twin").SetText("twin by PC2");
    pc2.Save();
    Deliver(pc1, pc2, "PinvaneData-PC1.ini");
    Deliver(pc2, pc1);
    pc1.Notice();
    pc2.Notice({"PinvaneData-PC1.ini"});
    Deliver(pc1, pc2);
    pc2.Notice();
    const TextList expected{"other", "twin", "twin by PC2"};
    EXPECT_EQ(pc1.Texts(), expected);
    EXPECT_EQ(pc2.Texts(), expected);
    EXPECT_TRUE(pc2.trash.empty());
}

// Case 7: a copy that cannot be moved away is merged once: the next
// notices add nothing more.
TEST_F(TwoPcSyncTest, ACopyThatStaysIsMergedOnce) {
    StartBoth({"shared"});
    pc1.Edit("shared", "shared, by PC1");
    pc1.Save();
    pc2.Edit("shared", "shared, by PC2");
    pc2.Save();
    Deliver(pc2, pc1, "PinvaneData-PC2.ini");
    pc1.Notice({"PinvaneData-PC2.ini"});
    const TextList once = pc1.Texts();
    ASSERT_EQ(once.size(), 2u);
    for (int notice = 0; notice < 3; ++notice) pc1.Notice({"PinvaneData-PC2.ini"});
    EXPECT_EQ(pc1.Texts(), once);
}

// Case 8: the trash files are merged, never written over: each PC's
// deletions stay in both trashes, "完全に削除" holds on the other PC, and a
// note that came back by a merge is not listed in the trash.
TEST_F(TwoPcSyncTest, TheTrashesMergeAndANoteBackIsNotInTheTrash) {
    StartBoth({"a", "b", "c"});
    const std::string trashFile = kTrashFileName;
    // PC1 deletes a, PC2 deletes b; each writes before the service moves anything.
    pc1.Trash("a");
    pc1.Save();
    pc2.Trash("b");
    pc2.Save();
    // PC2's files win the names.
    Deliver(pc2, pc1);
    Deliver(pc2, pc1, trashFile, trashFile);
    pc1.Notice();
    EXPECT_EQ(pc1.Texts(), TextList{"c"});
    EXPECT_EQ(pc1.TrashTexts(), (TextList{"a", "b"}));
    Deliver(pc1, pc2);
    Deliver(pc1, pc2, trashFile, trashFile);
    pc2.Notice();
    EXPECT_EQ(pc2.Texts(), TextList{"c"});
    EXPECT_EQ(pc2.TrashTexts(), (TextList{"a", "b"}));

    // 完全に削除 of a on PC1 holds on PC2.
    for (const CTrashItem& item : pc1.bin.Items())
        if (item.note.TEXT == "a") ASSERT_TRUE(pc1.bin.Purge(item.id, NowTime()));
    ASSERT_TRUE(pc1.bin.Save(CPc::kTrashDays, NowTime(), 0, &pc1.notes.Items()));
    Deliver(pc1, pc2, trashFile, trashFile);
    pc2.Notice();
    EXPECT_EQ(pc2.TrashTexts(), TextList{"b"});

    // b restored on PC1: back on PC2 by the data file's merge, and no
    // longer in PC2's trash (restoring it there would give it twice).
    for (const CTrashItem& item : pc1.bin.Items()) {
        if (item.note.TEXT != "b") continue;
        CTackletData back;
        ASSERT_TRUE(pc1.bin.Take(item.id, &back));
        pc1.notes.InsertAtHead(WithoutWindow(back));
        break;
    }
    pc1.Save();
    ASSERT_TRUE(pc1.bin.Save(CPc::kTrashDays, NowTime(), 0, &pc1.notes.Items()));
    Deliver(pc1, pc2);
    pc2.Notice();
    EXPECT_EQ(pc2.Texts(), (TextList{"b", "c"}));
    EXPECT_TRUE(pc2.TrashTexts().empty());
    Deliver(pc1, pc2, trashFile, trashFile);
    pc2.Notice();
    EXPECT_TRUE(pc2.TrashTexts().empty());
    EXPECT_EQ(pc1.TrashTexts(), pc2.TrashTexts());
}

}  // namespace
