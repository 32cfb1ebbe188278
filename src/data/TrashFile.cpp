/*
 * Keeps deleted notes in a CTrash whose items come from the trash file beside the data file and go
 * back to it through the atomic writer. Load fills the items and the tombstones of notes deleted
 * for good, remembers the file's bytes in m_disk and drops expired items. Save first merges what
 * another PC wrote since (Merge, through MergeTrash), expires again, renders and writes, then
 * remembers the written bytes so the next Merge can skip a file it wrote itself. Every item gets a
 * run-only id from m_nextId in Append or Add, so a merge that changes the items gives them all new
 * ids.
 */
#include "data/TrashFile.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/AtomicFile.h"
#include "data/IniFile.h"
#include "data/MbString.h"
#include "data/NoteDate.h"
#include "data/NoteFile.h"
#include "data/NoteIdentity.h"
#include "data/NoteMerge.h"
#include "data/VersionVector.h"
#include "data/RecordList.h"
#include "data/Trace.h"
#include "data/VolumeKey.h"
#include "data/WriteIniFile.h"

// Takes whichever of backslash or slash comes last, so "C:\a/b\data.ini" gives "C:\a/b\" plus the
// trash name; a path with no separator gives the bare file name.
std::string TrashPathBeside(const std::string& dataPath) {
    // The folder ends at the last separator (never a trail byte here).
    std::size_t end = MbFindLast(dataPath, '\\');
    const std::size_t slash = MbFindLast(dataPath, '/');
    if (slash != std::string::npos && (end == std::string::npos || slash > end)) end = slash;
    if (end == std::string::npos) return kTrashFileName;
    return dataPath.substr(0, end + 1) + kTrashFileName;
}

bool TrashItemExpired(PvTime deleted, std::int32_t days, PvTime now) {
    // Strictly more than `days` whole days: with 7 days an item deleted exactly 604800 seconds ago
    // stays, one second later it expires; the product is widened to 64 bits so a large `days`
    // cannot overflow.
    return now - deleted > static_cast<std::int64_t>(days) * kSecondsPerDay;
}

std::vector<CTrashItem> ReadTrashItems(const CIniFile& ini, const std::string& path, PvTime now) {
    std::vector<CTrashItem> items;
    // The key of the volume holding `path`, so bodies scrambled on that volume decode; a negative
    // TACKLETNUM counts as 0.
    const std::uint32_t key = VolumeKeyForPath(path);
    const std::int32_t count = std::max(ini.GetInt(kNoteFileSystemSection, "TACKLETNUM", 0), 0);
    // Every item has its own section: a count beyond the sections there are
    // is read only as far as sections can exist.
    const std::size_t bound = std::max(static_cast<std::size_t>(kMaxNoteCount), ini.SectionCount());
    const std::size_t n = std::min(static_cast<std::size_t>(count), bound);
    std::vector<CTackletData> notes;
    std::vector<PvTime> deleted;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string section = NoteSectionName(i);
        const CIniFile::SectionView view = ini.GetSection(section);
        // A missing section is skipped; `notes` and `deleted` are pushed together, so their
        // indices stay aligned for the loop below.
        if (!view.Exists()) continue;
        CTackletData note;
        note.ReadItem(ini, key, section);
        notes.push_back(std::move(note));
        PvTime when = now;
        // An absent or unparsable DELDATE counts as deleted at `now`, and the next Save writes
        // that time.
        if (!ParseNoteDate(view.GetView(kTrashDateKey, ""), &when)) when = now;
        deleted.push_back(when);
    }
    // Identities are needed before any merge, which matches items only by NOTEID.
    GiveIdentities(notes, NewIdentity::Derived);
    items.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        CTrashItem item;
        item.note = std::move(notes[i]);
        item.deleted = deleted[i];
        items.push_back(std::move(item));
    }
    return items;
}

