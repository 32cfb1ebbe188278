/*
 * Decides whether a file found beside the data file is a sync service's conflict copy of it. The
 * candidate name must begin with the data file's stem and end with its extension; whatever lies
 * between, the mark, is tested against each service's pattern. OneDrive marks need the names of
 * the sharing computers. Dropbox and Syncthing marks are recognised by form. A bare " (<n>)" mark
 * is only a copy if SharesNoteIdentities also finds one of our note identities in the file. All
 * comparisons fold letter case byte by byte.
 */
#include "data/ConflictCopy.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "data/NoteFile.h"

namespace {

// Compares byte by byte after std::tolower, so only letters that the current C locale folds as
// single bytes compare without case.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && SameLetters(text.substr(text.size() - end.size()), end);
}

bool Contains(std::string_view text, std::string_view part) {
    // The bound is written as i + part.size() <= text.size() so that it cannot wrap when part is
    // longer than text. An empty part matches at once.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (SameLetters(text.substr(i, part.size()), part)) return true;
    }
    return false;
}

// The length must be exactly `count`, so Digits("123", 4) is false even though every byte is a
// digit.
bool Digits(std::string_view text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AllDigits(std::string_view text) { return !text.empty() && Digits(text, text.size()); }

bool Letters(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// "-<PC>" or "-<PC>-<n>" for a computer of `computers`.
bool IsOneDriveMark(std::string_view mark, const std::vector<std::string>& computers) {
    // A lone "-" is rejected here, so `rest` below always has at least one byte.
    if (mark.size() < 2 || mark[0] != '-') return false;
    const std::string_view rest = mark.substr(1);
    for (const std::string& pc : computers) {
        if (pc.empty() || !StartsWith(rest, pc)) continue;
        const std::string_view after = rest.substr(pc.size());
        // With computers {"LAPTOP"}: "-laptop" and "-laptop-2" match; "-laptop-" (nothing after
        // the dash), "-laptop2" and "-laptopx" do not. An empty computer name is skipped above, so
        // it can never match every mark.
        if (after.empty() || (after.size() > 1 && after[0] == '-' && AllDigits(after.substr(1)))) return true;
    }
    return false;
}

// ".sync-conflict-<YYYYMMDD>-<hhmmss>-<device>"
bool IsSyncthingMark(std::string_view mark) {
    constexpr std::string_view kStart = ".sync-conflict-";
    if (!StartsWith(mark, kStart)) return false;
    const std::string_view rest = mark.substr(kStart.size());
    // `rest` is 8 digits, '-', 6 digits, '-', then at least one letter or digit. The size > 16
    // test keeps that last part non-empty before the indexing. For example "12345678-123456-AB"
    // passes.
    return rest.size() > 16 && Digits(rest.substr(0, 8), 8) && rest[8] == '-' && Digits(rest.substr(9, 6), 6) &&
           rest[15] == '-' && Letters(rest.substr(16));
}

}  // namespace

ConflictCopyName ConflictCopyNameOf(std::string_view fileName, std::string_view name,
                                    const std::vector<std::string>& computers) {
    // Without a dot, substr(0, npos) keeps the whole name as the stem and the extension is empty.
    // With "Notes.ini" the stem is "Notes" and the extension ".ini".
    const std::size_t dot = fileName.rfind('.');
    const std::string_view stem = fileName.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
    // The last test requires a non-empty mark, so the data file's own name is never taken for a
    // copy of itself.
    if (!StartsWith(name, stem) || !EndsWith(name, ext) || name.size() <= stem.size() + ext.size())
        return ConflictCopyName::None;
    // What the service put between the name and its extension.
    const std::string_view mark = name.substr(stem.size(), name.size() - stem.size() - ext.size());
    if (IsOneDriveMark(mark, computers) || IsSyncthingMark(mark)) return ConflictCopyName::Copy;
    // At least " (" + one byte + ")". `inside` drops the two leading bytes and the closing
    // bracket: " (2)" gives "2", which is a copy only if notes are shared.
    if (mark.size() >= 4 && mark[0] == ' ' && mark[1] == '(' && mark.back() == ')') {
        const std::string_view inside = mark.substr(2, mark.size() - 3);
        if (Contains(inside, "conflicted copy")) return ConflictCopyName::Copy;  // Dropbox
        if (AllDigits(inside)) return ConflictCopyName::IfSharingNotes;         // Google Drive
    }
    return ConflictCopyName::None;
}

bool SharesNoteIdentities(const CIniFile& copy, const std::vector<CTackletData>& ours) {
    // Files whose header is not a note file are refused before any note is read.
    if (ReadNoteFileHeader(copy).APPNAME != kNoteFileAppName) return false;
    std::unordered_set<std::string_view> ids;
    ids.reserve(ours.size() * 2);
    for (const CTackletData& note : ours)
        if (!note.NOTEID.empty() && !note.m_derivedId) ids.insert(note.NOTEID);
    // The stored count is clamped to [0, kMaxNoteCount]: a negative or missing count reads no
    // notes, and a huge count reads at most the maximum.
    const std::int32_t count = std::clamp(copy.GetInt(kNoteFileSystemSection, "TACKLETNUM", 0), 0, kMaxNoteCount);
    for (std::int32_t i = 0; i < count; ++i) {
        // A section or key that is absent gives "" and is skipped below.
        const std::string_view id =
            copy.GetSection(NoteSectionName(static_cast<std::size_t>(i))).GetView("NOTEID", "");
        if (!id.empty() && ids.count(id)) return true;
    }
    return false;
}
