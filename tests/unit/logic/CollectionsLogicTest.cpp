// Logic of the collection panels that needs no window: record lists with
// identities, the import checks and the search.
#include "collections/ImportCheck.h"
#include "collections/NoteSearch.h"
#include "data/RecordList.h"
#include "data/TackletWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a record with only title, text and program set; the title and program searches below
// match such a record, so the defaults leave those conditions on.
CTackletData Note(const char* title, const char* text = "", const char* exe = "NOTEPAD.EXE") {
    CTackletData note;
    note.TITLE = title;
    note.TEXT = text;
    note.EXENAME = exe;
    return note;
}

// An id taken at index 1 keeps naming the same record while one is inserted before it (index 2)
// and one removed before it (index 1). It reads -1 once that record is removed. The list is built
// WithoutWindow, so a record appended while attached comes back detached.
TEST(RecordList, IdentitiesSurviveChangesAroundThemAndRecordsCarryNoWindow) {
    CRecordList list(RecordEntry::WithoutWindow);
    CTackletData attached = Note("b");
    attached.m_bAttached = 1;
    // Nonzero handle and window pointer, so the checks after the insert show the list cleared them
    // rather than never set them.
    attached.hTargetWnd = 0x1234;
    attached.m_pWin = reinterpret_cast<ITackletWindow*>(0x10);
    list.Append(Note("a"));
    list.Append(attached);
    const auto idOfB = list.IdAt(1);
    list.InsertAtHead(Note("front"));
    EXPECT_EQ(list.IndexOf(idOfB), 2);
    // list[1] is "a", appended before the insert; the test expects an appended record to read as
    // modified.
    EXPECT_EQ(list[1].m_bModified, 1);
    EXPECT_EQ(list[2].m_pWin, nullptr);
    EXPECT_EQ(list[2].m_bAttached, 0);
    EXPECT_EQ(list[2].hTargetWnd, 0u);
    list.RemoveAt(0);
    EXPECT_EQ(list.IndexOf(idOfB), 1);
    list.RemoveAt(1);
    EXPECT_EQ(list.IndexOf(idOfB), -1);
}

// ------------------------------------------------------------------ import

std::string Header(const char* app, const char* version, const char* format, const char* count) {
    // A null argument leaves that key out, which the "format missing" case uses. Every line ends
    // in CRLF.
    std::string text = "[SYSTEM]\r\n";
    if (app) text += std::string("APPNAME=") + app + "\r\n";
    if (version) text += std::string("VERSION=") + version + "\r\n";
    if (format) text += std::string("SAVEFORMAT=") + format + "\r\n";
    if (count) text += std::string("TACKLETNUM=") + count + "\r\n";
    return text;
}
// A complete section with a hex body under TEXTFORMAT=0; the read test expects it to come out as
// "abc".
const std::string kItem0 = "[TACKLETITEM0]\r\nTITLE=one\r\nTEXTFORMAT=0\r\nTEXT=616263\r\n";
const std::string kItem1 = "[TACKLETITEM1]\r\nTITLE=two\r\nTEXT=\r\n";
constexpr char kVersion[] = "Ver.:1.1.6.193";

// A null refusal means the import goes ahead; questions lists the question constants in the order
// the plan must raise them.
struct ImportCase {
    const char* name;
    std::string file;
    const char* refusal;
    std::vector<const char*> questions;
};

TEST(ImportCheck, RefusalsAndQuestionsComeInTheirOrder) {
    // The order shows in the mixed cases: a foreign product with SAVEFORMAT=1 is refused as the
    // wrong product, not as encrypted, and an older product counting -3 notes is refused as empty
    // with no question. A missing SAVEFORMAT counts as encrypted. A count above the sections
    // present, a section without TEXT and a hex body of odd length all end as cut short.
    const ImportCase cases[] = {
        {"same version", Header("Pinvane", kVersion, "0", "2") + kItem0 + kItem1, nullptr, {}},
        {"other version", Header("Pinvane", "Ver.:1.0", "0", "1") + kItem0, nullptr, {kImportOtherVersion}},
        {"older product", Header("Mossrel", kVersion, "0", "1") + "[TACKLETITEM0]\r\nTITLE=old\r\n", nullptr,
         {kImportOlderProduct}},
        {"not a note file", "just some text\r\n", kImportWrongProduct, {}},
        {"product names are case-sensitive", Header("pinvane", kVersion, "0", "1") + kItem0, kImportWrongProduct, {}},
        {"encrypted", Header("Pinvane", kVersion, "1", "1") + kItem0, kImportEncrypted, {}},
        {"format missing", Header("Pinvane", kVersion, nullptr, "1") + kItem0, kImportEncrypted, {}},
        {"product before format", Header("Other", kVersion, "1", "1"), kImportWrongProduct, {}},
        {"empty", Header("Pinvane", kVersion, "0", "0"), kImportEmpty, {}},
        {"negative count", Header("Mossrel", kVersion, "0", "-3"), kImportEmpty, {}},
        {"a section missing", Header("Pinvane", kVersion, "0", "2") + kItem0, kImportCutShort, {}},
        {"cut before the body", Header("Pinvane", kVersion, "0", "1") + "[TACKLETITEM0]\r\nTITLE=one\r\n",
         kImportCutShort, {}},
        {"cut inside the body", Header("Pinvane", kVersion, "0", "1") + "[TACKLETITEM0]\r\nTEXT=61626\r\n",
         kImportCutShort, {}},
        {"huge count", Header("Pinvane", kVersion, "0", "999999999") + kItem0, kImportCutShort, {}},
    };
    for (const ImportCase& c : cases) {
        const CImportPlan plan = PlanImport(CIniFile::Parse(c.file), kVersion);
        if (c.refusal) {
            EXPECT_STREQ(plan.refusal, c.refusal) << c.name;
        } else {
            EXPECT_EQ(plan.refusal, nullptr) << c.name << ": " << plan.refusal;
        }
        // The vectors hold pointers, so equality compares addresses: the plan must hand back the
        // kImport constants themselves, not copies of their text.
        EXPECT_EQ(plan.questions, c.questions) << c.name;
    }
}

