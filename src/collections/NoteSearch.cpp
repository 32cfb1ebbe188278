/*
 * Validates search conditions, tests notes against them, and keeps a cursor over the matches.
 * SearchNotice returns the text to show when the conditions cannot run, or null when they can.
 * RunSearch collects, in order, the indexes of the notes that match. CSearchResults steps through
 * those indexes and wraps around at both ends.
 */
#include "collections/NoteSearch.h"

#include "data/MbString.h"

#include <cstdio>

namespace {

constexpr PvTime kSecondsPerDay = 86400;

bool Contains(const std::string& haystack, const std::string& needle, bool caseSensitive) {
    if (caseSensitive) return MbContains(haystack, needle);
    // For a case-insensitive search, both sides are upper-cased before the comparison.
    return MbContains(MbToUpper(haystack), MbToUpper(needle));
}

}  // namespace

const char* SearchNotice(const CSearchConditions& c) {
    if (!c.textOn && !c.titleOn && !c.exeOn && !c.daysOn && !c.shownOn) return "検索条件がいずれも選択されていません";
    if (c.textOn && c.text.empty())
        return "本文テキスト条件がチェックされていますが,検索文字列が設定されていません.";
    if (c.titleOn && c.title.empty())
        return "WindowTitle条件がチェックされていますが,検索文字列が設定されていません";
    if (c.exeOn && c.exe.empty())
        return "ProgramName条件がチェックされていますが,検索文字列が設定されていません";
    return nullptr;
}

bool MatchesSearch(const CSearchConditions& c, const CTackletData& note, PvTime now) {
    // A note matches only if every condition that is switched on holds; conditions that are off
    // are not checked.
    if (c.textOn && !Contains(note.GetText(), c.text, c.textCaseSensitive)) return false;
    // Only the full title is searched, and only while the title condition is on.
    if (c.titleOn && (note.TITLEFLAG == 0 || !Contains(note.TITLE, c.title, c.titleCaseSensitive))) return false;
    // A note whose PRECESSEFLAG is zero fails the program-name condition whatever its name.
    if (c.exeOn && (note.PRECESSEFLAG == 0 || !MbContains(MbToUpper(note.EXENAME), c.exe))) return false;
    // Integer division counts whole days. For example, 200000 seconds since the last access gives
    // 2 days, which passes when days is 2 or less.
    if (c.daysOn && (now - note.ACSDATE) / kSecondsPerDay < c.days) return false;
    // The shown condition needs m_bAttached to be exactly 1.
    if (c.shownOn && note.m_bAttached != 1) return false;
    return true;
}

std::vector<int> RunSearch(const CSearchConditions& c, const std::vector<CTackletData>& notes, PvTime now) {
    std::vector<int> found;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (MatchesSearch(c, notes[i], now)) found.push_back(static_cast<int>(i));
    return found;
}

void CSearchResults::Set(std::vector<int> positions) {
    m_positions = std::move(positions);
    // The cursor starts on the first match, or is -1 when there are no matches.
    m_current = m_positions.empty() ? -1 : 0;
}

int CSearchResults::CurrentPosition() const {
    return m_current < 0 || static_cast<std::size_t>(m_current) >= m_positions.size()
               ? -1
               : m_positions[static_cast<std::size_t>(m_current)];
}

bool CSearchResults::Previous() {
    if (m_current < 0 || m_positions.size() < 2) return false;
    // With 3 matches and the cursor at 0, Previous moves it to 2. With fewer than two matches, the
    // cursor stays where it is and false is returned.
    m_current = m_current == 0 ? static_cast<int>(m_positions.size()) - 1 : m_current - 1;
    return true;
}

bool CSearchResults::Next() {
    if (m_current < 0 || m_positions.size() < 2) return false;
    m_current = static_cast<std::size_t>(m_current) + 1 == m_positions.size() ? 0 : m_current + 1;
    return true;
}

std::string CSearchResults::Label() const {
    if (m_current < 0) return "該当データなし";
    char text[64];
    // Counting starts from 1: a cursor of 0 among 5 matches reads as the first of 5.
    std::snprintf(text, sizeof text, "%d件中 %d番目のデータ", static_cast<int>(m_positions.size()), m_current + 1);
    return text;
}
