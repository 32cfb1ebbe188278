/*
 * Tests that ConflictCopyNameOf sorts the files beside a data file into sync conflict copies
 * (Copy), copies numbered in parentheses (IfSharingNotes) and everything else (None), such as the
 * file itself, its backups, temporary files and the user's own copies. The second test checks
 * SharesNoteIdentities, which settles the IfSharingNotes case by parsing the copy and looking for
 * a note ID it shares with ours. A file that has the ID but lacks the form RenderDataFile writes
 * does not count.
 */
#include "data/ConflictCopy.h"

#include <gtest/gtest.h>

#include "data/IniFile.h"
#include "data/NoteFile.h"

namespace {

using Kind = ConflictCopyName;

TEST(ConflictCopyTest, OnlyTheNamesTheSyncServicesGive) {
    // A suffix counts only when it is one of these computer names, matched without regard to case
    // as "laptop" shows. An optional number may follow it. A name with other text after the
    // computer, or a date, stays None.
    const std::vector<std::string> computers{"OFFICE-PC", "Laptop"};
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"PinvaneData-OFFICE-PC.ini", Kind::Copy},                                // OneDrive
        {"PinvaneData-laptop.ini", Kind::Copy},
        {"PinvaneData-Laptop-2.ini", Kind::Copy},
        {"PinvaneData (Taro's conflicted copy 2026-12-11).ini", Kind::Copy},      // Dropbox
        {"PinvaneData (Taro のコンフリクト conflicted copy).ini", Kind::Copy},
        {"PinvaneData.sync-conflict-20261211-123456-ABCDEFG.ini", Kind::Copy},    // Syncthing
        {"PinvaneData (1).ini", Kind::IfSharingNotes},                            // Google Drive
        {"pinvanedata (12).INI", Kind::IfSharingNotes},
        {"PinvaneData.ini", Kind::None},                                          // the file itself
        {"PinvaneData.ini.bak1", Kind::None},                                     // its backups
        {"PinvaneData.ini.1a2b.tmp", Kind::None},                                 // the writer's temporary file
        {"PinvaneData.ini.damaged", Kind::None},
        {"PinvaneData-backup.ini", Kind::None},                                   // the user's own copies
        {"PinvaneData-20240101.ini", Kind::None},
        {"PinvaneData-OFFICE-PC-old.ini", Kind::None},
        {"PinvaneData.sync-conflict-2024.ini", Kind::None},
        {"PinvaneData.sync-conflict-20261211-1234-ABC.ini", Kind::None},
        {"PinvaneData-.ini", Kind::None},
        {"PinvaneData (copy).ini", Kind::None},
        {"PinvaneData ().ini", Kind::None},
        {"MossrelPendingList.ini", Kind::None},
        {"MossrelPropaty.ini", Kind::None},
        {"PinvaneData-Laptop.txt", Kind::None},
    };
    // The case's name is streamed so that a failure shows which file name was misjudged.
    for (const auto& c : cases) EXPECT_EQ(ConflictCopyNameOf("PinvaneData.ini", c.name, computers), c.kind) << c.name;
}

// A copy named as Google Drive names one counts only when it is a Pinvane
// file whose notes carry identities of ours.
TEST(ConflictCopyTest, AGoogleDriveNameCountsOnlyForACopyOfOurNotes) {
    CTackletData ours;
    ours.NOTEID = "00000000000000aa";
    CTackletData other;
    other.NOTEID = "00000000000000bb";
    // The notes are rendered under the copy's name and parsed back, so the check sees the same
    // text a copy on disk would hold.
    const auto render = [](std::vector<CTackletData> notes) {
        return CIniFile::Parse(RenderDataFile("PinvaneData (1).ini", notes, 0, 0));
    };
    // One shared ID among several notes is enough; it need not be the first note.
    EXPECT_TRUE(SharesNoteIdentities(render({other, ours}), {ours}));
    EXPECT_FALSE(SharesNoteIdentities(render({other}), {ours}));
    // This INI holds our ID but not the layout RenderDataFile produces, so the ID alone is
    // rejected.
    EXPECT_FALSE(SharesNoteIdentities(CIniFile::Parse("[SYSTEM]\r\nTACKLETNUM=1\r\n[TACKLETITEM0]\r\nNOTEID=00000000000000aa\r\n"),
                                      {ours}))
        << "not a Pinvane file";
}

}  // namespace
