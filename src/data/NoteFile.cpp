/*
 * Turns note records into the text of a note file and back, on top of CIniFile for reading and
 * CWriteIniFile for writing. A write goes SYSTEM header, then one section per note, then the
 * optional SYNC section. It is rendered into one buffer sized by the byte bounds below, then
 * handed to WriteFileAtomically or to a stream writer. A read loads the file once and checks it
 * for damage. It then reads the notes and the SYNC records from that one parse and remembers the
 * bytes. At start, a damaged file may be swapped for a backup, and an unreadable one blocks later
 * writes until RereadBlockedNoteFile reads it again.
 */
#include "data/NoteFile.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "data/AtomicFile.h"
#include "data/NoteDate.h"
#include "data/NoteIdentity.h"
#include "data/TextProtect.h"
#include "data/Trace.h"
#include "data/VersionText.h"
#include "data/WriteIniFile.h"

namespace {

// True when at least one note has a non-empty version vector; WriteSyncSection and the damage
// check both use this to decide whether a SYNC section belongs in the file.
bool HasVersions(const std::vector<CTackletData>& notes) {
    return std::any_of(notes.begin(), notes.end(), [](const CTackletData& n) { return !n.NOTEVV.empty(); });
}

// Bytes of the section SYNC at most.
std::size_t SyncBytesBound(const CSyncRecords& sync) {
    // Upper bound only, added to the capacity RenderNoteFile reserves; each PC line allows three
    // bytes per name byte, each DEL line its identity and versions plus fixed room for key, date
    // and separators.
    std::size_t bytes = 64;
    for (const auto& [id, name] : sync.pcNames) bytes += 24 + id.size() + name.size() * 3 + 16;
    for (const CTombstone& t : sync.tombstones) bytes += 32 + t.id.size() + t.versions.size() + 16;
    return bytes;
}

void WriteSyncSection(CWriteIniFile& writer, const std::string& path, const std::vector<CTackletData>& notes,
                      const CSyncRecords& sync) {
    // With no tombstones and no versioned note nothing is written, so a file that never took part
    // in syncing keeps the bytes it had.
    if (sync.tombstones.empty() && !HasVersions(notes)) return;
    const std::string section = kSyncSection;
    writer.write(section, "PCNUM", static_cast<long long>(sync.pcNames.size()), path);
    // PC lines go through writeText because a computer name may need the added exact key; DEL
    // lines below hold only identities, dates and version vectors.
    for (std::size_t i = 0; i < sync.pcNames.size(); ++i)
        writer.writeText(section, "PC" + std::to_string(i), sync.pcNames[i].first + "," + sync.pcNames[i].second,
                         path);
    writer.write(section, "DELNUM", static_cast<long long>(sync.tombstones.size()), path);
    for (std::size_t i = 0; i < sync.tombstones.size(); ++i) {
        const CTombstone& t = sync.tombstones[i];
        // Versions come last because they may contain commas; ReadSyncRecords splits only at the
        // first two commas.
        writer.write(section, "DEL" + std::to_string(i), t.id + "," + FormatNoteDate(t.deleted) + "," + t.versions,
                     path);
    }
}

// The whole file: the header, then every note.
void WriteNotes(CWriteIniFile& writer, const std::string& path, const std::vector<CTackletData>& notes, int format,
                std::uint32_t volumeKey, const NoteSectionKeys& addedKeys = nullptr,
                const CSyncRecords* sync = nullptr) {
    const std::string system = kNoteFileSystemSection;
    writer.writeText(system, "APPNAME", kNoteFileAppName, path);
    writer.writeText(system, "MESSAGE", kNoteFileMessage, path);
    writer.writeText(system, "VERSION", StoredVersionText(), path);
    writer.write(system, "SAVEFORMAT", format, path);
    writer.write(system, "TACKLETNUM", static_cast<long long>(notes.size()), path);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string section = NoteSectionName(i);
        notes[i].WriteItem(writer, format, volumeKey, section, path);
        // The added keys go after the note's own keys and before the next section, so they land
        // inside section i.
        if (addedKeys) addedKeys(writer, i, section);
    }
    if (sync) WriteSyncSection(writer, path, notes, *sync);
}

bool WriteNotes(const std::string& path, const std::vector<CTackletData>& notes, int format,
                std::uint32_t volumeKey, int backups) {
    CWriteIniFile writer(CWriteIniFile::kStreamMode);
    writer.SetBackups(backups);
    // A writer that cannot open the path writes nothing and reports false; otherwise the result of
    // close decides success.
    if (!writer.open(path)) return false;
    WriteNotes(writer, path, notes, format, volumeKey);
    return writer.close();
}

