// Identity, change detection and the three-way merge of note lists.
#include "data/NoteMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TestUtil.h"
#include "data/IniFile.h"
#include "data/NoteDate.h"
#include "data/NoteFile.h"
#include "data/NoteIdentity.h"
#include "data/RecordList.h"
#include "data/TextProtect.h"

namespace {

CTackletData Note(const char* text, const char* id = "") {
    CTackletData n;
    n.TITLE = "memo";
    n.EXENAME = "NOTEPAD.EXE";
    n.TEXT = text;
    n.NOTEID = id;
    n.SetNoteRect({10, 10, 210, 70});
    return n;
}

// Lines of `bytes` that are not the identity or change time.
std::string WithoutSyncKeys(const std::string& bytes) {
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string line = bytes.substr(start, end - start);
        if (line.rfind("NOTEID=", 0) != 0 && line.rfind("CHGDATE=", 0) != 0) out += line;
        start = end;
    }
    return out;
}

TEST(NoteIdentityTest, AnOlderFileGivesTheSameIdentitiesOnEveryReadAndTwinsDifferentOnes) {
    TempDir dir;
    const std::string path = dir.File("PinvaneData.ini");
    std::vector<CTackletData> notes{Note("a"), Note("b"), Note("a")};  // the third is a twin of the first
    ASSERT_TRUE(WriteDataFile(path, notes, kTextPlain, 0));
    EXPECT_EQ(ReadBytes(path).find("NOTEID"), std::string::npos) << "notes without identity write none";
    const std::vector<CTackletData> first = ReadNoteFile(path, 0);
    const std::vector<CTackletData> second = ReadNoteFile(path, 0);  // "the other PC"
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i].NOTEID.size(), 16u);
        EXPECT_EQ(first[i].NOTEID, second[i].NOTEID);
    }
    EXPECT_NE(first[0].NOTEID, first[1].NOTEID);
    EXPECT_NE(first[0].NOTEID, first[2].NOTEID);
    // A derived identity is not written: the file keeps its bytes.
    std::vector<CTackletData> again = first;
    const std::string before = ReadBytes(path);
    ASSERT_TRUE(WriteDataFile(path, again, kTextPlain, 0));
    EXPECT_EQ(ReadBytes(path), before);
}

// The added keys come after every key of today's section, the added text
// keys included; without them the bytes are today's.
TEST(NoteIdentityTest, IdentityAndChangeTimeFollowEveryOtherKey) {
    TempDir dir;
    CTackletData n = Note("body");
    n.EXTEXT = "two\r\nlines";  // has an added text key (EXTEXTW)
    std::vector<CTackletData> plain{n};
    n.NOTEID = "0123456789abcdef";
    ASSERT_TRUE(ParseNoteDate("202612111230", &n.CHGDATE));
    std::vector<CTackletData> marked{n};
    const std::string a = dir.File("a.ini"), b = dir.File("b.ini");
    ASSERT_TRUE(WriteDataFile(a, plain, kTextScrambled, 7));
    ASSERT_TRUE(WriteDataFile(b, marked, kTextScrambled, 7));
    const std::string bytes = ReadBytes(b);
    EXPECT_EQ(WithoutSyncKeys(bytes), ReadBytes(a));
    EXPECT_NE(bytes.find("EXTEXTW=", 0), std::string::npos);
    EXPECT_LT(bytes.find("EXTEXTW="), bytes.find("NOTEID=0123456789abcdef"));
    EXPECT_LT(bytes.find("NOTEID="), bytes.find("CHGDATE=202612111230"));
    const std::vector<CTackletData> read = ReadNoteFile(b, 7);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].NOTEID, "0123456789abcdef");
    EXPECT_EQ(read[0].CHGDATE, n.CHGDATE);
    EXPECT_FALSE(read[0].m_derivedId);
}

TEST(NoteIdentityTest, AChangeIsWhatTheUserChangesNotWhatTheProgramKeeps) {
    const CTackletData n = Note("body", "id");
    const std::uint64_t h = NoteContentHash(n);
    CTackletData kept = n;
    kept.ACSDATE += 3600;
    kept.EXEPATH = "C:\\other\\notepad.exe";
    kept.CHGDATE = 99;
    // Followed its target: both rectangles moved together.
    kept.SetTargetRect({100, 100, 900, 700});
    kept.SetNoteRect({110, 110, 310, 170});
    kept.m_reserve.since = 5;
    EXPECT_EQ(NoteContentHash(kept), h);
    for (auto change : std::vector<void (*)(CTackletData&)>{
             [](CTackletData& t) { t.TEXT += "!"; }, [](CTackletData& t) { t.COLOR = 3; },
             [](CTackletData& t) { t.SetNoteRect({12, 10, 212, 70}); }, [](CTackletData& t) { t.TITLE = "x"; },
             [](CTackletData& t) { t.m_logFont.lfHeight = -20; }}) {
        CTackletData t = n;
        change(t);
        EXPECT_NE(NoteContentHash(t), h);
    }
}

