/*
 * Keeps the note list in step with one shared note file. It remembers the file version last read
 * or written (m_disk), the per-note versions of that version (m_base), each note's content hash
 * and version text when last stamped (m_stamped), and the tombstones and PC names written with the
 * file (m_sync). StampChanges runs before every merge and write, so local edits raise this PC's
 * count and local deletions become tombstones before Apply compares versions. Write merges and
 * then writes. MergeFile and MergeCopy take in the file or a conflict copy through Apply, which
 * deletes through the remover callback when one is set.
 */
#include "controller/NoteSaver.h"

#include <algorithm>
#include <unordered_set>

#include "data/AtomicFile.h"
#include "data/IniFile.h"
#include "data/NoteDate.h"
#include "data/NoteFile.h"
#include "data/NoteIdentity.h"
#include "data/TackletWindow.h"
#include "data/Trace.h"
#include "data/VolumeKey.h"

// A fresh identity for this PC with no name; StampChanges raises this identity's entry in version
// vectors.
CNoteSaver::CNoteSaver() : m_pc{NewNoteId(), ""} {}

// Reads the file itself for its current bytes and sync records, then starts as if they had been
// passed in.
void CNoteSaver::Start(const std::string& path, std::vector<CTackletData>& notes, int format, bool restored) {
    CNoteFileContents now;
    const CIniFile ini = CIniFile::Load(path);
    now.version.Remember(ini.Contents());
    now.sync = ReadSyncRecords(ini);
    Start(path, notes, format, restored, now);
}

void CNoteSaver::Start(const std::string& path, std::vector<CTackletData>& notes, int format, bool restored,
                       const CNoteFileContents& read) {
    // Identities come first, because the base versions and stamps are keyed on them. For restored
    // notes the saved image stays empty, so autosave does not take the notes as already written.
    GiveIdentities(notes, NewIdentity::Derived);
    m_path = path;
    m_textKey = VolumeKeyForPath(path);
    m_failed = false;
    m_sync = read.sync;
    m_savedImage.clear();
    if (!restored) m_savedImage = Render(notes, format);
    // What the notes came from is the version read at start: a version
    // that landed since is merged at the next notice or write.
    m_disk = read.version;
    m_base = VersionsOf(notes);
    RememberStamps(notes);
}

std::string CNoteSaver::Render(const std::vector<CTackletData>& notes, int format) const {
    return RenderDataFile(m_path, notes, format, m_textKey, &m_sync);
}

void CNoteSaver::Remember(std::string_view diskImage, NoteVersions versions) {
    m_disk.Remember(diskImage);
    m_base = std::move(versions);
}

bool CNoteSaver::IsRemembered(std::string_view diskImage) const { return m_disk.Is(diskImage); }

// Notes without an identity get no stamp; the next StampChanges gives them one and stamps them as
// made here.
void CNoteSaver::RememberStamps(const std::vector<CTackletData>& notes) {
    m_stamped.clear();
    m_stamped.reserve(notes.size() * 2);
    for (const CTackletData& note : notes) {
        if (!note.NOTEID.empty()) m_stamped[note.NOTEID] = Stamp{NoteContentHash(note), note.NOTEVV};
    }
}

// The time is read at most once per call, and only when something needs it.
void CNoteSaver::StampChanges(CRecordList& notes) {
    GiveIdentities(notes.Items(), NewIdentity::Fresh);
    PvTime now = 0;
    auto time = [&] { return now != 0 ? now : (now = NowTime()); };
    // Notes gone since they were last stamped: deleted here.
    bool gone = false;
    if (!m_stamped.empty()) {
        std::unordered_set<std::string_view> present;
        present.reserve(notes.Size() * 2);
        for (const CTackletData& note : notes.Items()) present.insert(note.NOTEID);
        for (auto it = m_stamped.begin(); it != m_stamped.end();) {
            if (present.count(it->first)) {
                ++it;
                continue;
            }
            // Each stamped identity missing from the list becomes a tombstone that carries its
            // last versions and the deletion time.
            m_sync.tombstones.push_back(CTombstone{it->first, it->second.versions, time()});
            it = m_stamped.erase(it);
            gone = true;
        }
    }
    if (gone) KeepDerivedIdentities(notes.Items());
    // Notes changed, made or brought back here.
    std::unordered_set<std::string> back;
    bool raised = false;
    for (CTackletData& note : notes.Items()) {
        const std::uint64_t hash = NoteContentHash(note);
        const auto was = m_stamped.find(note.NOTEID);
        // A note whose hash still matches its stamp is unchanged. Any other note has only this
        // PC's entry raised in its version vector, gets a new change date and is stamped again.
        if (was != m_stamped.end() && was->second.hash == hash) continue;
        CVersionVector versions = CVersionVector::Of(note.NOTEVV);
        versions.Raise(m_pc.id);
        note.NOTEVV = versions.Text();
        note.CHGDATE = time();
        note.m_derivedId = false;
        m_stamped[note.NOTEID] = Stamp{hash, note.NOTEVV};
        // A note with no stamp was made or brought back here, so any tombstone for its identity is
        // dropped below; otherwise a merge could delete it again.
        if (was == m_stamped.end()) back.insert(note.NOTEID);
        raised = true;
    }
    if (!back.empty())
        std::erase_if(m_sync.tombstones, [&](const CTombstone& t) { return back.count(t.id) != 0; });
    // This PC's name beside its identity, for the files that carry its count.
    if (raised && !m_pc.name.empty() &&
        std::none_of(m_sync.pcNames.begin(), m_sync.pcNames.end(),
                     [&](const auto& named) { return named.first == m_pc.id; }))
        m_sync.pcNames.emplace_back(m_pc.id, m_pc.name);
    // Tombstones older than m_tombstoneDays are dropped, using the same time as this call's
    // stamps.
    if (!m_sync.tombstones.empty()) DropExpiredTombstones(m_sync.tombstones, m_tombstoneDays, time());
}