// At least the bytes WriteNotes writes: the header's five keys, then each
// note's section.
std::size_t NotesBytesBound(const std::vector<CTackletData>& notes, int format) {
    std::size_t bytes = 256 + sizeof kNoteFileMessage + StoredVersionText().size();
    // Uses the name of index notes.size(), which is at least as long as any name written: with 10
    // notes it measures "TACKLETITEM10" (13 bytes) while the longest used is "TACKLETITEM9".
    const std::size_t sectionBytes = NoteSectionName(notes.size()).size();
    for (const CTackletData& note : notes) bytes += note.ItemBytesBound(format, sectionBytes);
    return bytes;
}

// Every format other than kTextScrambled is stored as kTextPlain, so that no body is lost.
int StoredFormat(int format) { return format == kTextScrambled ? kTextScrambled : kTextPlain; }

// How many notes are made by position from a count of `count`: all of them
// unless the count is beyond what the file can hold.
std::int32_t NotesByPosition(const CIniFile& ini, std::int32_t count) {
    // The bound grows with the file, so a file with more sections than kMaxNoteCount can still
    // have all of them read. Example: with 3 sections, a TACKLETNUM of 2000000000 yields 10000
    // while a TACKLETNUM of 50 yields 50.
    const std::size_t bound = std::max(static_cast<std::size_t>(kMaxNoteCount), ini.SectionCount());
    return static_cast<std::size_t>(count) > bound ? static_cast<std::int32_t>(bound) : count;
}

// The index of a note section name ("TACKLETITEM<i>", any case, no leading
// zeros), or -1.
std::int64_t NoteSectionIndex(std::string_view name) {
    constexpr std::string_view kPrefix = "TACKLETITEM";
    // At most ten digits, so the index fits in 64 bits (9999999999 at most); "TACKLETITEM" alone
    // is rejected.
    if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 10) return -1;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != kPrefix[i]) return -1;
    }
    const std::string_view digits = name.substr(kPrefix.size());
    // Leading zeros are rejected so that each index maps to one name. Example: "tackletitem12"
    // gives 12, "TACKLETITEM012" gives -1, "TACKLETITEM0" gives 0.
    if (digits.size() > 1 && digits[0] == '0') return -1;
    std::int64_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

}  // namespace

CSyncRecords ReadSyncRecords(const CIniFile& ini) {
    CSyncRecords sync;
    const CIniFile::SectionView section = ini.GetSection(kSyncSection);
    if (!section.Exists()) return sync;
    // Set as soon as the section exists, even when every line in it is skipped below.
    sync.present = true;
    // The counts are clamped so that a damaged count cannot make the loops run without bound.
    // Skipped lines leave no gap: the vectors simply hold fewer entries.
    const std::int32_t names = std::clamp(section.GetInt("PCNUM", 0), 0, kMaxNoteCount);
    for (std::int32_t i = 0; i < names; ++i) {
        const std::string value = section.GetText("PC" + std::to_string(i), "");
        const std::size_t comma = value.find(',');
        // An empty identity or a missing comma drops the line; an empty name after the comma is
        // kept.
        if (comma == 0 || comma == std::string::npos) continue;
        sync.pcNames.emplace_back(value.substr(0, comma), value.substr(comma + 1));
    }
    const std::int32_t count = std::clamp(section.GetInt("DELNUM", 0), 0, 1 << 20);
    sync.tombstones.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view value = section.GetView("DEL" + std::to_string(i), "");
        const std::size_t first = value.find(',');
        const std::size_t second = first == std::string_view::npos ? first : value.find(',', first + 1);
        // Needs two commas with a non-empty identity before the first; a line without a first
        // comma also has no second and is dropped here.
        if (first == 0 || second == std::string_view::npos) continue;
        CTombstone t;
        t.id = std::string(value.substr(0, first));
        // A date that does not parse drops the whole tombstone.
        if (!ParseNoteDate(value.substr(first + 1, second - first - 1), &t.deleted)) continue;
        t.versions = std::string(value.substr(second + 1));
        sync.tombstones.push_back(std::move(t));
    }
    return sync;
}

std::string NoteSectionName(std::size_t index) { return "TACKLETITEM" + std::to_string(index); }

CNoteFileHeader ReadNoteFileHeader(const CIniFile& ini, std::size_t maxBytes) {
    CNoteFileHeader header;
    header.APPNAME = ini.GetText(kNoteFileSystemSection, "APPNAME", "", maxBytes);
    header.MESSAGE = ini.GetText(kNoteFileSystemSection, "MESSAGE", "", maxBytes);
    header.VERSION = ini.GetText(kNoteFileSystemSection, "VERSION", "", maxBytes);
    // SAVEFORMAT is kept as the raw string so that callers can tell a missing value from "0".
    header.SAVEFORMAT = ini.GetString(kNoteFileSystemSection, "SAVEFORMAT", "", maxBytes);
    header.TACKLETNUM = ini.GetInt(kNoteFileSystemSection, "TACKLETNUM", 0);
    return header;
}