TEST(ImportCheck, NotesAreReadPlainInFileOrderWithMissingKeysAtTheirDefaults) {
    const auto ini = CIniFile::Parse(Header("Mossrel", kVersion, "0", "2") + kItem0 +
                                     "[TACKLETITEM1]\r\nTITLE=two\r\nTEXTFORMAT=1\r\nTEXT=6263\r\n");
    const std::vector<CTackletData> notes = ReadImportNotes(ini);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].TITLE, "one");
    EXPECT_EQ(notes[0].TEXT, "abc");
    // Keys the file lacks come out as a default-constructed record holds them; for transparency
    // the test expects 70.
    EXPECT_EQ(notes[0].m_arrow.ARWSATRTX, CTackletData().m_arrow.ARWSATRTX);
    EXPECT_EQ(notes[0].TRANSPARENT_, 70);
    // Read with key 0: a scrambled body comes out shifted by its position.
    EXPECT_EQ(notes[1].TEXT, std::string("b") + static_cast<char>('c' - 1));
}

// ------------------------------------------------------------------ search

constexpr PvTime kNow = 1700000000;

// SearchNotice reports the first failing check: first no condition chosen, then an empty text,
// title and program string in that order. It returns null when nothing stops the search.
TEST(NoteSearch, NoticesStopASearchInTheirOrder) {
    CSearchConditions c;
    EXPECT_STREQ(SearchNotice(c), "検索条件がいずれも選択されていません");
    c.shownOn = true;
    EXPECT_EQ(SearchNotice(c), nullptr) << "only shown notes is a valid search";
    // All three are turned on at once with empty strings, so the text notice shows first, then
    // each later one as the string before it is filled.
    c.textOn = c.titleOn = c.exeOn = true;
    EXPECT_STREQ(SearchNotice(c), "本文テキスト条件がチェックされていますが,検索文字列が設定されていません.");
    c.text = "x";
    EXPECT_STREQ(SearchNotice(c), "WindowTitle条件がチェックされていますが,検索文字列が設定されていません");
    c.title = "x";
    EXPECT_STREQ(SearchNotice(c), "ProgramName条件がチェックされていますが,検索文字列が設定されていません");
    c.exe = "X";
    EXPECT_EQ(SearchNotice(c), nullptr);
}

struct SearchCase {
    const char* name;
    CSearchConditions conditions;
    bool match;
};

