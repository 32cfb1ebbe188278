// The saver of the data file: what autosave writes and when it tells of a
// failure.
#include "controller/NoteSaver.h"

#include "TestUtil.h"
#include "data/AtomicFile.h"
#include "data/NoteDate.h"
#include "data/NoteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

CTackletData Note(const char* text) {
    CTackletData note;
    note.TITLE = "memo";
    note.TEXT = text;
    return note;
}

// StartWith writes the notes to the file before starting the saver on them, so each test begins
// with memory, file and the saver's start state alike.
class NoteSaverTest : public ::testing::Test {
protected:
    void StartWith(std::vector<CTackletData> notes) {
        notes_.Assign(std::move(notes));
        ASSERT_TRUE(WriteDataFile(path_, notes_.Items(), 0, 0));
        saver_.Start(path_, notes_.Items(), 0, false);
    }

    TempDir dir_;
    const std::string path_ = dir_.File("PinvaneData.ini");
    CRecordList notes_;
    CNoteSaver saver_;
};

TEST_F(NoteSaverTest, AutosaveWritesOnlyWhatDiffersFromTheFile) {
    StartWith({Note("one"), Note("two")});
    std::filesystem::remove(path_);
    // The file is gone, yet an autosave with no changes reports current and writes nothing, so the
    // file's absence alone does not cause a write.
    CNoteSaver::AutoSaveResult result = saver_.AutoSave(notes_, 0);
    EXPECT_TRUE(result.current);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "nothing changed, nothing written";

    // SetText marks the second note changed; the next autosave writes it, and the file reads back
    // with the new text.
    notes_[1].SetText("two, edited");
    result = saver_.AutoSave(notes_, 0);
    EXPECT_TRUE(result.current);
    EXPECT_FALSE(result.tell);
    const CStartupNoteFile read = ReadStartupNoteFile(path_, 0);
    ASSERT_EQ(read.contents.notes.size(), 2u);
    EXPECT_EQ(read.contents.notes[1].TEXT, "two, edited");
}

TEST_F(NoteSaverTest, NotesRestoredFromABackupAreWrittenByTheFirstAutosave) {
    notes_.Assign({Note("restored")});
    // The last Start argument is true for notes restored from a backup: the first autosave writes
    // them though none was edited.
    saver_.Start(path_, notes_.Items(), 0, true);
    EXPECT_TRUE(saver_.AutoSave(notes_, 0).current);
    EXPECT_EQ(ReadStartupNoteFile(path_, 0).contents.notes.size(), 1u);
}

TEST_F(NoteSaverTest, AFailureIsToldOncePerRunOfFailures) {
    StartWith({Note("one")});
    // A directory in the file's place: every write fails.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    notes_[0].SetText("changed");
    // The first failing autosave asks to tell; the second, still failing, does not.
    CNoteSaver::AutoSaveResult first = saver_.AutoSave(notes_, 0);
    EXPECT_FALSE(first.current);
    EXPECT_TRUE(first.tell);
    CNoteSaver::AutoSaveResult second = saver_.AutoSave(notes_, 0);
    EXPECT_FALSE(second.current);
    EXPECT_FALSE(second.tell);

    std::filesystem::remove(path_);
    // With the directory gone the pending change is written. That ends the run of failures, so the
    // next failure is told again.
    EXPECT_TRUE(saver_.AutoSave(notes_, 0).current);
    notes_[0].SetText("changed again");
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    EXPECT_TRUE(saver_.AutoSave(notes_, 0).tell) << "a new run of failures is told again";
}

TEST_F(NoteSaverTest, AFileUnreadableAtStartIsNeitherWrittenNorToldAgainUntilItCanBeRead) {
    // A directory at the data path makes the read at start fail and blocks writes to that path;
    // the saver starts with whatever that read returned.
    std::filesystem::create_directory(path_);
    CStartupNoteFile read = ReadStartupNoteFile(path_, 0);
    ASSERT_TRUE(AreFileWritesBlocked(path_));
    notes_.Assign({Note("made since start")});
    saver_.Start(path_, read.contents.notes, 0, false);
    const CNoteSaver::AutoSaveResult blocked = saver_.AutoSave(notes_, 0);
    EXPECT_FALSE(blocked.current);
    EXPECT_FALSE(blocked.tell) << "told at start already";

    // Readable now: its notes go behind the ones made since start.
    std::filesystem::remove(path_);
    // (Written as the user's other copy would be: the program itself may not.)
    WriteBytes(path_, RenderDataFile(path_, {Note("older")}, 0, 0));
    bool grew = false;
    // Once the file reads, Write merges its notes behind those made since start, reports through
    // grew that the list got longer, and writes both.
    EXPECT_TRUE(saver_.Write(notes_, 0, &grew));
    EXPECT_TRUE(grew);
    ASSERT_EQ(notes_.Size(), 2u);
    EXPECT_EQ(notes_[1].TEXT, "older");
    EXPECT_EQ(ReadStartupNoteFile(path_, 0).contents.notes.size(), 2u);
}

}  // namespace

