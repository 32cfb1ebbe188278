/*
 * Keeps the pending records in m_records and writes them to m_path after each change. Start takes
 * over the records read at start, hands them to the controller when there is one, and registers
 * the panel. AddRecord and TakeRecord change the list and then call SaveNeededStep. SaveNeededStep
 * either hands the write to the controller through WriteMerged, or itself reads again a file that
 * was blocked and then writes the whole list. The delete, repaste and return-to-active buttons all
 * remove a record through TakeRecord; export leaves it in the list.
 */
#include "collections/PendingDlg.h"

#include "data/AtomicFile.h"
#include "data/Trace.h"
#include "data/NoteFile.h"
#include "data/VolumeKey.h"
#include "platform/MessageBox.h"
#include "res/resource.h"
#include "platform/WinText.h"

#include <cstdio>

namespace {

// One message serves both a failed write and a file that still cannot be read.
constexpr char kWriteError[] = "保留リストのファイルに書き込めません.";

}  // namespace

CPendingDlg::CPendingDlg() : CNoteStackDlg(IDD_PENDING, IDC_PENDING_LIST) {}

CPendingDlg::~CPendingDlg() {
    CNotifyBridge::Unregister(this);
    // The count brush is only created on the first WM_CTLCOLORSTATIC for the count, so it can
    // still be null here.
    if (m_countBrush) ::DeleteObject(m_countBrush);
}

void CPendingDlg::Start(const std::string& path, std::vector<CTackletData>&& records) {
    m_path = path;
    m_records.Assign(std::move(records));
    // A moved-from vector is only valid, not known to be empty, so clearing it leaves the caller
    // with a defined empty vector.
    records.clear();
    // The controller keeps the file in step with other PCs' versions.
    if (INoteController* control = CNotifyBridge::Control()) control->StartPendingFile(m_path, m_records.Items());
    Refresh();
    CNotifyBridge::SetPendingList(this);
}

void CPendingDlg::AddRecord(const CTackletData& record) {
    m_records.InsertAtHead(record);
    Refresh();
    // Default reporting: a failed write is shown, a file still unreadable is not, because that was
    // already told at start.
    SaveNeededStep();
}

// A full save reports both kinds of failure or neither, as the caller chooses.
bool CPendingDlg::MarkForSaving(bool reportFailure) { return SaveNeededStep(reportFailure, reportFailure); }

bool CPendingDlg::SaveNeededStep(bool reportFailure, bool reportUnread) {
    // The flag is set before any attempt, so every early return leaves it set; only a successful
    // write clears it. With an empty path the call returns true but the flag stays set.
    m_saveNeeded = true;
    m_records.MarkAll();
    if (m_path.empty()) return true;
    // With a controller the merge and the write happen there, and this code never reads the file
    // itself.
    if (INoteController* control = CNotifyBridge::Control()) return WriteMerged(*control, reportFailure, reportUnread);
    // The same key is passed to the reread and to the write.
    const std::uint32_t key = VolumeKeyForPath(m_path);
    // A file that could not be read at start is read again first; while it
    // still cannot be read it is not replaced.
    std::vector<CTackletData> older;
    if (!RereadBlockedNoteFile(m_path, key, &older)) {
        if (reportUnread) ShowNotice(GetHwnd(), kWriteError);
        return false;
    }
    // Append puts the reread records at the tail, so MarkAll runs again to cover them, and Refresh
    // shows them.
    if (!older.empty()) {
        // Parked before every record added since start.
        for (CTackletData& record : older) m_records.Append(std::move(record));
        m_records.MarkAll();
        Refresh();
    }
    // Records that carry version vectors need the file's added section.
    const CSyncRecords sync;
    if (WriteDataFile(m_path, m_records.Items(), CNotifyBridge::SaveFormat(), key, nullptr, &sync)) {
        m_saveNeeded = false;
        return true;
    }
    // On failure m_saveNeeded stays true, so SaveNeeded() still reports the list as unwritten.
    if (reportFailure) ShowNotice(GetHwnd(), kWriteError);
    return false;
}

bool CPendingDlg::WriteMerged(INoteController& control, bool reportFailure, bool reportUnread) {
    // Taken before the write, so the notice chosen at the end depends on whether the file was
    // blocked when the save began.
    const bool unread = AreFileWritesBlocked(m_path);
    bool grew = false;
    const bool written = control.WritePendingFile(m_path, m_records, &grew);
    // Records of a file unreadable until now, or of another PC's version.
    if (grew) {
        m_records.MarkAll();
        Refresh();
    }
    if (written) {
        m_saveNeeded = false;
        return true;
    }
    // A file that was blocked uses reportUnread; any other failed write uses reportFailure. For
    // example, a full save with reportFailure false shows nothing in either case.
    if (unread ? reportUnread : reportFailure) ShowNotice(GetHwnd(), kWriteError);
    return false;
}