bool ReadTrashFile(const std::string& path, PvTime now, std::vector<CTrashItem>* items) {
    items->clear();
    CIniFile::LoadState state;
    const CIniFile ini = CIniFile::Load(path, &state);
    // Unreadable or too large gives false with no items; a missing file is an empty trash and
    // true.
    if (state == CIniFile::LoadState::Unreadable || state == CIniFile::LoadState::TooLarge) return false;
    if (state == CIniFile::LoadState::Missing) return true;
    *items = ReadTrashItems(ini, path, now);
    return true;
}

CTrashMerge MergeTrash(const std::vector<CTrashItem>& ours, const Tombstones& ourPurged,
                       const std::vector<CTrashItem>& theirs, const Tombstones& theirPurged,
                       const std::vector<CTackletData>* active) {
    CTrashMerge merge;
    // The tombstones of both sides, one per note.
    std::unordered_map<std::string, std::size_t> purgedAt;
    // Ours are visited first, so a tombstone only theirs has is new here and marks the result
    // changed.
    for (const Tombstones* side : {&ourPurged, &theirPurged}) {
        for (const CTombstone& t : *side) {
            const auto [it, fresh] = purgedAt.emplace(t.id, merge.purged.size());
            if (fresh) {
                merge.purged.push_back(t);
                if (side == &theirPurged) merge.changed = true;
                continue;
            }
            CTombstone& both = merge.purged[it->second];
            // Differing versions are joined into ones neither side holds, so both this side and
            // the file change.
            if (both.versions != t.versions) {
                both.versions = JoinedVersions(both.versions, t.versions);
                merge.changed = true;
                merge.fileBehind = true;
            }
            // The later deletion time wins whatever the versions.
            both.deleted = std::max(both.deleted, t.deleted);
        }
    }
    // More tombstones than theirs means some came only from ours, which the file lacks.
    if (merge.purged.size() > theirPurged.size()) merge.fileBehind = true;
    std::unordered_set<std::string_view> activeIds;
    if (active) {
        activeIds.reserve(active->size() * 2);
        for (const CTackletData& note : *active) activeIds.insert(note.NOTEID);
    }
    // An item goes when its note is active here, or when a tombstone's versions are equal to or
    // newer than the note's; a note changed after the purge (any other order) survives.
    auto gone = [&](const CTackletData& note) {
        if (activeIds.count(note.NOTEID)) return true;
        const auto purged = purgedAt.find(note.NOTEID);
        if (purged == purgedAt.end()) return false;
        const CVersionVector::Order order = CompareVersions(note.NOTEVV, merge.purged[purged->second].versions);
        return order == CVersionVector::Order::Older || order == CVersionVector::Order::Equal;
    };
    std::unordered_map<std::string_view, std::size_t> theirAt;
    theirAt.reserve(theirs.size() * 2);
    for (std::size_t j = 0; j < theirs.size(); ++j) theirAt.emplace(theirs[j].note.NOTEID, j);
    std::unordered_set<std::string_view> ourIds;
    ourIds.reserve(ours.size() * 2);
    for (const CTrashItem& item : ours) {
        ourIds.insert(item.note.NOTEID);
        if (gone(item.note)) {
            merge.changed = true;
            continue;
        }
        CTrashItem kept = item;
        const auto there = theirAt.find(item.note.NOTEID);
        // Only ours has the item, so the file lacks it.
        if (there == theirAt.end()) {
            merge.fileBehind = true;
        } else {
            const CTrashItem& their = theirs[there->second];
            const CVersionVector::Order order = CompareVersions(item.note.NOTEVV, their.note.NOTEVV);
            // Theirs descends from ours: theirs is taken, with its window tie cut; newer or
            // concurrent keeps ours, which the file then lacks.
            if (order == CVersionVector::Order::Older) {
                kept.note = WithoutWindow(their.note);
                merge.changed = true;
            } else if (order != CVersionVector::Order::Equal) {
                merge.fileBehind = true;
            }
            // As for tombstones, the later deletion time is kept.
            kept.deleted = std::max(item.deleted, their.deleted);
        }
        merge.items.push_back(std::move(kept));
    }
    for (const CTrashItem& their : theirs) {
        if (ourIds.count(their.note.NOTEID)) continue;
        // The file still lists an item that goes here.
        if (gone(their.note)) {
            merge.fileBehind = true;
            continue;
        }
        CTrashItem item;
        item.note = WithoutWindow(their.note);
        item.deleted = their.deleted;
        merge.items.push_back(std::move(item));
        merge.changed = true;
    }
    // Newest deletion first; stable, so items with equal times keep ours before theirs.
    std::stable_sort(merge.items.begin(), merge.items.end(),
                     [](const CTrashItem& a, const CTrashItem& b) { return a.deleted > b.deleted; });
    return merge;
}

