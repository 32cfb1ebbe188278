// The main panel: the list of active notes and the commands on its rows.
#include "controller/BodyEditDlg.h"
#include "controller/ControlDlg.h"
#include "controller/MatchExplain.h"
#include "platform/NotifyBridge.h"
#include "data/TackletWindow.h"
#include "data/Texts.h"
#include "platform/MessageBox.h"
#include "res/resource.h"
#include "platform/WinText.h"

#include <cstdio>

// Does nothing until the panel window exists. The list is rebuilt to the current size and the
// count label rewritten. A subscriber receives a posted, not sent, message, and only while the
// flag is 1 and a window is set.
void CControlDlg::RefreshNoteList() {
    if (!GetHwnd()) return;
    m_list.Rebuild(static_cast<int>(m_notes.Size()));
    // snprintf truncates the count text if it is longer than 63 characters.
    char count[64];
    std::snprintf(count, sizeof count, Texts::kNoteCount, static_cast<int>(m_notes.Size()));
    SetItemText(GetHwnd(), IDC_PANEL_COUNT, count);
    if (m_searchFlag == 1 && m_searchWindow) ::PostMessageW(m_searchWindow, m_searchMessage, 0, 0);
}

// Out-of-range rows return false with *row untouched. The body text is read only in Text mode; in
// Title mode an empty string is passed. The image index is looked up by EXEPATH.
bool CControlDlg::NoteRow(int index, CNoteListView::Row* row) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_notes.Size()) return false;
    const CTackletData& note = m_notes.Items()[static_cast<std::size_t>(index)];
    const std::string text = m_listMode == ListMode::Text ? note.GetText() : std::string();
    row->texts = NoteRowTexts(note, m_listMode, text);
    row->image = m_icons.GetIconIndex(note.EXEPATH);
    return true;
}

// An out-of-range row gives an empty tip. The explanation is told whether the note currently has a
// window.
std::string CControlDlg::MatchTip(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_notes.Size()) return std::string();
    const CTackletData& note = m_notes.Items()[static_cast<std::size_t>(row)];
    return ExplainMatch(note, note.m_pWin != nullptr, m_windowList, m_leftOutWindows).Text(note);
}

// RefreshNoteList posts m_searchMessage only while the flag is 1; any other value silences the
// subscription.
void CControlDlg::SetSearchSubscription(int flag, UINT message, HWND window) {
    m_searchFlag = flag;
    m_searchMessage = message;
    m_searchWindow = window;
}

// Any index outside the list, -1 included, disables the four row buttons. For a listed note, the
// centring buttons need a shown window, while editing the body needs the note not shown. Desktop
// notes have no match condition.
void CControlDlg::SelectNoteRow(int index) {
    auto enable = [this](int id, bool on) { ::EnableWindow(GetItem(id), on ? TRUE : FALSE); };
    if (index < 0 || static_cast<std::size_t>(index) >= m_notes.Size()) {
        for (int id : {IDC_PANEL_EDITTEXT, IDC_PANEL_MATCHCOND, IDC_PANEL_CENTERWINDOW, IDC_PANEL_CENTERMONITOR})
            enable(id, false);
        return;
    }
    const CTackletData& note = m_notes[static_cast<std::size_t>(index)];
    const bool shown = note.m_pWin != nullptr;
    enable(IDC_PANEL_CENTERWINDOW, shown);
    enable(IDC_PANEL_CENTERMONITOR, shown);
    enable(IDC_PANEL_EDITTEXT, !shown);
    enable(IDC_PANEL_MATCHCOND, note.EXENAME != kDesktopName);
}

// Selecting after showing keeps the button states in step with the row.
void CControlDlg::ShowNoteRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_notes.Size()) return;
    m_list.ShowRow(index);
    SelectNoteRow(index);
}