// The order is: append notes from a file whose writes were blocked, merge another PC's version,
// stamp local changes, write, then remember the written image as both the disk version and the
// base. grew reports that notes were added by either of the first two steps.
bool CNoteSaver::Write(CRecordList& notes, int format, bool* grew) {
    *grew = false;
    std::vector<CTackletData> older;
    if (!RereadBlockedNoteFile(m_path, m_textKey, &older)) return false;
    // The file's notes are older than every note made since start.
    if (!older.empty()) {
        notes.AppendForWriting(std::move(older));
        *grew = true;
    }
    // Another PC may have written the file since: its notes are merged in
    // rather than written over (a file not whole is not merged; the notes
    // here are whole, and what lands later is merged then).
    const MergeResult merged = MergeFile(notes, format);
    // A file that exists but cannot be read is neither merged nor overwritten.
    if (merged.unreadable) return false;
    if (merged.changed) *grew = true;
    StampChanges(notes);
    if (!WriteDataFile(m_path, notes.Items(), format, m_textKey, &m_savedImage, &m_sync)) return false;
    Remember(m_savedImage, VersionsOf(notes.Items()));
    m_failed = false;
    return true;
}

// Copies window state in and stamps first, so a note moved on screen counts as a change. If the
// rendered file equals the last saved image, nothing is written. A failed write is told only on
// the first failure in a row, and not while writes are blocked.
CNoteSaver::AutoSaveResult CNoteSaver::AutoSave(CRecordList& notes, int format) {
    AutoSaveResult result;
    for (CTackletData& note : notes.Items()) note.CopyWindow();
    StampChanges(notes);
    if (Render(notes.Items(), format) == m_savedImage) {
        result.current = true;
        return result;
    }
    const bool unread = AreFileWritesBlocked(m_path);
    result.current = Write(notes, format, &result.grew);
    if (result.current || m_failed || unread) return result;
    m_failed = true;
    result.tell = true;
    return result;
}

// Nothing is read when there is no path, the file is missing, or its bytes are the remembered
// version. unreadable and partial let callers refuse to write or try again.
CNoteSaver::MergeResult CNoteSaver::MergeFile(CRecordList& notes, int format) {
    MergeResult result;
    if (m_path.empty()) return result;
    CIniFile::LoadState state = CIniFile::LoadState::Missing;
    // The version last read or written (the usual case) is not parsed again.
    bool known = false;
    const CIniFile ini = CIniFile::LoadUnlessKnown(
        m_path, [&](std::string_view bytes) { return IsRemembered(bytes); }, &known, &state);
    // A file gone (or not there yet) deletes nothing: the next write puts it back.
    if (state == CIniFile::LoadState::Missing) return result;
    if (state != CIniFile::LoadState::Read) {
        Trace("%s cannot be read now; not merged, not replaced\n", m_path.c_str());
        result.unreadable = true;
        return result;
    }
    if (known) return result;
    if (IsDamagedNoteFile(ini)) {
        // Still being written (or cut): nothing of it is taken.
        Trace("%s is not whole; not merged\n", m_path.c_str());
        result.partial = true;
        return result;
    }
    const std::vector<CTackletData> theirs = ReadNotes(ini, m_textKey);
    const CSyncRecords sync = ReadSyncRecords(ini);
    // Local changes are stamped before Apply, so the plan weighs this PC's latest versions against
    // theirs.
    for (CTackletData& note : notes.Items()) note.CopyWindow();
    StampChanges(notes);
    NoteVersions versions;
    result = Apply(notes, theirs, sync, false, &versions);
    result.read = true;
    // The file just merged becomes the base for the next three-way merge.
    Remember(ini.Contents(), std::move(versions));
    // Nothing here that the file lacks: it holds the notes' state, so
    // autosave has nothing to write.
    if (!result.fileBehind) m_savedImage = Render(notes.Items(), format);
    Trace("merged %s: %zu added, %zu taken, %zu deleted, %zu conflicts\n", m_path.c_str(), result.added,
          result.taken, result.removed, result.conflicts);
    return result;
}