// All state is reset first, so a failed Load leaves an empty trash, not the previous one.
bool CTrash::Load(const std::string& path, std::int32_t days, PvTime now) {
    m_path = path;
    m_items.clear();
    m_purged.clear();
    m_disk = CFileVersion();
    CIniFile::LoadState state;
    const CIniFile ini = CIniFile::Load(path, &state);
    if (state == CIniFile::LoadState::Unreadable || state == CIniFile::LoadState::TooLarge) {
        Trace("CTrash::Load(%s): the file cannot be read; it is kept as it is\n", path.c_str());
        // Blocked so that Save does not replace a file whose items were never read.
        BlockFileWrites(path);
        return false;
    }
    if (state == CIniFile::LoadState::Missing) return true;
    for (CTrashItem& item : ReadTrashItems(ini, path, now)) Append(std::move(item.note), item.deleted);
    m_purged = ReadSyncRecords(ini).tombstones;
    // Remembering the bytes lets Merge skip parsing this same file later.
    m_disk.Remember(ini.Contents());
    // Runs after the tombstones are read so expired tombstones are dropped too.
    Expire(days, now);
    return true;
}

CTrash::MergeResult CTrash::Merge(const std::vector<CTackletData>* active, std::int32_t days, PvTime now) {
    MergeResult result;
    if (m_path.empty() || AreFileWritesBlocked(m_path)) return result;
    CIniFile::LoadState state;
    // The version last read or written (the usual case) is not parsed again.
    bool known = false;
    const CIniFile ini = CIniFile::LoadUnlessKnown(
        m_path, [&](std::string_view bytes) { return m_disk.Is(bytes); }, &known, &state);
    // For a file that is unchanged, missing or unreadable, only the active notes are dropped; any
    // drop means the file still lists them.
    if (state != CIniFile::LoadState::Read || known) {
        if (active && DropActive(*active) != 0) result.changed = result.fileBehind = true;
        return result;
    }
    if (IsDamagedNoteFile(ini)) {
        Trace("%s is not whole; not merged\n", m_path.c_str());
        // m_disk is not updated, so the next Merge reads this file again.
        result.partial = true;
        return result;
    }
    result.read = true;
    const std::vector<CTrashItem> theirs = ReadTrashItems(ini, m_path, now);
    CTrashMerge merge = MergeTrash(m_items, m_purged, theirs, ReadSyncRecords(ini).tombstones, active);
    m_disk.Remember(ini.Contents());
    result.changed = merge.changed;
    result.fileBehind = merge.fileBehind;
    // Items are rebuilt only when the merge changed them, so an unchanged trash keeps its ids.
    if (merge.changed) {
        m_items.clear();
        for (CTrashItem& item : merge.items) Append(std::move(item.note), item.deleted);
        m_purged = std::move(merge.purged);
    }
    // Expiry after a merge may drop items the file still lists.
    if (Expire(days, now) != 0) result.changed = result.fileBehind = true;
    return result;
}

std::size_t CTrash::DropActive(const std::vector<CTackletData>& active) {
    std::unordered_set<std::string_view> ids;
    ids.reserve(active.size() * 2);
    for (const CTackletData& note : active)
        if (!note.NOTEID.empty()) ids.insert(note.NOTEID);
    const std::size_t before = m_items.size();
    std::erase_if(m_items, [&](const CTrashItem& item) { return ids.count(item.note.NOTEID) != 0; });
    return before - m_items.size();
}

