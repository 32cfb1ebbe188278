// New notes: pasted on a window, on the desktop or for the extension
// utility, added from the collections, and re-targeted to a chosen window.
#include "controller/ControlDlg.h"

#include "data/RecordList.h"
#include "controller/ExtensionRequest.h"
#include "data/MbString.h"
#include "data/NoteFields.h"
#include "data/Trace.h"
#include "data/ValueBounds.h"
#include "platform/Dpi.h"
#include "platform/WinConvert.h"
#include "platform/WindowText.h"
#include "res/resource.h"
#include "winsel/WindowSelDlg.h"

// Builds the rectangle a new note first takes, centred on the given point. The width and height
// come from INIWIDTH and INIHEIGHT, scaled with the DPI of the monitor under that point rather
// than the panel's monitor.
PvRect CControlDlg::InitialRectAt(POINT centre) const {
    // The initial size is set at 96 DPI: scaled to the monitor under the point.
    const UINT dpi = DpiAtPoint(centre);
    return RectCentredOn(centre.x, centre.y, ScaleForDpi(m_settings.INIWIDTH, dpi),
                         ScaleForDpi(m_settings.INIHEIGHT, dpi));
}

// Starts from a default-constructed record and copies only the kNewNote group of fields from the
// m_default template. Every other field keeps its constructed value until the caller fills it.
CTackletData CControlDlg::NewRecord() const {
    CTackletData record;
    CopyNoteFields(record, m_default, NoteField::kNewNote);
    return record;
}

// Every single insertion ends with NotesChanged, which refreshes the list and saves on change.
// While a batch is open, NotesChanged returns early and the batch owes the work instead.
void CControlDlg::InsertAtHead(CTackletData record) {
    m_notes.InsertAtHead(std::move(record));
    NotesChanged();
}

void CControlDlg::PasteToWindow(HWND hWnd) {
    // A window that cannot carry a note is ignored silently, with no notice shown.
    if (!IsPasteTarget(hWnd)) return;
    // The process cache is offered only while m_useProcessCache is set; otherwise a null pointer
    // is passed.
    CProcessNames names = ProcessNamesOfWindow(hWnd, m_useProcessCache ? &m_processCache : nullptr);
    CTackletData record = NewRecord();
    record.TITLE = WindowText(hWnd);
    // EXENAME is stored in upper case. ApplyPreset compares it with a preset's EXENAME using ==,
    // so preset names must be kept in the same form.
    record.EXENAME = MbToUpper(names.baseName);
    record.EXEPATH = names.path;
    // Must follow the EXENAME assignment, because ApplyPreset finds its preset by that field.
    ApplyPreset(record, hWnd);

    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    POINT cursor{};
    // The note is placed at the cursor, and the target's rectangle recorded, only when the cursor
    // lies inside the target. A failed GetWindowRect leaves the rectangle empty, so PtInRect fails
    // too and the note keeps its template geometry.
    if (::GetCursorPos(&cursor) && ::PtInRect(&rect, cursor)) {
        record.SetNoteRect(InitialRectAt(cursor));
        record.SetTargetRect(ToPvRect(rect));
    }
    InsertAtHead(std::move(record));
}

// A desktop note has no window to query: all three identity fields hold kDesktopName, and no
// preset is looked up.
void CControlDlg::PasteToDesktop() {
    CTackletData record = NewRecord();
    record.TITLE = kDesktopName;
    record.EXENAME = kDesktopName;
    record.EXEPATH = kDesktopName;
    InsertAtHead(std::move(record));
}

// The identity fields come from the window-list entry rather than the live window, and no cursor
// placement is made.
void CControlDlg::PasteToSelectedWindow(const CWinInf& entry) {
    CTackletData record = NewRecord();
    record.TITLE = entry.title;
    record.EXENAME = entry.exeName;
    record.EXEPATH = entry.exePath;
    ApplyPreset(record, ToHwnd(entry.hWnd));
    InsertAtHead(std::move(record));
}