// Unlike MergeFile, a missing copy is not unreadable, a copy is skipped when its bytes equal what
// was last merged from that path, and Apply gets no base versions from it, so m_base stays the
// main file's.
CNoteSaver::MergeResult CNoteSaver::MergeCopy(CRecordList& notes, const std::string& path) {
    MergeResult result;
    CIniFile::LoadState state = CIniFile::LoadState::Missing;
    const CIniFile ini = CIniFile::Load(path, &state);
    if (state != CIniFile::LoadState::Read) {
        result.unreadable = state != CIniFile::LoadState::Missing;
        return result;
    }
    if (const auto merged = m_copies.find(path); merged != m_copies.end() && merged->second.Is(ini.Contents()))
        return result;
    if (IsDamagedNoteFile(ini)) {
        result.partial = true;
        return result;
    }
    // Remembered before merging, so a copy that cannot be moved aside is not merged again while
    // its bytes stay the same.
    m_copies[path].Remember(ini.Contents());
    const std::vector<CTackletData> theirs = ReadNotes(ini, m_textKey);
    const CSyncRecords sync = ReadSyncRecords(ini);
    for (CTackletData& note : notes.Items()) note.CopyWindow();
    StampChanges(notes);
    result = Apply(notes, theirs, sync, true);
    result.read = true;
    return result;
}

// This PC's name when set, then every non-empty name from the sync records.
std::vector<std::string> CNoteSaver::Computers() const {
    std::vector<std::string> names;
    if (!m_pc.name.empty()) names.push_back(m_pc.name);
    for (const auto& named : m_sync.pcNames)
        if (!named.second.empty()) names.push_back(named.second);
    return names;
}

CNoteSaver::MergeResult CNoteSaver::Apply(CRecordList& notes, const std::vector<CTackletData>& theirs,
                                          const CSyncRecords& sync, bool copy, NoteVersions* theirVersions) {
    CNoteMergePlan plan = PlanNoteMerge(
        {notes.Items(), m_sync.tombstones, theirs, sync.tombstones, sync.present, copy, m_base, m_pc.id});
    if (theirVersions) *theirVersions = std::move(plan.theirVersions);
    MergeResult result;
    result.changed = !plan.Empty();
    result.fileBehind = plan.fileBehind;
    result.added = plan.add.size();
    result.taken = plan.take.size();
    result.removed = plan.remove.size();
    result.conflicts = plan.conflicts;
    // Identities first: adding and deleting move the positions.
    std::vector<std::uint64_t> removeIds;
    removeIds.reserve(plan.remove.size());
    for (std::size_t i : plan.remove) removeIds.push_back(notes.IdAt(i));
    // A taken note gets their content but keeps its own identity and the version text the plan
    // settled on.
    for (const CNoteMergePlan::Take& take : plan.take) {
        CTackletData& note = notes[take.ours];
        const std::string id = note.NOTEID;
        note.TakeVersion(theirs[take.theirs]);
        note.NOTEID = id;
        note.NOTEVV = take.versions;
        note.m_derivedId = false;
    }
    // Notes whose only change is their version vector are marked modified.
    for (const auto& [i, versions] : plan.versions) {
        notes[i].NOTEVV = versions;
        notes[i].m_derivedId = false;
        notes[i].m_bModified = 1;
    }
    // An added note stays marked as derived only when it arrived without version text.
    for (CTackletData& added : plan.add) added.m_derivedId = added.m_derivedId && added.NOTEVV.empty();
    notes.InsertAtHead(std::move(plan.add));
    m_sync.tombstones = std::move(plan.tombstones);
    // Their PC names are added by identity; a name already known for an identity is kept.
    for (const auto& named : sync.pcNames) {
        if (std::none_of(m_sync.pcNames.begin(), m_sync.pcNames.end(),
                         [&](const auto& known) { return known.first == named.first; }))
            m_sync.pcNames.push_back(named);
    }
    if (!removeIds.empty()) {
        // With a remover set, the deletion is left to it (the controller puts the notes in its
        // trash). Otherwise their windows are destroyed and their rows dropped here.
        if (m_remover) {
            m_remover(removeIds);
        } else {
            for (std::uint64_t id : removeIds) {
                const int i = notes.IndexOf(id);
                if (i >= 0 && notes[static_cast<std::size_t>(i)].m_pWin)
                    notes[static_cast<std::size_t>(i)].m_pWin->Destroy();
            }
            notes.RemoveIds(removeIds);
        }
    }
    if (!removeIds.empty()) KeepDerivedIdentities(notes.Items());
    // The notes as merged are what each now is: nothing of the merge is a
    // change made here.
    RememberStamps(notes.Items());
    return result;
}

CNoteSaver::SyncResult CNoteSaver::Sync(CRecordList& notes, int format) {
    SyncResult result;
    result.merge = MergeFile(notes, format);
    // The file is written back only when it was read and lacks something of ours; a known,
    // missing, partial or unreadable file is not written.
    if (!result.merge.read || !result.merge.fileBehind) return result;
    bool grew = false;
    result.written = Write(notes, format, &grew);
    result.failed = !result.written;
    return result;
}