std::vector<CTackletData> ReadNotes(const CIniFile& ini, std::uint32_t volumeKey) {
    return ReadNotes(ini, volumeKey, CTackletData());
}

std::vector<CTackletData> ReadNotes(const CIniFile& ini, std::uint32_t volumeKey, const CTackletData& prototype) {
    // A negative TACKLETNUM counts as zero notes.
    const std::int32_t count = std::max(ini.GetInt(kNoteFileSystemSection, "TACKLETNUM", 0), 0);
    const std::int32_t byPosition = NotesByPosition(ini, count);
    std::vector<CTackletData> notes;
    notes.reserve(static_cast<std::size_t>(byPosition));
    auto read = [&](std::string_view section) {
        CTackletData note = prototype;
        note.ReadItem(ini, volumeKey, std::string(section));
        notes.push_back(std::move(note));
    };
    // Sections 0 to byPosition-1 are read by position even when missing, giving the prototype with
    // defaults.
    for (std::int32_t i = 0; i < byPosition; ++i) read(NoteSectionName(static_cast<std::size_t>(i)));
    if (byPosition == count) {
        GiveIdentities(notes, NewIdentity::Derived);
        return notes;
    }
    // A damaged count: the note sections beyond the bound are read too.
    std::vector<std::pair<std::int64_t, std::string_view>> beyond;
    for (std::string_view name : ini.SectionNames()) {
        const std::int64_t index = NoteSectionIndex(name);
        // Only indices between the bound and the damaged count are added; indices below the bound
        // were already read by position.
        if (index >= byPosition && index < count) beyond.emplace_back(index, name);
    }
    // Sorting by index restores note order, since SectionNames gives file order, which may differ.
    std::sort(beyond.begin(), beyond.end());
    for (const auto& [index, name] : beyond) read(name);
    GiveIdentities(notes, NewIdentity::Derived);
    return notes;
}

std::vector<CTackletData> ReadNoteFile(const std::string& path, std::uint32_t volumeKey) {
    return ReadNotes(CIniFile::Load(path), volumeKey);
}

bool IsDamagedNoteFile(const CIniFile& ini) {
    const std::string_view bytes = ini.Contents();
    // A file whose last byte is not a line end was cut inside a line.
    if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) return true;
    const CIniFile::SectionView system = ini.GetSection(kNoteFileSystemSection);
    // TACKLETNUM must have a value, not just a key: an empty value counts as no header.
    if (!system.Exists() || system.GetView("TACKLETNUM", "").empty()) return true;
    const std::int32_t count = system.GetInt("TACKLETNUM", 0);
    // A zero or negative count leaves no note section to check, and SYNC is not checked either.
    if (count <= 0) return false;
    if (NotesByPosition(ini, count) != count) return true;
    // Every writer of these files writes the leader-line width of each note;
    // only the text keys after it depend on the text format.
    const CIniFile::SectionView last = ini.GetSection(NoteSectionName(static_cast<std::size_t>(count - 1)));
    if (!last.Exists() || last.GetView("ARLINEWIDTH", "").empty()) return true;
    const std::string_view format = system.GetView("SAVEFORMAT", "");
    // The "\x01" default is returned only when TEXT is missing, so an empty body still passes;
    // formats 0 and 1 always write TEXT.
    if ((format == "0" || format == "1") && last.GetView("TEXT", "\x01") == "\x01") return true;
    // The added section, when a note says there is one, must be whole.
    const CIniFile::SectionView sync = ini.GetSection(kSyncSection);
    if (!sync.Exists()) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (!ini.GetSection(NoteSectionName(static_cast<std::size_t>(i))).GetView("NOTEVV", "").empty())
                return true;
        }
        return false;
    }
    // A SYNC section without a DELNUM value was cut before its first count.
    if (sync.GetView("DELNUM", "").empty()) return true;
    const std::int32_t deleted = sync.GetInt("DELNUM", 0);
    // DEL<n-1> is the last key written, so an empty value there means the file ended inside the
    // section.
    return deleted > 0 && sync.GetView("DEL" + std::to_string(deleted - 1), "").empty();
}

