// The index of the notes' conditions: the notes a window may match, found
// without walking every note, exactly those whose process and title the
// window passes.
#include "controller/NoteIndex.h"
#include "controller/PartAutomaton.h"
#include "data/CodePage.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(PartAutomaton, FindsEveryPatternInOnePass) {
    struct Case {
        const char* text;
        std::vector<std::size_t> found;  // sorted, each once
    };
    CPartAutomaton automaton;
    // Overlapping patterns, one inside another, a shared suffix, an empty one.
    automaton.Build({"he", "she", "his", "hers", "", "予定", "定"});
    const Case cases[] = {
        {"ushers", {0, 1, 3}},
        {"his", {2}},
        {"h", {}},
        {"", {}},
        {"週の予定表", {5, 6}},
        {"定", {6}},
        {"hehe", {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> found;
        automaton.FindIn(c.text, &found);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        EXPECT_EQ(found, c.found) << c.text;
    }
    CPartAutomaton none;
    none.Build({""});
    EXPECT_TRUE(none.Empty());
}

CTackletData Note(int processFlag, const char* exe, int titleFlag, int full, const char* text) {
    CTackletData n;
    n.PRECESSEFLAG = processFlag;
    n.EXENAME = exe;
    n.TITLEFLAG = titleFlag;
    n.FULL = full;
    (full == 1 ? n.TITLE : n.PART) = text;
    return n;
}

// Whether the plain test passes the note's process and title.
bool Passes(const CTackletData& note, const CWinInf& window) {
    return ProcessPasses(note, window) && TitlePasses(note, window);
}

TEST(NoteIndex, FindsTheNotesWhoseProcessAndTitleTheWindowPasses) {
    // The code page lacks "é": a record of an older file names the window
    // "café" by the code-page form of its title.
    const std::string form = TextOfCodePage(CodePageOf("café"));
    ASSERT_NE(form, "café");
    const std::vector<CTackletData> notes = {
        Note(1, "EDITOR.EXE", 1, 1, "予定 - エディタ"),  // 0 whole title
        Note(1, "EDITOR.EXE", 1, 0, "予定"),            // 1 fragment
        Note(1, "EDITOR.EXE", 1, 0, ""),                // 2 empty fragment
        Note(1, "EDITOR.EXE", 0, 1, "x"),               // 3 any title
        Note(0, "VIEWER.EXE", 1, 0, "エディタ"),         // 4 any process
        Note(1, "VIEWER.EXE", 1, 0, "予定"),            // 5 another process
        Note(1, "EDITOR.EXE", 1, 1, form.c_str()),      // 6 whole title by its code-page form
        Note(1, "EDITOR.EXE", 1, 0, form.c_str() + 2),  // 7 fragment of the code-page form
        Note(0, "", 0, 0, ""),                          // 8 every window
    };
    struct Case {
        const char* exe;
        const char* title;
        std::vector<std::size_t> candidates;
    };
    const Case cases[] = {
        {"EDITOR.EXE", "予定 - エディタ", {0, 1, 2, 3, 4, 8}},
        {"EDITOR.EXE", "予定表", {1, 2, 3, 8}},
        {"EDITOR.EXE", "café", {2, 3, 6, 7, 8}},
        {"VIEWER.EXE", "予定 - エディタ", {4, 5, 8}},
        {"OTHER.EXE", "無題", {8}},
    };
    CNoteIndex index;
    index.Build(notes);
    for (const Case& c : cases) {
        const CWinInf window = TestWindow(0, c.exe, c.title);
        std::vector<std::size_t> candidates;
        index.Candidates(window, &candidates);
        EXPECT_EQ(candidates, c.candidates) << c.exe << " " << c.title;
        std::vector<std::size_t> plain;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (Passes(notes[i], window)) plain.push_back(i);
        }
        EXPECT_EQ(candidates, plain) << c.exe << " " << c.title;
    }
}

TEST(NoteIndex, GivesWhatThePlainTestGivesOnRandomNotes) {
    static const char* const pieces[] = {"文書", "予定", "ab", "b", "café", "caf?", "Ｍｅｍｏ", " - ", "ｱ", ""};
    static const char* const names[] = {"EDITOR.EXE", "VIEWER.EXE", "ＶＩＥＷ.EXE", "VIEW.EXE", "DESKTOP"};
    std::mt19937 random(7);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto text = [&] {
        std::string t;
        for (int i = pick(3); i >= 0; --i) t += pieces[pick(10)];
        return t;
    };
    for (int round = 0; round < 30; ++round) {
        std::vector<CTackletData> notes;
        for (int i = 0; i < 60; ++i) {
            CTackletData n = Note(pick(4) != 0, names[pick(5)], pick(5) != 0, pick(2), "");
            (n.FULL == 1 ? n.TITLE : n.PART) = pick(2) ? text() : pieces[pick(10)];
            notes.push_back(n);
        }
        CNoteIndex index;
        index.Build(notes);
        for (int w = 0; w < 40; ++w) {
            const CWinInf window = TestWindow(0, names[pick(5)], text());
            std::vector<std::size_t> candidates, plain;
            index.Candidates(window, &candidates);
            for (std::size_t i = 0; i < notes.size(); ++i) {
                if (Passes(notes[i], window)) plain.push_back(i);
            }
            ASSERT_EQ(candidates, plain) << "round " << round << " window " << window.exeName << " " << window.title;
        }
    }
}

}  // namespace
