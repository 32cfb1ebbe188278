/*
 * Shows the controller's trash in a list whose rows come from the source through Columns, RowCount
 * and RowCells. Start installs a watcher, so every change to the trash refreshes the list and the
 * count. Restore and purge send the marked item's id to the source, which changes the trash; the
 * watcher then redraws the list.
 */
#include "collections/TrashDlg.h"

#include "collections/TrashRows.h"
#include "platform/MessageBox.h"
#include "platform/WinText.h"
#include "res/resource.h"

namespace {

// RowCells supplies three texts, so the narrow fourth column stays empty.
constexpr ListRows::ListColumn kTrashColumns[] = {{"本文", 260}, {"条件", 220}, {"削除日時", 120}, {"  ", 10}};

}  // namespace

CTrashDlg::CTrashDlg() : CNoteStackDlg(IDD_TRASH, IDC_TRASH_LIST) {}

CTrashDlg::~CTrashDlg() {
    if (m_source) m_source->SetTrashWatcher(nullptr);
}

void CTrashDlg::Start(ITrashSource* source) {
    // The watcher captures this, so the previous source's watcher is cleared before another source
    // is taken; the destructor does the same.
    if (m_source) m_source->SetTrashWatcher(nullptr);
    m_source = source;
    if (m_source) m_source->SetTrashWatcher([this] { Refresh(); });
    Refresh();
    // The days text is set only once the window exists.
    if (GetHwnd() && m_source)
        ::SetDlgItemTextW(GetHwnd(), IDC_TRASH_DAYS, WideOf(TrashDaysText(m_source->TrashDays())).c_str());
}

std::span<const ListRows::ListColumn> CTrashDlg::Columns() const { return kTrashColumns; }

std::size_t CTrashDlg::RowCount() const { return m_source ? m_source->Trash().Size() : 0; }

// RowCount is zero without a source, so a row asked for here implies m_source is set and row is in
// range.
std::vector<std::string> CTrashDlg::RowCells(std::size_t row) const {
    const std::array<std::string, 3> texts = TrashRowTexts(m_source->Trash().Items()[row]);
    return {texts.begin(), texts.end()};
}

void CTrashDlg::OnRefreshed() {
    ::SetDlgItemTextW(GetHwnd(), IDC_TRASH_COUNT, WideOf(std::to_string(RowCount())).c_str());
}

bool CTrashDlg::OnCommand(WORD id, WORD code, HWND control) {
    switch (id) {
    case IDC_TRASH_RESTORE: OnRestore(); return true;
    case IDC_TRASH_PURGE: OnPurge(); return true;
    default: return CNoteStackDlg::OnCommand(id, code, control);
    }
}

bool CTrashDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
    // Returns false, so the base class still handles the message.
    if (msg == WM_SHOWWINDOW && wParam && m_source) m_source->DropExpiredTrash();
    return false;
}

void CTrashDlg::OnRestore() {
    const int row = MarkedRecord();
    if (row < 0 || !m_source) return;
    // The result is not checked: a restored item leaves the trash and the watcher refreshes the
    // list.
    m_source->RestoreFromTrash(m_source->Trash().Items()[static_cast<std::size_t>(row)].id);
}

void CTrashDlg::OnPurge() {
    const int row = MarkedRecord();
    if (row < 0 || !m_source) return;
    // The item is known by its identity across the question.
    const std::uint64_t id = m_source->Trash().Items()[static_cast<std::size_t>(row)].id;
    if (!AskYesNo(GetHwnd(), "選択したデータを完全に削除しますか？")) return;
    m_source->PurgeFromTrash(id);
}