CNoteFileContents ReadNoteFileChecked(const std::string& path, std::uint32_t volumeKey) {
    CNoteFileContents result;
    CIniFile::LoadState loaded;
    const CIniFile ini = CIniFile::Load(path, &loaded);
    switch (loaded) {
    case CIniFile::LoadState::Missing: result.state = NoteFileState::Missing; return result;
    case CIniFile::LoadState::Unreadable:
    // A file too large to load is treated like one that could not be read, so it is never
    // overwritten from an empty result.
    case CIniFile::LoadState::TooLarge: result.state = NoteFileState::Unreadable; return result;
    case CIniFile::LoadState::Read: break;
    }
    result.state = IsDamagedNoteFile(ini) ? NoteFileState::Damaged : NoteFileState::Read;
    // Damaged files are still parsed: the notes that could be read are returned along with the
    // Damaged state.
    result.notes = ReadNotes(ini, volumeKey);
    result.sync = ReadSyncRecords(ini);
    result.version.Remember(ini.Contents());
    return result;
}

CStartupNoteFile ReadStartupNoteFile(const std::string& path, std::uint32_t volumeKey) {
    CStartupNoteFile file;
    file.contents = ReadNoteFileChecked(path, volumeKey);
    if (file.contents.state == NoteFileState::Unreadable) {
        Trace("ReadStartupNoteFile(%s): the file cannot be read; it is kept as it is\n", path.c_str());
        // Blocking keeps the next save from replacing a file whose notes were never seen.
        BlockFileWrites(path);
        return file;
    }
    if (file.contents.state != NoteFileState::Damaged) return file;
    for (int g = 1; g <= kDataFileBackups; ++g) {
        CNoteFileContents backup = ReadNoteFileChecked(BackupPath(path, g), volumeKey);
        // Only a backup that reads whole counts; missing or damaged generations are skipped,
        // newest (1) first.
        if (backup.state != NoteFileState::Read) continue;
        Trace("ReadStartupNoteFile(%s): damaged, restored from backup %d\n", path.c_str(), g);
        // The damaged file stays beside the others; the restored notes are
        // written over it at the next save.
        WriteFileAtomically(path + ".damaged", std::string(CIniFile::Load(path).Contents()));
        // Only notes and sync are taken from the backup; state and version still describe the
        // damaged file, and restored tells callers the difference.
        file.contents.notes = std::move(backup.notes);
        file.contents.sync = std::move(backup.sync);
        file.restored = true;
        return file;
    }
    // No good backup: the notes that could be read are all there is.
    return file;
}

bool RereadBlockedNoteFile(const std::string& path, std::uint32_t volumeKey, std::vector<CTackletData>* notes) {
    notes->clear();
    // A path that was never blocked needs no re-read: true with no notes.
    if (!AreFileWritesBlocked(path)) return true;
    CNoteFileContents file = ReadNoteFileChecked(path, volumeKey);
    if (file.state == NoteFileState::Unreadable) {
        Trace("%s still cannot be read; not replaced\n", path.c_str());
        return false;
    }
    // Missing or damaged results also lift the block; the caller merges whatever notes came back.
    UnblockFileWrites(path);
    *notes = std::move(file.notes);
    return true;
}

bool WriteDataFile(const std::string& path, std::vector<CTackletData>& notes, int format, std::uint32_t volumeKey,
                   std::string* written, const CSyncRecords* sync) {
    Trace("CControlDlg::__writeIniFile()\n");
    std::string image = RenderDataFile(path, notes, format, volumeKey, sync);
    // On failure the notes keep m_bModified, so a later save tries again.
    if (!WriteFileAtomically(path, image, kDataFileBackups)) {
        Trace("CWriteIniFile::openFile(%s) Error!\n", path.c_str());
        return false;
    }
    for (CTackletData& note : notes) note.m_bModified = 0;
    if (written) *written = std::move(image);
    return true;
}

bool WriteExportFile(const std::string& path, const std::vector<CTackletData>& notes) {
    return WriteNotes(path, notes, kTextPlain, 0, 0);
}

std::string RenderDataFile(const std::string& path, const std::vector<CTackletData>& notes, int format,
                           std::uint32_t volumeKey, const CSyncRecords* sync) {
    return RenderNoteFile(path, notes, format, volumeKey, nullptr, 0, sync);
}

std::string RenderNoteFile(const std::string& path, const std::vector<CTackletData>& notes, int format,
                           std::uint32_t volumeKey, const NoteSectionKeys& addedKeys, std::size_t addedBytes,
                           const CSyncRecords* sync) {
    // The whole image in one allocation: growing it step by step copies it
    // over and over and touches fresh memory at every step.
    CWriteIniFile writer(CWriteIniFile::kStreamMode);
    // One allocation sized by the bounds: per-note added bytes times the note count, plus the SYNC
    // bound when a sync record is given.
    writer.openMemory(NotesBytesBound(notes, StoredFormat(format)) + notes.size() * addedBytes +
                      (sync ? SyncBytesBound(*sync) : 0));
    WriteNotes(writer, path, notes, StoredFormat(format), volumeKey, addedKeys, sync);
    return writer.takeText();
}