// Returns true for every id it handles and false otherwise, so unknown ids fall through to default
// handling.
bool CControlDlg::OnCommand(WORD id, WORD code, HWND control) {
    switch (id) {
    case IDC_PANEL_DELETE: OnDeleteOne(); return true;
    case IDC_PANEL_DELETEALL: OnDeleteAll(); return true;
    case IDC_PANEL_EXPORT: OnExportRow(); return true;
    case IDC_PANEL_REPASTE: OnRepasteRow(); return true;
    case IDC_PANEL_PENDING: OnPendingRow(); return true;
    case IDC_PANEL_MATCHCOND: OnMatchConditionRow(); return true;
    case IDC_PANEL_CENTERWINDOW: OnCenterRow(false); return true;
    case IDC_PANEL_CENTERMONITOR: OnCenterRow(true); return true;
    case IDC_PANEL_EDITTEXT: OnEditBody(); return true;
    case IDC_PANEL_PROPATY: EditProperties(); return true;
    case IDC_PANEL_DEFAULTS: EditNoteDefaults(); return true;
    case IDC_PANEL_PRESET: EditPresets(); return true;
    case IDC_PANEL_MODE_TITLE:
    case IDC_PANEL_MODE_TEXT:
        // Both radio ids read the Text button's check state, so either click settles the mode the
        // same way.
        m_listMode = ::IsDlgButtonChecked(GetHwnd(), IDC_PANEL_MODE_TEXT) ? ListMode::Text : ListMode::Title;
        RefreshNoteList();
        return true;
    // These ids are swallowed: reported as handled, with no action.
    case IDC_PANEL_HIDDEN1:
    case IDC_PANEL_HIDDEN2:
        return true;
    case IDOK:
    case IDCANCEL:
        // Enter and Esc in the panel belong to the main window.
        ::SendMessageW(::GetParent(GetHwnd()), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        return true;
    default:
        return false;
    }
}

// The marked row when it denotes a note; the notice when no row is marked,
// -1 silently when the mark lies past the end.
int CControlDlg::MarkedRow(const char* noticeWhenNone) {
    int mark = m_list.SelectionMark();
    if (mark < 0) {
        ShowNotice(GetHwnd(), noticeWhenNone);
        return -1;
    }
    if (static_cast<std::size_t>(mark) >= m_notes.Size()) return -1;
    return mark;
}

// A mark past the end still asks the question, then removes nothing; id stays 0 there, and
// FindNote(0) gives null.
void CControlDlg::OnDeleteOne() {
    int mark = m_list.SelectionMark();
    if (mark < 0) {
        ShowNotice(GetHwnd(), Texts::kSelectToDelete);
        return;
    }
    // The question lets other messages run (a paste shifts the rows): keep
    // the note's identity, not its row.
    const bool inList = static_cast<std::size_t>(mark) < m_notes.Size();
    const std::uint64_t id = inList ? m_notes.IdAt(static_cast<std::size_t>(mark)) : 0;
    if (!AskYesNo(GetHwnd(), Texts::kAskDeleteSelected)) return;
    if (!inList || !FindNote(id)) return;
    RemoveNotes({id});
    SelectNoteRow(-1);
}

// Two confirmations are needed. All identities are gathered first, so the removal works by
// identity rather than by shifting rows.
void CControlDlg::OnDeleteAll() {
    if (!AskYesNo(GetHwnd(), Texts::kAskDeleteAll)) return;
    if (!AskYesNo(GetHwnd(), Texts::kAskDeleteAllAgain)) return;
    std::vector<std::uint64_t> ids;
    ids.reserve(m_notes.Size());
    for (std::size_t i = 0; i < m_notes.Size(); ++i) ids.push_back(m_notes.IdAt(i));
    RemoveNotes(ids);
    SelectNoteRow(-1);
}

// The copy is prepared for export, leaving the listed note as it is.
void CControlDlg::OnExportRow() {
    int row = MarkedRow(Texts::kSelectToExport);
    if (row < 0) return;
    CTackletData copy = m_notes[static_cast<std::size_t>(row)];
    copy.CopyWindowForExport();
    CNotifyBridge::AddToExportStack(copy);
}

// The identity is taken before the window dialog, because the rows may shift while it runs. If the
// note vanished meanwhile, nothing changes.
void CControlDlg::OnRepasteRow() {
    int row = MarkedRow(Texts::kSelectToRepaste);
    if (row < 0) return;
    const std::uint64_t id = m_notes.IdAt(static_cast<std::size_t>(row));
    CWinInf chosen;
    if (!ChooseWindow(m_windowList, &chosen)) return;
    CTackletData* note = FindNote(id);
    if (!note) return;
    RetargetToChosen(*note, chosen);
    NotesChanged();
}

// Without a pending list, the request ends silently.
void CControlDlg::OnPendingRow() {
    int row = MarkedRow(Texts::kSelectForPendingList);
    if (row < 0 || !CNotifyBridge::HasPendingList()) return;
    MoveToPendingList(static_cast<std::size_t>(row));
}

// Desktop notes get a notice instead of the dialog. Passing no note window disallows the child
// choice. Only on OK is the change announced and the selection cleared.
void CControlDlg::OnMatchConditionRow() {
    int row = MarkedRow(Texts::kSelectForCondition);
    if (row < 0) return;
    if (m_notes[static_cast<std::size_t>(row)].EXENAME == kDesktopName) {
        ShowNotice(GetHwnd(), Texts::kDesktopNoteHasNoCondition);
        return;
    }
    if (!EditMatchCondition(static_cast<std::size_t>(row), nullptr)) return;
    NotesChanged();
    SelectNoteRow(-1);
}

// No dialog runs between reading the mark and using the row, so the index is used directly.
void CControlDlg::OnCenterRow(bool onMonitor) {
    int row = MarkedRow(Texts::kSelectToCentre);
    if (row < 0) return;
    CTackletData& note = m_notes[static_cast<std::size_t>(row)];
    if (onMonitor)
        note.CenterOnTargetMonitor();
    else
        note.CenterOnTarget();
}

void CControlDlg::OnEditBody() {
    int row = MarkedRow(Texts::kSelectToEdit);
    if (row < 0) return;
    // The question and the dialog let other messages run (a paste shifts
    // the rows): from here on the note is found by its identity each time.
    const std::uint64_t id = m_notes.IdAt(static_cast<std::size_t>(row));
    // The note is detached before its body is read for the dialog.
    m_notes[static_cast<std::size_t>(row)].EndTacklet();
    const CTackletData* note = FindNote(id);
    if (!note) return;
    if (note->READONLY) {
        if (!AskYesNo(GetHwnd(), Texts::kAskEditReadOnly)) return;
        note = FindNote(id);
        if (!note) return;
    }
    CBodyEditDlg dialog(note->GetText());
    if (dialog.DoModal(GetHwnd()) != IDOK) return;
    CTackletData* edited = FindNote(id);
    if (!edited) return;
    // Detached again (a tick may have shown it meanwhile) and the body set:
    // one change, announced once it is made.
    Batch batch(*this);
    if (edited->m_bAttached == 1) edited->EndTacklet();
    edited->SetText(dialog.Text());
    NotesChanged();
}

// Always reports the message as handled. Static controls get a transparent background; the count
// label gets m_countBrush, and every other control and colour message gets m_panelBrush.
bool CControlDlg::OnPanelColor(UINT msg, HDC dc, HWND control, LRESULT& result) {
    if (msg == WM_CTLCOLORSTATIC) {
        ::SetBkMode(dc, TRANSPARENT);
        if (control == GetItem(IDC_PANEL_COUNT)) {
            result = reinterpret_cast<LRESULT>(m_countBrush);
            return true;
        }
    }
    result = reinterpret_cast<LRESULT>(m_panelBrush);
    return true;
}