CTackletData Versioned(const char* text, const char* id, const char* versions) {
    CTackletData n = Note(text, id);
    n.NOTEVV = versions;
    return n;
}

CTombstone Tomb(const char* id, const char* versions) { return CTombstone{id, versions, 1000}; }

// A side of a merge as the plan leaves it: notes by identity (text and
// vector) and tombstones, for comparing the two orders of a merge.
struct CMergedState {
    std::map<std::string, std::pair<std::string, std::string>> notes;
    std::map<std::string, std::string> tombstones;
    bool operator==(const CMergedState&) const = default;
};

CMergedState Applied(const std::vector<CTackletData>& ours, const Tombstones& ourTombs,
                     const std::vector<CTackletData>& theirs, const Tombstones& theirTombs) {
    const NoteVersions none;
    const CNoteMergePlan plan = PlanNoteMerge({ours, ourTombs, theirs, theirTombs, true, false, none, "pcX"});
    std::vector<CTackletData> notes = ours;
    for (const CNoteMergePlan::Take& take : plan.take) {
        const std::string id = notes[take.ours].NOTEID;
        notes[take.ours] = theirs[take.theirs];
        notes[take.ours].NOTEID = id;
        notes[take.ours].NOTEVV = take.versions;
    }
    for (const auto& [i, versions] : plan.versions) notes[i].NOTEVV = versions;
    std::vector<std::size_t> remove = plan.remove;
    std::sort(remove.rbegin(), remove.rend());
    for (std::size_t i : remove) notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
    notes.insert(notes.end(), plan.add.begin(), plan.add.end());
    CMergedState state;
    for (const CTackletData& n : notes) state.notes[n.NOTEID] = {n.TEXT, n.NOTEVV};
    for (const CTombstone& t : plan.tombstones) state.tombstones[t.id] = t.versions;
    return state;
}

// Each rule of the merge, note by note, from the vectors and tombstones.
TEST(NoteMergeTest, EachCaseByVersionVectors) {
    const NoteVersions none;
    const std::string mark = std::string(kConflictMark) + "\r\n";
    const struct {
        const char* what;
        std::vector<CTackletData> ours;
        Tombstones ourTombs;
        std::vector<CTackletData> theirs;
        Tombstones theirTombs;
        std::vector<std::string> texts;  // the notes after the merge, sorted
        bool fileBehind;
    } cases[] = {
        {"the same version: nothing", {Versioned("a", "A", "p1:1")}, {}, {Versioned("a", "A", "p1:1")}, {}, {"a"}, false},
        {"changed there only: taken", {Versioned("a", "A", "p1:1")}, {}, {Versioned("a2", "A", "p1:1,p2:1")}, {},
         {"a2"}, false},
        {"changed here only: kept, the file is behind", {Versioned("a1", "A", "p1:2")}, {},
         {Versioned("a", "A", "p1:1")}, {}, {"a1"}, true},
        {"never changed here, changed there: taken", {Note("a", "A")}, {}, {Versioned("a2", "A", "p2:1")}, {},
         {"a2"}, false},
        {"changed on both sides: both kept", {Versioned("a1", "A", "p1:3")}, {},
         {Versioned("a2", "A", "p1:1,p2:1")}, {}, {"a1", mark + "a2"}, true},
        {"deleted there, unchanged here: deleted", {Versioned("a", "A", "p1:1"), Note("b", "B")}, {},
         {Note("b", "B")}, {Tomb("A", "p1:1")}, {"b"}, false},
        {"deleted there, changed here: kept", {Versioned("a1", "A", "p1:2")}, {}, {}, {Tomb("A", "p1:1")}, {"a1"},
         true},
        {"deleted here, unchanged there: stays deleted", {}, {Tomb("A", "p1:1")}, {Versioned("a", "A", "p1:1")},
         {}, {}, true},
        {"deleted here, changed there: back", {}, {Tomb("A", "p1:1")}, {Versioned("a2", "A", "p1:1,p2:1")}, {},
         {"a2"}, false},
        {"added there: added", {}, {}, {Versioned("c", "C", "p2:1")}, {}, {"c"}, false},
        {"added here: the file is behind", {Versioned("c", "C", "p1:1")}, {}, {}, {}, {"c"}, true},
        {"only there, no tombstone here (a copy that lacks it): kept", {Note("b", "B")}, {}, {}, {}, {"b"}, true},
        {"the same edit on both sides: one note", {Versioned("a2", "A", "p1:2")}, {},
         {Versioned("a2", "A", "p1:1,p2:1")}, {}, {"a2"}, true},
    };
    for (const auto& c : cases) {
        const CNoteMergePlan plan = PlanNoteMerge({c.ours, c.ourTombs, c.theirs, c.theirTombs, true, false, none, "p1"});
        std::vector<std::string> texts;
        const CMergedState state = Applied(c.ours, c.ourTombs, c.theirs, c.theirTombs);
        for (const auto& [id, note] : state.notes) texts.push_back(note.first);
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(plan.fileBehind, c.fileBehind) << c.what;
    }
}