void CPendingDlg::RecordsMerged() {
    m_records.MarkAll();
    Refresh();
}

void CPendingDlg::OnRefreshed() {
    char count[32];
    // 32 bytes hold the decimal text of any int.
    std::snprintf(count, sizeof count, "%d", static_cast<int>(m_records.Size()));
    SetItemText(GetHwnd(), IDC_PENDING_COUNT, count);
}

bool CPendingDlg::OnCommand(WORD id, WORD code, HWND control) {
    switch (id) {
    case IDC_PENDING_DELETE: OnDelete(); return true;
    case IDC_PENDING_EXPORT: OnExport(); return true;
    case IDC_PENDING_REPASTE: OnRepaste(); return true;
    case IDC_PENDING_TOACTIVE: OnReturnToActive(); return true;
    default: return CNoteStackDlg::OnCommand(id, code, control);
    }
}

bool CPendingDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg != WM_CTLCOLORSTATIC) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    if (reinterpret_cast<HWND>(lParam) == GetItem(IDC_PENDING_COUNT)) {
        if (!m_countBrush) m_countBrush = ::CreateSolidBrush(RGB(255, 255, 180));
        result = reinterpret_cast<LRESULT>(m_countBrush);
        return true;
    }
    // Every other static gets the button-face system brush; a system brush is not owned here and
    // is not deleted.
    result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

// Copies the record out before removing it, then saves with the default reporting. Returns false
// and changes nothing when the id is gone.
bool CPendingDlg::TakeRecord(std::uint64_t id, CTackletData* record) {
    const int i = m_records.IndexOf(id);
    if (i < 0) return false;
    *record = m_records[static_cast<std::size_t>(i)];
    m_records.RemoveAt(static_cast<std::size_t>(i));
    Refresh();
    SaveNeededStep();
    return true;
}

void CPendingDlg::OnDelete() {
    const int mark = SelectionMark();
    if (mark < 0) {
        ShowNotice(GetHwnd(), "データを選択してください");
        return;
    }
    // The record is known by its identity across the question.
    const bool valid = static_cast<std::size_t>(mark) < m_records.Size();
    const std::uint64_t id = valid ? m_records.IdAt(static_cast<std::size_t>(mark)) : 0;
    if (!AskYesNo(GetHwnd(), "選択したデータを削除してよろしいですか.？") || !valid) return;
    // The record may have left the list while the question was up; in that case nothing is
    // trashed.
    const int i = m_records.IndexOf(id);
    if (i < 0) return;
    // The trash holds the record before the pending-list file lets it go.
    CNotifyBridge::TrashRecord(m_records[static_cast<std::size_t>(i)]);
    // The removed copy is not needed: the trash already holds the record.
    CTackletData removed;
    TakeRecord(id, &removed);
}

void CPendingDlg::OnExport() {
    const int row = MarkedRecord();
    if (row < 0) return;
    // The record is copied to the export stack and stays in the pending list, so nothing is saved.
    CNotifyBridge::AddToExportStack(m_records[static_cast<std::size_t>(row)]);
}

void CPendingDlg::OnRepaste() {
    const int row = MarkedRecord();
    if (row < 0) return;
    // The id is taken before the window choice, because the list can change while the chooser is
    // open; a record that left meanwhile is not repasted.
    const std::uint64_t id = m_records.IdAt(static_cast<std::size_t>(row));
    CWinInf chosen;
    if (!CNotifyBridge::ChooseWindow(GetHwnd(), CNotifyBridge::WindowListCopy(), &chosen)) return;
    CTackletData record;
    if (!TakeRecord(id, &record)) return;
    CNotifyBridge::RepasteToWindow(record, chosen);
}

void CPendingDlg::OnReturnToActive() {
    const int row = MarkedRecord();
    if (row < 0) return;
    CTackletData record;
    // The record leaves the pending list before it joins the active notes; when it is already
    // gone, nothing is added.
    if (!TakeRecord(m_records.IdAt(static_cast<std::size_t>(row)), &record)) return;
    CNotifyBridge::AddNote(record);
}