bool CTrash::Purge(std::uint64_t id, PvTime now) {
    CTackletData note;
    if (!Take(id, &note)) return false;
    if (!note.NOTEID.empty()) {
        // At most one tombstone per note, holding the versions it had when purged; a note without
        // identity is removed but leaves no tombstone.
        std::erase_if(m_purged, [&](const CTombstone& t) { return t.id == note.NOTEID; });
        m_purged.push_back(CTombstone{note.NOTEID, note.NOTEVV, now});
    }
    return true;
}

int CTrash::IndexOf(std::uint64_t id) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id) return static_cast<int>(i);
    return -1;
}

void CTrash::Append(CTackletData note, PvTime deleted) {
    CTrashItem item;
    item.id = m_nextId++;
    // Appends at the end: callers pass items already in the order to keep.
    item.note = WithoutWindow(std::move(note));
    item.deleted = deleted;
    m_items.push_back(std::move(item));
}

void CTrash::Add(std::vector<CTackletData> notes, PvTime now) {
    std::vector<CTrashItem> items;
    items.reserve(notes.size() + m_items.size());
    // Each with its identity (the one a reader derives, for a note without):
    // the trash merges by it. The notes are taken over, not copied.
    GiveIdentities(notes, NewIdentity::Derived);
    for (CTackletData& note : notes) {
        CTrashItem& item = items.emplace_back();
        item.id = m_nextId++;
        item.note = WithoutWindow(std::move(note));
        item.deleted = now;
    }
    for (CTrashItem& item : m_items) items.push_back(std::move(item));
    m_items = std::move(items);
}

bool CTrash::Take(std::uint64_t id, CTackletData* note) {
    const int i = IndexOf(id);
    if (i < 0) return false;
    *note = std::move(m_items[static_cast<std::size_t>(i)].note);
    m_items.erase(m_items.begin() + i);
    return true;
}

std::size_t CTrash::Expire(std::int32_t days, PvTime now) {
    const std::size_t before = m_items.size();
    std::erase_if(m_items, [&](const CTrashItem& item) { return TrashItemExpired(item.deleted, days, now); });
    // A note deleted for good is remembered as long as the trash keeps notes.
    DropExpiredTombstones(m_purged, days, now);
    // Counts only dropped items, not dropped tombstones.
    return before - m_items.size();
}

std::string CTrash::Render(int format) const {
    std::vector<CTackletData> notes;
    notes.reserve(m_items.size());
    // Copied, since the note writer takes a vector of notes; index i of that vector is also index
    // i of m_items in the callback below.
    for (const CTrashItem& item : m_items) notes.push_back(item.note);
    const std::string date = std::string(kTrashDateKey);
    CSyncRecords sync;
    sync.tombstones = m_purged;
    return RenderNoteFile(
        m_path, notes, format, VolumeKeyForPath(m_path),
        [&](CWriteIniFile& writer, std::size_t i, const std::string& section) {
            // Adds DELDATE after the note's own keys in section i.
            writer.write(section, date, FormatNoteDate(m_items[i].deleted), m_path);
        },
        date.size() + 32, &sync);
}

bool CTrash::Save(std::int32_t days, PvTime now, int format, const std::vector<CTackletData>* active) {
    if (m_path.empty()) return false;
    // A file blocked since Load is read again; once it reads, writes are unblocked and its items
    // join behind those deleted in this run.
    if (AreFileWritesBlocked(m_path)) {
        std::vector<CTrashItem> older;
        if (!ReadTrashFile(m_path, now, &older)) {
            Trace("%s still cannot be read; not replaced\n", m_path.c_str());
            return false;
        }
        UnblockFileWrites(m_path);
        // Deleted before everything deleted since start.
        for (CTrashItem& item : older) Append(std::move(item.note), item.deleted);
    }
    // Another PC's version is merged, not written over.
    Merge(active, days, now);
    // Merge returns without expiring when the file is known or missing, so expiry is repeated here
    // before rendering.
    Expire(days, now);
    const std::string image = Render(format);
    if (!WriteFileAtomically(m_path, image, kDataFileBackups)) {
        Trace("CTrash::Save(%s): the file cannot be written\n", m_path.c_str());
        return false;
    }
    // The written bytes become the known version, so the next Merge does not parse our own write.
    m_disk.Remember(image);
    return true;
}