// Whichever PC merges, and in whichever order, the result is the same; a
// merge of the result changes nothing.
TEST(NoteMergeTest, TheMergeIsTheSameInEitherOrderAndAgainChangesNothing) {
    const std::vector<CTackletData> pc1{Versioned("a by 1", "A", "p0:1,p1:1"), Versioned("b", "B", "p0:1"),
                                        Versioned("d", "D", "p0:1"), Versioned("e by 1", "E", "p0:1,p1:1"),
                                        Versioned("n1", "N1", "p1:1")};
    const Tombstones pc1Tombs{Tomb("C", "p0:1"), Tomb("F", "p0:1")};
    const std::vector<CTackletData> pc2{Versioned("a by 2", "A", "p0:1,p2:1"), Versioned("b", "B", "p0:1"),
                                        Versioned("c by 2", "C", "p0:1,p2:1"), Versioned("f", "F", "p0:1"),
                                        Versioned("n2", "N2", "p2:1")};
    const Tombstones pc2Tombs{Tomb("D", "p0:1"), Tomb("E", "p0:1")};
    const CMergedState one = Applied(pc1, pc1Tombs, pc2, pc2Tombs);
    const CMergedState two = Applied(pc2, pc2Tombs, pc1, pc1Tombs);
    EXPECT_EQ(one, two);
    // a: a conflict, both kept; b: the same; c: changed there, deleted here:
    // back; d: deleted there; e: changed here, deleted there: kept; f:
    // deleted here; n1, n2: added on each side.
    std::vector<std::string> texts;
    for (const auto& [id, note] : one.notes) texts.push_back(note.first);
    std::sort(texts.begin(), texts.end());
    const std::string mark = std::string(kConflictMark) + "\r\n";
    const bool firstStays = std::find(texts.begin(), texts.end(), "a by 1") != texts.end();
    std::vector<std::string> expected{"b", "c by 2", "e by 1", "n1", "n2", firstStays ? "a by 1" : "a by 2",
                                      mark + (firstStays ? "a by 2" : "a by 1")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(one.tombstones, (std::map<std::string, std::string>{{"D", "p0:1"}, {"F", "p0:1"}}));

    // Merged again, from the state either PC now has: nothing more.
    std::vector<CTackletData> merged;
    for (const auto& [id, note] : one.notes) merged.push_back(Versioned(note.first.c_str(), id.c_str(), note.second.c_str()));
    // Their bodies and places as the plan made them (the conflict note is shifted).
    const CMergedState again = Applied(merged, {Tomb("D", "p0:1"), Tomb("F", "p0:1")}, merged,
                                       {Tomb("D", "p0:1"), Tomb("F", "p0:1")});
    EXPECT_EQ(again, one);
}

// Notes an older program wrote (no identity, no vector) are matched to ours
// by what it keeps: an edit there is taken, nothing is added or deleted
// because the keys are gone; twins pair in order.
TEST(NoteMergeTest, NotesThatLostTheirIdentityAreMatchedByWhatAnOlderProgramKeeps) {
    CTackletData a = Versioned("a", "0000000000000aaa", "p1:1");
    a.GENDATE = 100000;
    CTackletData b = Versioned("b", "0000000000000bbb", "p1:1");
    b.GENDATE = 200000;
    b.TITLE = "other window";
    CTackletData twin1 = Note("twin", "000000000000t001");
    CTackletData twin2 = Note("twin", "000000000000t002");
    twin1.GENDATE = twin2.GENDATE = 300000;
    const std::vector<CTackletData> ours{a, b, twin1, twin2};
    const NoteVersions base = VersionsOf(ours);
    // The older program rewrote the file: no identities, no vectors; it edited b.
    std::vector<CTackletData> old = ours;
    for (CTackletData& n : old) {
        n.NOTEID.clear();
        n.NOTEVV.clear();
    }
    old[1].TEXT = "b, edited by the older program";
    TempDir dir;
    const std::string path = dir.File("PinvaneData.ini");
    ASSERT_TRUE(WriteDataFile(path, old, kTextPlain, 0));
    const std::vector<CTackletData> theirs = ReadNoteFile(path, 0);
    const CNoteMergePlan plan = PlanNoteMerge({ours, {}, theirs, {}, false, false, base, "p1"});
    EXPECT_TRUE(plan.add.empty()) << "nothing twice";
    EXPECT_TRUE(plan.remove.empty()) << "nothing into the trash";
    ASSERT_EQ(plan.take.size(), 1u);
    EXPECT_EQ(plan.take[0].ours, 1u);
    EXPECT_EQ(theirs[plan.take[0].theirs].TEXT, "b, edited by the older program");
    EXPECT_EQ(plan.take[0].versions, "p1:2") << "taken as a change made here";
    EXPECT_TRUE(plan.fileBehind) << "the identities go back into the file";

    // An older program that deleted the first twin: one twin goes.
    std::vector<CTackletData> fewer = old;
    fewer.erase(fewer.begin() + 2);
    ASSERT_TRUE(WriteDataFile(path, fewer, kTextPlain, 0));
    const CNoteMergePlan twins = PlanNoteMerge({ours, {}, ReadNoteFile(path, 0), {}, false, false, base, "p1"});
    ASSERT_EQ(twins.remove.size(), 1u);
    EXPECT_EQ(ours[twins.remove[0]].TEXT, "twin");
    EXPECT_TRUE(twins.add.empty());
}

// Two PCs that read the same older file (no identities) and each change a
// different note merge without conflict.
TEST(NoteMergeTest, RecordsWithoutIdentityFromAnOlderFileMergeOnBothPCs) {
    TempDir dir;
    const std::string path = dir.File("PinvaneData.ini");
    std::vector<CTackletData> old{Note("one"), Note("two"), Note("three")};
    for (CTackletData& n : old) n.NOTEID.clear();
    ASSERT_TRUE(WriteDataFile(path, old, kTextPlain, 0));
    std::vector<CTackletData> pcA = ReadNoteFile(path, 0);
    std::vector<CTackletData> pcB = ReadNoteFile(path, 0);
    const NoteVersions base = VersionsOf(pcA);
    pcA[0].TEXT = "one by A";
    pcA[0].NOTEVV = "pa:1";
    pcA[0].m_derivedId = false;
    pcB[2].TEXT = "three by B";
    pcB[2].NOTEVV = "pb:1";
    pcB[2].m_derivedId = false;
    // B deleted "two"
    const Tombstones bTombs{CTombstone{pcB[1].NOTEID, "", 1000}};
    pcB.erase(pcB.begin() + 1);
    // B wrote its file; A merges it.
    ASSERT_TRUE(WriteDataFile(path, pcB, kTextPlain, 0));
    const std::vector<CTackletData> theirs = ReadNoteFile(path, 0);
    const CNoteMergePlan plan = PlanNoteMerge({pcA, {}, theirs, bTombs, true, false, base, "pa"});
    EXPECT_EQ(plan.conflicts, 0u);
    ASSERT_EQ(plan.remove.size(), 1u);
    EXPECT_EQ(pcA[plan.remove[0]].TEXT, "two");
    ASSERT_EQ(plan.take.size(), 1u);
    EXPECT_EQ(theirs[plan.take[0].theirs].TEXT, "three by B");
    EXPECT_TRUE(plan.add.empty());
}

}  // namespace

