// Scrambled notes read with another volume's key (the folder moved to
// another drive or PC): no garbage shown, the sections kept as they stand,
// and read again once the key that fits is known.
#include <gtest/gtest.h>

#include <regex>

#include "TestUtil.h"
#include "data/CodePage.h"
#include "data/IniFile.h"
#include "data/NoteFile.h"
#include "data/TackletData.h"
#include "data/TextProtect.h"
#include "data/WriteIniFile.h"

namespace {

constexpr std::uint32_t kHome = 0x43A1B2C3;   // the drive the notes were written on
constexpr std::uint32_t kOther = 0x5A000001;  // the drive they are read on

CTackletData Note(const std::string& title, const std::string& body) {
    CTackletData n = WordPadNote(title, body);
    n.NOTEID = "00112233445566778899aabbccddeeff";
    return n;
}

std::string SectionOf(const CTackletData& note, int format, std::uint32_t key) {
    CWriteIniFile writer(CWriteIniFile::kStreamMode);
    writer.openMemory();
    note.WriteItem(writer, format, key, "TACKLETITEM0", "x.ini");
    return writer.takeText();
}

CTackletData Read(const std::string& section, std::uint32_t key) {
    CTackletData note;
    note.ReadItem(CIniFile::Parse(section), key, "TACKLETITEM0");
    return note;
}

std::string WithoutKeyCheck(const std::string& section) {
    return std::regex_replace(section, std::regex("KEYCHECK=[0-9a-f]*\\r\\r\\n"), "");
}

struct Case {
    const char* what;
    std::string title;
    std::string body;
    bool withCheck;  // false: written by an older program, which wrote no check
};

TEST(ForeignKeyTest, ASectionOfAnotherKeyIsKeptAsItStandsAndReadOnceTheKeyIsKnown) {
    const Case cases[] = {
        {"code-page texts", "無題 - メモ帳", "日本語のメモです。買い物リスト：牛乳、卵、パン", true},
        {"exact title and body", "Report ☕ 😀", "Müller café ☕ 한국어 😀 — ①② and more text", true},
        {"an empty body keeps its exact title", "Report ☕ 😀", "", true},
        {"older file without a check", "無題 - メモ帳", "日本語のメモです。買い物リスト：牛乳、卵、パン", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string home = SectionOf(Note(c.title, c.body), kTextScrambled, kHome);
        if (!c.withCheck) home = WithoutKeyCheck(home);

        // Read on the other drive: no garbage, the usual keys' texts.
        CTackletData moved = Read(home, kOther);
        EXPECT_TRUE(moved.KeepsForeignKeySection());
        EXPECT_EQ(moved.TEXT, c.body.empty() ? "" : kForeignKeyBodyNotice);
        EXPECT_EQ(moved.TITLE, TextOfCodePage(CodePageOf(c.title)));

        // Written there in either format: the section as it stood.
        for (int format : {int{kTextPlain}, int{kTextScrambled}}) EXPECT_EQ(SectionOf(moved, format, kOther), home);
        // ... and back home it reads as it was written.
        const CTackletData back = Read(SectionOf(moved, kTextPlain, kOther), kHome);
        EXPECT_FALSE(back.m_foreignKey);
        EXPECT_EQ(back.TEXT, c.body);
        EXPECT_EQ(back.TITLE, c.title);

        // Which key fits; read with it, the note is an ordinary one.
        if (!c.body.empty() || c.withCheck) {
            EXPECT_TRUE(moved.ForeignKeyFits(kHome));
            EXPECT_FALSE(moved.ForeignKeyFits(kOther));
            CTackletData rescued = moved;
            rescued.m_bModified = 0;
            rescued.ReadForeignKeyBody(kHome);
            EXPECT_FALSE(rescued.m_foreignKey);
            EXPECT_EQ(rescued.TEXT, c.body);
            EXPECT_EQ(rescued.TITLE, c.title);
            EXPECT_EQ(rescued.NOTEID, moved.NOTEID);
            EXPECT_EQ(rescued.m_bModified, 1);
            const CTackletData again = Read(SectionOf(rescued, kTextScrambled, kOther), kOther);
            EXPECT_FALSE(again.m_foreignKey);
            EXPECT_EQ(again.TEXT, c.body);
            EXPECT_EQ(again.TITLE, c.title);
        }
    }
}

// A note of a section kept for another drive's key that moves to a window
// whose title the code page lacks keeps that exact title, there and back
// home.
TEST(ForeignKeyTest, AnExactTitleSurvivesInASectionKeptForAnotherKey) {
    CTackletData moved = Read(SectionOf(Note("無題 - メモ帳", "日本語のメモ"), kTextScrambled, kHome), kOther);
    ASSERT_TRUE(moved.KeepsForeignKeySection());
    const std::string title = "Müller café ☕ 😀 한국어";
    moved.TITLE = moved.PART = title;
    for (std::uint32_t key : {kOther, kHome}) {
        const CTackletData again = Read(SectionOf(moved, kTextScrambled, kOther), key);
        EXPECT_EQ(again.TITLE, title);
        EXPECT_EQ(again.PART, title);
        EXPECT_EQ(again.m_foreignKey, key == kOther);
    }
    const CTackletData again = Read(SectionOf(moved, kTextScrambled, kOther), kOther);
    EXPECT_EQ(SectionOf(again, kTextScrambled, kOther), SectionOf(moved, kTextScrambled, kOther)) << "kept as written";
    CTackletData rescued = again;
    rescued.ReadForeignKeyBody(kHome);
    EXPECT_EQ(rescued.TEXT, "日本語のメモ");
    EXPECT_EQ(rescued.TITLE, title);
}

// Once the user writes a new body, the note is written with this drive's key.
TEST(ForeignKeyTest, ANewBodyIsWrittenWithThisDrivesKey) {
    CTackletData moved = Read(SectionOf(Note("Report ☕", "本文はここにあります。"), kTextScrambled, kHome), kOther);
    ASSERT_TRUE(moved.KeepsForeignKeySection());
    moved.SetText("新しい本文");
    EXPECT_FALSE(moved.KeepsForeignKeySection());
    const std::string section = SectionOf(moved, kTextScrambled, kOther);
    EXPECT_NE(section.find("KEYCHECK=" + KeyCheckOf(kOther)), std::string::npos);
    const CTackletData read = Read(section, kOther);
    EXPECT_FALSE(read.m_foreignKey);
    EXPECT_EQ(read.TEXT, "新しい本文");
    // The title was read from its usual key there; its exact form could not be.
    EXPECT_EQ(read.TITLE, moved.TITLE);
}

// Without a check, a body is judged by what it gives with the key: bytes a
// note can hold, or garbage.
TEST(ForeignKeyTest, ABodyWithoutACheckIsJudgedByItsBytes) {
    const std::string body = "日本語のメモ\r\n\tabc";
    const std::string digits = EncodeBody(CodePageOf(body), kTextScrambled, kHome);
    EXPECT_TRUE(BodyFitsKey(digits, kHome));
    EXPECT_FALSE(BodyFitsKey(digits, kOther));
    EXPECT_TRUE(BodyFitsKey("", kOther));
    EXPECT_FALSE(BodyFitsKey(EncodeExactBytes(std::string("a\0b", 3), kTextScrambled, kHome), kHome));
    EXPECT_FALSE(BodyFitsKey(EncodeExactBytes("\x82", kTextScrambled, kHome), kHome));  // a lead byte alone
    EXPECT_TRUE(KeyCheckFits(KeyCheckOf(kHome), kHome));
    EXPECT_FALSE(KeyCheckFits(KeyCheckOf(kHome), kOther));
}

// A whole data file moved: every note kept, the file written there is the
// one read, and the notes' sections are told apart by their own checks.
TEST(ForeignKeyTest, AFileOfBothDrivesKeepsEachSection) {
    TempDir dir;
    const std::string path = dir.File("PinvaneData.ini");
    std::vector<CTackletData> notes{Note("a", "ホームで書いた本文です"), Note("b", "もう一枚の本文です")};
    notes[1].NOTEID = "ffeeddccbbaa99887766554433221100";
    ASSERT_TRUE(WriteDataFile(path, notes, kTextScrambled, kHome));
    std::vector<CTackletData> moved = ReadNoteFile(path, kOther);
    ASSERT_EQ(moved.size(), 2u);
    // One note written anew on this drive, the other kept.
    moved[1].SetText("こちらで書き直した本文");
    ASSERT_TRUE(WriteDataFile(path, moved, kTextScrambled, kOther));
    const std::vector<CTackletData> here = ReadNoteFile(path, kOther);
    EXPECT_EQ(here[0].TEXT, kForeignKeyBodyNotice);
    EXPECT_EQ(here[1].TEXT, "こちらで書き直した本文");
    const std::vector<CTackletData> home = ReadNoteFile(path, kHome);
    EXPECT_EQ(home[0].TEXT, "ホームで書いた本文です");
    EXPECT_EQ(home[1].TEXT, kForeignKeyBodyNotice);
}

}  // namespace
