/*
 * Reads the panel's checkboxes, edits and day spin into m_values, and stops at any notice that
 * SearchNotice returns. Otherwise it copies the conditions into m_inForce with the executable
 * upper-cased, and runs them over the source's notes into m_results. Prev and Next step through
 * m_results and show the current row through the source. After the first run the panel subscribes
 * to list rebuilds, and each rebuild searches again with m_inForce rather than with the controls.
 * The result label's background shows whether there is a current result.
 */
#include "collections/SerchDlg.h"

#include "collections/NoteStackDlg.h"
#include "data/MbString.h"
#include "data/NoteDate.h"
#include "platform/MessageBox.h"
#include "platform/WindowText.h"
#include "res/resource.h"
#include "platform/WinText.h"

#include <commctrl.h>

namespace {
// The spin's range and its starting value; Open puts the days back to kDefaultDays.
constexpr int kMinDays = 5;
constexpr int kMaxDays = 1000;
constexpr int kDefaultDays = 90;

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
}  // namespace

CSerchDlg::CSerchDlg() : CDialog(IDD_SEARCH) {}

CSerchDlg::~CSerchDlg() {
    if (m_noResultBrush) ::DeleteObject(m_noResultBrush);
    if (m_resultBrush) ::DeleteObject(m_resultBrush);
}

bool CSerchDlg::CreateHidden(HWND owner) {
    if (!Create(owner)) return false;
    ::ShowWindow(GetHwnd(), SW_HIDE);
    return true;
}

// Both label brushes are made once here and freed in the destructor.
BOOL CSerchDlg::OnInitDialog() {
    m_noResultBrush = ::CreateSolidBrush(RGB(255, 255, 180));
    m_resultBrush = ::CreateSolidBrush(RGB(0, 255, 0));
    ::SendDlgItemMessageW(GetHwnd(), IDC_SEARCH_DAYS_SPIN, UDM_SETRANGE32, kMinDays, kMaxDays);
    ::SendDlgItemMessageW(GetHwnd(), IDC_SEARCH_DAYS_SPIN, UDM_SETPOS32, 0, kDefaultDays);
    UpdateLabel();
    return TRUE;
}

// Results and days are reset, while the other conditions keep the values last read, because
// UpdateLabel writes m_values back into the controls.
void CSerchDlg::Open() {
    m_results.Reset();
    m_values.days = kDefaultDays;
    ::SendDlgItemMessageW(GetHwnd(), IDC_SEARCH_DAYS_SPIN, UDM_SETRANGE32, kMinDays, kMaxDays);
    ::SendDlgItemMessageW(GetHwnd(), IDC_SEARCH_DAYS_SPIN, UDM_SETPOS32, 0, kDefaultDays);
    UpdateLabel();
}

void CSerchDlg::ReadControls() {
    HWND d = GetHwnd();
    m_values.textOn = Checked(d, IDC_SEARCH_TEXT_ON);
    m_values.titleOn = Checked(d, IDC_SEARCH_TITLE_ON);
    m_values.exeOn = Checked(d, IDC_SEARCH_EXE_ON);
    m_values.daysOn = Checked(d, IDC_SEARCH_DAYS_ON);
    m_values.shownOn = Checked(d, IDC_SEARCH_SHOWN_ON);
    m_values.textCaseSensitive = Checked(d, IDC_SEARCH_TEXT_CASE);
    m_values.titleCaseSensitive = Checked(d, IDC_SEARCH_TITLE_CASE);
    m_values.text = WindowText(GetItem(IDC_SEARCH_TEXT));
    m_values.title = WindowText(GetItem(IDC_SEARCH_TITLE));
    m_values.exe = WindowText(GetItem(IDC_SEARCH_EXE));
    BOOL ok = FALSE;
    const LRESULT pos = ::SendDlgItemMessageW(d, IDC_SEARCH_DAYS_SPIN, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&ok));
    m_values.days = static_cast<int>(pos);
}