namespace {

// A merge adds and deletes many notes at once: one shift of the list each,
// identities kept, every moved record marked for writing.
TEST(NoteMergeTest, TheListTakesAddsAndDeletesInOneStep) {
    CRecordList list;
    list.Assign({Note("a"), Note("b"), Note("c"), Note("d")});
    const std::uint64_t b = list.IdAt(1), d = list.IdAt(3);
    for (CTackletData& n : list.Items()) n.m_bModified = 0;
    list.InsertAtHead(std::vector<CTackletData>{Note("x"), Note("y")});
    ASSERT_EQ(list.Size(), 6u);
    EXPECT_EQ(list[0].TEXT, "x");
    EXPECT_EQ(list[1].TEXT, "y");
    EXPECT_EQ(list.IndexOf(b), 3);
    EXPECT_EQ(list[2].m_bModified, 1);
    for (CTackletData& n : list.Items()) n.m_bModified = 0;
    list.RemoveIds({b, d, 12345});
    ASSERT_EQ(list.Size(), 4u);
    EXPECT_EQ(list[0].TEXT, "x");
    EXPECT_EQ(list[3].TEXT, "c");
    EXPECT_EQ(list.IndexOf(b), -1);
    EXPECT_EQ(list[2].m_bModified, 0) << "before the first removed one: not moved";
    EXPECT_EQ(list[3].m_bModified, 1);
}

}  // namespace