TEST(NoteSearch, EachConditionAloneAndCombined) {
    CTackletData note = Note("Untitled - Notepad", "Meeting at 10\r\n議題", "NOTEPAD.EXE");
    // 89 days and 23 hours are 7,689,600 + 82,800 = 7,772,400 seconds before kNow, 3,600 short of
    // 90 days (7,776,000), so 89 whole days. The test expects days(89) to match and days(90) not
    // to.
    note.ACSDATE = kNow - (89 * 86400 + 23 * 3600);
    // The "shown" case matches only with this flag; FlagsOffAndNotShownNeverMatch leaves it at its
    // default and expects no match.
    note.m_bAttached = 1;
    auto text = [](const char* t, bool cs = false) {
        CSearchConditions c;
        c.textOn = true;
        c.text = t;
        c.textCaseSensitive = cs;
        return c;
    };
    auto title = [](const char* t, bool cs = false) {
        CSearchConditions c;
        c.titleOn = true;
        c.title = t;
        c.titleCaseSensitive = cs;
        return c;
    };
    auto exe = [](const char* t) {
        CSearchConditions c;
        c.exeOn = true;
        c.exe = t;
        return c;
    };
    auto days = [](int d) {
        CSearchConditions c;
        c.daysOn = true;
        c.days = d;
        return c;
    };
    CSearchConditions shown;
    shown.shownOn = true;
    // Text and program together; bothOneFails swaps the program for one the note lacks and expects
    // no match, so every chosen condition must hold.
    CSearchConditions both = text("meeting");
    both.exeOn = true;
    both.exe = "NOTEPAD";
    CSearchConditions bothOneFails = both;
    bothOneFails.exe = "WORD";
    const SearchCase cases[] = {
        {"text, any case", text("meeting"), true},
        {"text, case-sensitive", text("meeting", true), false},
        {"text, double-byte", text("議題"), true},
        {"title", title("notepad"), true},
        {"title, case-sensitive", title("notepad", true), false},
        {"program name", exe("NOTEPAD"), true},
        {"program name, other", exe("WORD"), false},
        {"89 days 23 hours is not 90 days", days(90), false},
        {"but 89 days", days(89), true},
        {"shown", shown, true},
        {"two conditions", both, true},
        {"two conditions, one fails", bothOneFails, false},
    };
    for (const SearchCase& c : cases) EXPECT_EQ(MatchesSearch(c.conditions, note, kNow), c.match) << c.name;
}

TEST(NoteSearch, FlagsOffAndNotShownNeverMatch) {
    CTackletData note = Note("Untitled - Notepad", "", "NOTEPAD.EXE");
    note.TITLEFLAG = 0;
    note.PRECESSEFLAG = 0;
    CSearchConditions title;
    title.titleOn = true;
    title.title = "Notepad";
    CSearchConditions exe;
    exe.exeOn = true;
    exe.exe = "NOTEPAD";
    CSearchConditions shown;
    shown.shownOn = true;
    // With TITLEFLAG and PRECESSEFLAG at 0 a matching title or program string finds nothing, and a
    // note that is not attached is never shown.
    EXPECT_FALSE(MatchesSearch(title, note, kNow));
    EXPECT_FALSE(MatchesSearch(exe, note, kNow));
    EXPECT_FALSE(MatchesSearch(shown, note, kNow));
}

TEST(NoteSearch, MatchesWholeCharactersInEitherCase) {
    CTackletData note = Note("t", "アB");
    CSearchConditions c;
    c.textOn = true;
    c.text = "AB";
    // The search compares whole characters, so "AB" must not be found inside "アB" through part of
    // the double-byte character; case is ignored by default, so "アb" finds it.
    EXPECT_FALSE(MatchesSearch(c, note, kNow));
    c.text = "アb";
    EXPECT_TRUE(MatchesSearch(c, note, kNow));
    // Full-width letters match in either case: "ａｂ" finds "ＡＢ".
    CTackletData wide = Note("t", "ＡＢ");
    c.text = "ａｂ";
    EXPECT_TRUE(MatchesSearch(c, wide, kNow));
    // Characters outside the code page are told apart.
    CTackletData emoji = Note("t", "Report 😀 draft");
    c.text = "😃";
    EXPECT_FALSE(MatchesSearch(c, emoji, kNow));
    c.text = "😀";
    EXPECT_TRUE(MatchesSearch(c, emoji, kNow));
}

TEST(NoteSearch, ResultsWalkWithWrappingAndLabel) {
    CSearchResults results;
    EXPECT_EQ(results.Label(), "該当データなし");
    EXPECT_FALSE(results.Next());
    // Set starts at the first result. Previous from it wraps to the last (9), and two Next calls
    // wrap to 3 and then reach 5, the second of three.
    results.Set({3, 5, 9});
    EXPECT_EQ(results.Label(), "3件中 1番目のデータ");
    EXPECT_EQ(results.CurrentPosition(), 3);
    EXPECT_TRUE(results.Previous());
    EXPECT_EQ(results.CurrentPosition(), 9);
    EXPECT_TRUE(results.Next());
    EXPECT_TRUE(results.Next());
    EXPECT_EQ(results.Label(), "3件中 2番目のデータ");
    results.Set({4});
    EXPECT_FALSE(results.Next());
    EXPECT_FALSE(results.Previous());
    EXPECT_EQ(results.CurrentPosition(), 4);
    results.Set({});
    EXPECT_EQ(results.Current(), -1);
}

TEST(NoteSearch, RunSearchGivesPositionsInListOrder) {
    std::vector<CTackletData> notes{Note("a", "memo"), Note("b", "other"), Note("c", "MEMO 2")};
    CSearchConditions c;
    c.textOn = true;
    c.text = "memo";
    // Positions come in list order; "MEMO 2" is found because text case is ignored by default.
    EXPECT_EQ(RunSearch(c, notes, kNow), (std::vector<int>{0, 2}));
}

}  // namespace