void CControlDlg::PasteFromExtension(const CExtensionRequest& request) {
    HWND target = ToHwnd(request.target);
    // The handle is narrowed to unsigned only to fit the %08x of the traces below.
    const unsigned traced = static_cast<unsigned>(request.target);
    // Any program can send the request: a flood is cut off, and a request
    // naming something that may not carry a note (no window, a hidden or
    // disabled one, one of ours) would only make a note that never shows.
    if (!m_extensionPastes.Admit(::GetTickCount64())) {
        Trace("CControlDlg::PasteFromExtension() dropped: too many requests (0x%08x)\n", traced);
        return;
    }
    // The desktop window is accepted without asking IsPasteTarget.
    const bool desktop = target == ::GetDesktopWindow();
    if (!desktop && !IsPasteTarget(target)) {
        Trace("CControlDlg::PasteFromExtension() refused: 0x%08x cannot carry a note\n", traced);
        return;
    }
    CTackletData record = NewRecord();
    if (desktop) {
        record.TITLE = kDesktopName;
        record.EXENAME = kDesktopName;
        record.EXEPATH = kDesktopName;
    } else {
        CProcessNames names = ProcessNamesOfWindow(target, m_useProcessCache ? &m_processCache : nullptr);
        record.TITLE = WindowText(target);
        record.EXENAME = MbToUpper(names.baseName);
        record.EXEPATH = names.path;
    }
    // The requested appearance overrides whatever the template gave.
    record.COLOR = request.COLOR;
    record.PICKPOS = request.PICKPOS;
    record.BKCOLOR = request.BKCOLOR;
    record.TXCOLOR = request.TXCOLOR;
    record.m_logFont = request.font;
    record.GRAFLG = request.GRAFLG;
    record.GRAPTN = request.GRAPTN;
    // The note is centred on the requested point, sized for the DPI of the monitor under it.
    record.SetNoteRect(InitialRectAt(POINT{request.x, request.y}));
    RECT rect{};
    // The target rectangle is kept only if GetWindowRect succeeds; otherwise the record keeps the
    // template's.
    if (::GetWindowRect(target, &rect)) record.SetTargetRect(ToPvRect(rect));
    if (!desktop) ApplyPreset(record, target);
    // The request comes from another program: its numbers are bounded.
    BoundRecord(record);
    InsertAtHead(std::move(record));
}

// A record from a collection carries no live note window: the active note
// made from it gets a window of its own when it attaches.
void CControlDlg::AddNote(const CTackletData& record) { InsertAtHead(WithoutWindow(record)); }

// An empty vector returns before NotesChanged, so there is neither a refresh nor a save. Each
// record goes to the head in turn, so {A, B, C} ends up listed C, B, A, followed by a single
// NotesChanged.
void CControlDlg::AddNotes(const std::vector<CTackletData>& records) {
    if (records.empty()) return;
    for (const CTackletData& record : records) m_notes.InsertAtHead(WithoutWindow(record));
    NotesChanged();
}

// The record arrives by value, so the collection's copy is left untouched by the retargeting.
void CControlDlg::RepasteToWindow(CTackletData record, const CWinInf& chosen) {
    record = WithoutWindow(std::move(record));
    RetargetToChosen(record, chosen);
    AddNote(record);
}

// A failed GetWindowRect leaves a zero rectangle, which Retarget receives as is. The preset is
// looked up against the chosen window.
void CControlDlg::RetargetToChosen(CTackletData& note, const CWinInf& chosen) {
    HWND target = ToHwnd(chosen.hWnd);
    RECT rect{};
    ::GetWindowRect(target, &rect);
    Retarget(note, rect, chosen.title, chosen.exeName, chosen.exePath);
    ApplyPreset(note, target);
    // Cleared last, so the arrow flag is 0 whatever Retarget or the preset left in it.
    note.m_arrow.ARWFLAG = 0;
}

// Returns false on anything but IDOK, leaving *chosen untouched. Without an owner, the panel owns
// the dialog.
bool CControlDlg::ChooseWindow(const std::vector<CWinInf>& windows, CWinInf* chosen, HWND owner) {
    CWindowSelDlg dialog;
    dialog.SetWindowList(windows);
    if (dialog.DoModal(owner ? owner : GetHwnd()) != IDOK) return false;
    *chosen = dialog.GetSelectedWindow();
    return true;
}

bool CControlDlg::RepasteToSelectedWindow(const CTackletData& record, HWND owner) {
    CWinInf chosen;
    if (!ChooseWindow(m_windowList, &chosen, owner)) return false;
    RepasteToWindow(record, chosen);
    return true;
}

// Takes the first preset whose EXENAME equals the record's. It applies only when the window has a
// child matching the preset's class and control id, and that child's text becomes EXTEXT. With no
// preset or no such child, the record is left unchanged.
void CControlDlg::ApplyPreset(CTackletData& record, HWND hWnd) {
    const CPreSetCondData* preset = nullptr;
    for (const CPreSetCondData& p : m_presets) {
        if (p.EXENAME == record.EXENAME) {
            preset = &p;
            break;
        }
    }
    if (!preset) return;
    CWinInf window;
    window.hWnd = ToHandle(hWnd);
    window.EnumerateChildren();
    CChildWinInf child;
    if (!window.FindChild(preset->EXCLASS, preset->EXCTLID, &child)) return;
    record.TITLEFLAG = preset->TITLEFLAG;
    record.PRECESSEFLAG = preset->PROCESSFLAG;
    record.EXTENTFLAG = preset->EXTENTFLAG;
    record.EXTEXT = child.text;
    record.EXCLASS = preset->EXCLASS;
    record.EXCTLID = preset->EXCTLID;
}

void CControlDlg::Retarget(CTackletData& note, const RECT& target, const std::string& title,
                           const std::string& exeName, const std::string& exePath) {
    // An attached note's window is ended before its target changes.
    if (note.m_bAttached == 1) note.EndTacklet();
    RetargetRecord(note, ToPvRect(target), title, exeName, exePath, m_default);
}