void CSerchDlg::WriteControls() {
    HWND d = GetHwnd();
    Check(d, IDC_SEARCH_TEXT_ON, m_values.textOn);
    Check(d, IDC_SEARCH_TITLE_ON, m_values.titleOn);
    Check(d, IDC_SEARCH_EXE_ON, m_values.exeOn);
    Check(d, IDC_SEARCH_DAYS_ON, m_values.daysOn);
    Check(d, IDC_SEARCH_SHOWN_ON, m_values.shownOn);
    Check(d, IDC_SEARCH_TEXT_CASE, m_values.textCaseSensitive);
    Check(d, IDC_SEARCH_TITLE_CASE, m_values.titleCaseSensitive);
    SetItemText(d, IDC_SEARCH_TEXT, m_values.text);
    SetItemText(d, IDC_SEARCH_TITLE, m_values.title);
    SetItemText(d, IDC_SEARCH_EXE, m_values.exe);
    ::SendDlgItemMessageW(d, IDC_SEARCH_DAYS_SPIN, UDM_SETPOS32, 0, m_values.days);
}

void CSerchDlg::Execute() {
    ReadControls();
    // A notice returns before m_inForce or m_results change, so the previous search and its
    // current result stay as they were.
    if (const char* notice = SearchNotice(m_values)) {
        ShowNotice(GetHwnd(), notice);
        return;
    }
    m_inForce = m_values;
    m_inForce.exe = MbToUpper(m_values.exe);
    Search();
    UpdateLabel();
    ShowCurrent();
    if (m_source) m_source->SetSearchSubscription(1, WM_SEARCH_REFRESH, GetHwnd());
}

void CSerchDlg::Search() {
    // Without a source the results stay unchanged.
    if (m_source) m_results.Set(RunSearch(m_inForce, m_source->NotesForSearch(), NowTime()));
}

void CSerchDlg::UpdateLabel() {
    // The controls are re-set from m_values on every label update, including after Prev and Next,
    // so edits made since the last read are replaced.
    WriteControls();
    SetItemText(GetHwnd(), IDC_SEARCH_RESULT, m_results.Label());
    ::InvalidateRect(GetItem(IDC_SEARCH_RESULT), nullptr, TRUE);
}

void CSerchDlg::ShowCurrent() {
    const int position = m_results.CurrentPosition();
    // Nothing is shown while there is no result.
    if (position >= 0 && m_source) m_source->ShowNoteRow(position);
}

void CSerchDlg::Close() {
    ::ShowWindow(GetHwnd(), SW_HIDE);
    if (m_onClosed) m_onClosed();
}

bool CSerchDlg::OnCommand(WORD id, WORD, HWND) {
    switch (id) {
    case IDC_SEARCH_RUN: Execute(); return true;
    case IDC_SEARCH_PREV:
    case IDC_SEARCH_NEXT:
        // Previous and Next return false with no result or only one, and then nothing is redrawn.
        if (!(id == IDC_SEARCH_PREV ? m_results.Previous() : m_results.Next())) return true;
        UpdateLabel();
        ShowCurrent();
        return true;
    case IDOK:
    // OK and Cancel both only hide the panel.
    case IDCANCEL: Close(); return true;
    default: return false;
    }
}

bool CSerchDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_SEARCH_REFRESH:
        // The main panel's list was rebuilt: search again while there is a
        // result and show the first one.
        if (m_results.Current() == -1) return true;
        Search();
        UpdateLabel();
        ShowCurrent();
        return true;
    case WM_NCLBUTTONDOWN: {
        if (wParam != HTCAPTION) return false;
        // A drag on the caption moves the main window; the panel follows it.
        HWND owner = ::GetWindow(GetHwnd(), GW_OWNER);
        if (!owner) return false;
        ::PostMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        result = 0;
        return true;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != GetItem(IDC_SEARCH_RESULT)) return false;
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // The yellow brush is used while there is no result, the green one while there is one.
        result = reinterpret_cast<LRESULT>(m_results.Current() == -1 ? m_noResultBrush : m_resultBrush);
        return true;
    default:
        return false;
    }
}