namespace {

// Sorted, so merge results compare without regard to order.
std::vector<std::string> TextsOf(const CRecordList& notes) {
    std::vector<std::string> texts;
    for (const CTackletData& n : notes.Items()) texts.push_back(n.TEXT);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Another PC's version of the file, written aside and renamed over it. That
// PC's saver writes the identity of every note, the vector of every note it
// changed or made (`changed`: their texts) and the tombstones of the notes
// it deleted.
void WriteTheirs(const std::string& path, std::vector<CTackletData> notes, const std::vector<std::string>& changed = {},
                 const Tombstones& deleted = {}) {
    // Clears m_derivedId so each identity is written as held. A note whose text is in changed gets
    // a fixed identity if it has none, and one more entry in its version vector.
    for (CTackletData& n : notes) {
        n.m_derivedId = false;
        if (std::find(changed.begin(), changed.end(), n.TEXT) != changed.end()) {
            if (n.NOTEID.empty()) n.NOTEID = "00000000000000ff";
            n.NOTEVV = n.NOTEVV.empty() ? "0the0r:1" : n.NOTEVV + ",0the0r:1";
        }
    }
    CSyncRecords sync;
    sync.tombstones = deleted;
    const std::string aside = path + ".other";
    ASSERT_TRUE(WriteDataFile(aside, notes, 0, 0, nullptr, &sync));
    std::filesystem::rename(aside, path);
}

}  // namespace

TEST_F(NoteSaverTest, AChangedNoteGetsItsChangeTimeWhenSavedAndAnUnchangedOneNone) {
    StartWith({Note("one"), Note("two")});
    notes_[1].SetText("two, edited");
    ASSERT_TRUE(saver_.AutoSave(notes_, 0).current);
    const std::vector<CTackletData> read = ReadNoteFile(path_, 0);
    ASSERT_EQ(read.size(), 2u);
    // Only the edited note gets a change time; the identity it was given at start is written and
    // reads back as not derived.
    EXPECT_EQ(read[0].CHGDATE, 0) << "unchanged";
    EXPECT_NE(read[1].CHGDATE, 0);
    EXPECT_EQ(read[1].NOTEID, notes_[1].NOTEID) << "the identity derived at start is kept";
    EXPECT_FALSE(read[1].m_derivedId);
}

// Before a write, the file another PC wrote is merged, never written over.
TEST_F(NoteSaverTest, AWriteMergesWhatAnotherPCWroteFirst) {
    StartWith({Note("kept"), Note("deleted there"), Note("changed there")});
    std::vector<CTackletData> theirs = ReadNoteFile(path_, 0);
    // A tombstone for the second note, which the other PC's list then drops; that PC also edits
    // one note and adds another.
    const Tombstones deleted{CTombstone{theirs[1].NOTEID, "", NowTime()}};
    theirs.erase(theirs.begin() + 1);
    theirs[1].TEXT = "changed there, by the other PC";
    theirs.push_back(Note("added there"));
    WriteTheirs(path_, theirs, {"changed there, by the other PC", "added there"}, deleted);
    std::vector<std::uint64_t> removed;
    saver_.SetRemover([&](const std::vector<std::uint64_t>& ids) {
        removed = ids;
        // The test removes the notes deleted elsewhere by id through this callback and records
        // which ids it got.
        for (std::uint64_t id : ids) notes_.RemoveAt(static_cast<std::size_t>(notes_.IndexOf(id)));
    });
    // Taken before the head insert; ids stay with their records.
    const std::uint64_t deletedId = notes_.IdAt(1);
    notes_.InsertAtHead(Note("made here"));
    bool grew = false;
    ASSERT_TRUE(saver_.Write(notes_, 0, &grew));
    EXPECT_TRUE(grew);
    EXPECT_EQ(removed, std::vector<std::uint64_t>{deletedId}) << "deleted through the remover";
    const std::vector<std::string> expected{"added there", "changed there, by the other PC", "kept", "made here"};
    EXPECT_EQ(TextsOf(notes_), expected);
    CRecordList onDisk;
    onDisk.Assign(ReadNoteFile(path_, 0));
    EXPECT_EQ(TextsOf(onDisk), expected);
    // Merged once: the file now is the version remembered.
    EXPECT_FALSE(saver_.MergeFile(notes_, 0).read);
}

TEST_F(NoteSaverTest, AnEditOnBothSidesKeepsBothAndAFileThatAddsNothingNewIsNotWrittenBack) {
    StartWith({Note("shared")});
    std::vector<CTackletData> theirs = ReadNoteFile(path_, 0);
    theirs[0].TEXT = "shared, there";
    WriteTheirs(path_, theirs, {"shared, there"});
    notes_[0].SetText("shared, here");
    const CNoteSaver::SyncResult sync = saver_.Sync(notes_, 0);
    // Both PCs edited the same note: one conflict, both texts kept, and the merged list written.
    EXPECT_EQ(sync.merge.conflicts, 1u);
    EXPECT_TRUE(sync.written);
    // One stays, the other beside it (which one is the same on every PC).
    const std::string mark = std::string(kConflictMark) + "\r\n";
    const std::vector<std::string> texts = TextsOf(notes_);
    EXPECT_TRUE((texts == std::vector<std::string>{"shared, here", mark + "shared, there"}) ||
                (texts == std::vector<std::string>{"shared, there", mark + "shared, here"}));

    // The other PC's next version only takes ours: nothing to write back.
    std::vector<CTackletData> next = ReadNoteFile(path_, 0);
    // Reversing only reorders the same notes. The ASSERT_NE makes sure the bytes really changed,
    // so the later equalities show the file was not rewritten.
    std::reverse(next.begin(), next.end());
    const std::string written = ReadBytes(path_);
    WriteTheirs(path_, next);
    const std::string reordered = ReadBytes(path_);
    ASSERT_NE(reordered, written);
    const CNoteSaver::SyncResult quiet = saver_.Sync(notes_, 0);
    EXPECT_TRUE(quiet.merge.read);
    EXPECT_FALSE(quiet.merge.changed);
    EXPECT_FALSE(quiet.written);
    EXPECT_EQ(ReadBytes(path_), reordered);
    EXPECT_TRUE(saver_.AutoSave(notes_, 0).current);
    EXPECT_EQ(ReadBytes(path_), reordered) << "no write back and forth between the PCs";
}
