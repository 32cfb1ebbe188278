// The trash: every deletion of active notes puts them there, the trash
// panel puts them back or deletes them for good.
#include "controller/ControlDlg.h"

#include <algorithm>
#include <unordered_set>

#include "data/NoteDate.h"
#include "data/Trace.h"
#include "platform/MessageBox.h"

namespace {
constexpr char kTrashWriteError[] = "ゴミ箱のファイルに書き込めません.";
}  // namespace

void CControlDlg::LoadTrash(const std::string& dataPath) {
    m_trashFailed = false;
    // A file that cannot be read is kept as it is and read again before
    // each write; the first write that fails because of it is told.
    m_trash.Load(TrashPathBeside(dataPath), m_settings.TRASHDAYS, NowTime());
    if (m_trashChanged) m_trashChanged();
}

bool CControlDlg::SaveTrash() {
    const bool written = m_trash.Save(m_settings.TRASHDAYS, NowTime(), m_settings.FORMAT, &m_notes.Items());
    if (m_trashChanged) m_trashChanged();
    if (written) {
        m_trashFailed = false;
        return false;
    }
    if (m_trashFailed) return false;
    m_trashFailed = true;
    return true;
}

void CControlDlg::DropExpiredTrash() {
    if (m_trash.Path().empty() || m_trash.Expire(m_settings.TRASHDAYS, NowTime()) == 0) return;
    if (!SaveTrash()) return;
    m_pendingNotice = kTrashWriteError;
    ShowPendingNotice();
}

bool CControlDlg::MergeTrashFile() {
    // Another PC's trash, and the notes that came back here by a merge.
    const CTrash::MergeResult merged = m_trash.Merge(&m_notes.Items(), m_settings.TRASHDAYS, NowTime());
    if (merged.changed && m_trashChanged) m_trashChanged();
    if (merged.fileBehind && SaveTrash()) {
        m_pendingNotice = kTrashWriteError;
        ShowPendingNotice();
    }
    return merged.partial;
}

void CControlDlg::TellTrashFailure(bool tell) {
    // Nothing of the note list is held across the box.
    if (tell) ShowNotice(GetHwnd(), kTrashWriteError);
}

void CControlDlg::RemoveNotes(const std::vector<std::uint64_t>& ids) {
    const std::size_t before = m_notes.Size();
    const bool tell = TrashNotes(ids);
    if (m_notes.Size() != before) NotesChanged();
    TellTrashFailure(tell);
}

void CControlDlg::RemoveMergedNotes(const std::vector<std::uint64_t>& ids) {
    if (!TrashNotes(ids)) return;
    m_pendingNotice = kTrashWriteError;
    ShowPendingNotice();
}

void CControlDlg::TrashRecords(const std::vector<CTackletData>& records) {
    if (records.empty()) return;
    m_trash.Add(records, NowTime());
    TellTrashFailure(SaveTrash());
}

void CControlDlg::TrashMergedRecords(CRecordList& records, const std::vector<std::uint64_t>& ids) {
    const std::unordered_set<std::uint64_t> wanted(ids.begin(), ids.end());
    std::vector<CTackletData> removed;
    removed.reserve(ids.size());
    for (std::size_t row = 0; row < records.Size(); ++row)
        if (wanted.count(records.IdAt(row))) removed.push_back(records[row]);
    records.RemoveIds(ids);
    if (removed.empty()) return;
    Trace("CControlDlg::TrashMergedRecords(): %d into the trash\n", static_cast<int>(removed.size()));
    m_trash.Add(std::move(removed), NowTime());
    if (!SaveTrash()) return;
    m_pendingNotice = kTrashWriteError;
    ShowPendingNotice();
}

bool CControlDlg::TrashNotes(const std::vector<std::uint64_t>& ids) {
    // The rows of these identities found in one pass over the list (a merge
    // can delete thousands at once), then removed in one pass, and put into
    // the trash in list order, newest first.
    const std::unordered_set<std::uint64_t> wanted(ids.begin(), ids.end());
    std::vector<std::uint64_t> found;
    std::vector<CTackletData> removed;
    found.reserve(ids.size());
    removed.reserve(ids.size());
    for (std::size_t row = 0; row < m_notes.Size(); ++row) {
        if (!wanted.count(m_notes.IdAt(row))) continue;
        CTackletData& note = m_notes[row];
        // The trash keeps what the note shows now.
        if (note.m_bAttached == 1 && note.m_pWin) note.CollectWindowState();
        DestroyNoteWindow(note);
        found.push_back(m_notes.IdAt(row));
        removed.push_back(std::move(note));
    }
    if (removed.empty()) return false;
    m_notes.RemoveIds(found);
    Trace("CControlDlg::RemoveNotes(): %d into the trash\n", static_cast<int>(removed.size()));
    m_trash.Add(std::move(removed), NowTime());
    // The trash holds them before the data file lets them go.
    return SaveTrash();
}

bool CControlDlg::RestoreFromTrash(std::uint64_t id) {
    CTackletData note;
    if (!m_trash.Take(id, &note)) return false;
    // First among the active notes; the next tick shows it where its
    // window is.
    note.m_bModified = 1;
    InsertAtHead(WithoutWindow(std::move(note)));
    TellTrashFailure(SaveTrash());
    return true;
}

bool CControlDlg::PurgeFromTrash(std::uint64_t id) {
    // Remembered, so that the other PCs' trashes let it go too.
    if (!m_trash.Purge(id, NowTime())) return false;
    TellTrashFailure(SaveTrash());
    return true;
}
