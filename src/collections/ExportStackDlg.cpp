/*
 * A panel that holds a cache of note records and writes them to a chosen .qnb file. Records come
 * in one at a time through AddRecord, or all at once from every note window through the notify
 * bridge. The two "after" check boxes start ticked, and they decide whether a successful save
 * empties the cache and hides the panel. OnInitDialog registers the panel with the bridge, and the
 * destructor unregisters it.
 */
#include "collections/ExportStackDlg.h"

#include "data/NoteFile.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

CExportStackDlg::CExportStackDlg()
    : CNoteStackDlg(IDD_EXPORTSTACK, IDC_EXPORT_LIST),
      m_choosePath(SaveFileChooser("Pinvane(*.qnb)|*.qnb|全てのファイル(*.*)|*.*||", "qnb")) {}

CExportStackDlg::~CExportStackDlg() {
    CNotifyBridge::Unregister(this);
}

BOOL CExportStackDlg::OnInitDialog() {
    CNoteStackDlg::OnInitDialog();
    ::CheckDlgButton(GetHwnd(), IDC_EXPORT_CLEARAFTER, BST_CHECKED);
    ::CheckDlgButton(GetHwnd(), IDC_EXPORT_HIDEAFTER, BST_CHECKED);
    CNotifyBridge::SetExportStack(this);
    return TRUE;
}

void CExportStackDlg::AddRecord(const CTackletData& record) {
    m_records.Append(record);
    Refresh();
}

bool CExportStackDlg::OnCommand(WORD id, WORD code, HWND control) {
    switch (id) {
    case IDC_EXPORT_DELETE: {
        // A negative row means nothing is marked: the command is taken and nothing is removed.
        const int row = MarkedRecord();
        if (row < 0) return true;
        m_records.RemoveAt(static_cast<std::size_t>(row));
        Refresh();
        return true;
    }
    case IDC_EXPORT_CLEAR:
        m_records.Clear();
        Refresh();
        return true;
    case IDC_EXPORT_GETALL: OnGetAll(); return true;
    case IDC_EXPORT_SAVE: OnSave(); return true;
    default: return CNoteStackDlg::OnCommand(id, code, control);
    }
}

void CExportStackDlg::OnGetAll() {
    const std::vector<CTackletData> notes = CNotifyBridge::CollectAllWindowStates();
    // When nothing is collected, the list is not redrawn.
    if (notes.empty()) return;
    for (const CTackletData& note : notes) m_records.Append(note);
    Refresh();
}

void CExportStackDlg::OnSave() {
    // An empty cache shows a notice and opens no file dialog. A cancelled dialog returns without a
    // word.
    if (m_records.Empty()) {
        ShowNotice(GetHwnd(), "エクスポートキャッシュにデータがありません.");
        return;
    }
    std::string path;
    if (!m_choosePath(GetHwnd(), &path)) return;
    // What the cache holds after the dialog is what is written and cleared.
    if (!WriteExportFile(path, m_records.Items())) {
        // A failed write leaves the cache and the panel as they were.
        ShowNotice(GetHwnd(), "エクスポートファイルを書き込めませんでした.");
        return;
    }
    const bool clear = ::IsDlgButtonChecked(GetHwnd(), IDC_EXPORT_CLEARAFTER) == BST_CHECKED;
    const bool hide = ::IsDlgButtonChecked(GetHwnd(), IDC_EXPORT_HIDEAFTER) == BST_CHECKED;
    if (clear) {
        m_records.Clear();
        Refresh();
    }
    if (hide) HidePanel();
}
