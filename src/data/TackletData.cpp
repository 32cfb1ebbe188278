/*
 * Keeps one note's record and, while the note is shown, its window. StartTacklet creates the
 * window, hands it the record's values and places it; EndTacklet reads the window's state back
 * into the record before destroying it. While attached, the window holds the live state, so
 * GetText and SetText go to the window and the copy methods collect from it first. m_bAttached and
 * m_pWin are checked before each use of the window, and arithmetic on coordinates wraps to 32
 * bits.
 */
#include "data/TackletData.h"

#include <algorithm>

#include "data/CodePage.h"
#include "data/MbString.h"
#include "data/NoteFields.h"
#include "data/RecordDefaults.h"
#include "data/TackletWindow.h"

namespace {

// A note window's text as the record keeps it: at most kMaxNoteTextBytes
// bytes in the code page, never cut inside a character.
std::string WindowBody(const std::string& text) {
    return text.substr(0, TextFitCodePageBytes(text, kMaxNoteTextBytes));
}

// Coordinates read from a file may be anything; the arithmetic on them
// wraps like the 32-bit window system's instead of overflowing.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(value); }

// The sum is taken in 64 bits: Mid(2147483647, 2147483647) gives 2147483647 instead of
// overflowing.
std::int32_t Mid(std::int32_t a, std::int32_t b) { return Wrap((static_cast<std::int64_t>(a) + b) / 2); }

}  // namespace

CTackletData::CTackletData()
    : m_logFont(CRecordDefaults::DefaultFont()), ARLINEWIDTH(CRecordDefaults::ArrowLineWidth()) {}

std::int32_t CTackletData::ClampTransparent(std::int32_t value) {
    return std::clamp(value, kMinTransparent, kMaxTransparent);
}

void CTackletData::StartTacklet(PvHandle hWnd) {
    IWindowSystem* system = TackletWindowSystem();
    // Starting twice, or on a window that no longer exists, does nothing.
    if (m_bAttached == 1 || system == nullptr || !system->IsWindow(hWnd)) return;
    m_bAttached = 1;
    hTargetWnd = hWnd;
    m_pWin = system->CreateTackletWindow(hWnd);
    if (m_pWin == nullptr) return;  // attached without a window until detached
    m_pWin->BeginStart();
    m_pWin->SetTarget(EXENAME == kDesktopName, hWnd);
    HandOverValues();
    PlaceWindow();
    m_pWin->SetTargetRect(TargetRect());
    m_pWin->SetArrow(m_arrow, ARLINEWIDTH);
    m_pWin->CompleteStart();
}

// Each setter repaints with what it has so far: the order is fixed.
void CTackletData::HandOverValues() {
    m_pWin->SetText(TEXT);
    m_pWin->SetReadOnly(READONLY);
    m_pWin->SetBkTransparent(BKTRANSPARENT);
    m_pWin->SetTransparent(TRANSPARENT_);
    m_pWin->SetMouseHideCtl(MOUSEHIDECTL);
    m_pWin->SetColor(COLOR);
    m_pWin->SetFrame(FRAME);
    m_pWin->SetPickPos(PICKPOS);
    m_pWin->SetBkColor(BKCOLOR);
    m_pWin->SetTxColor(TXCOLOR);
    m_pWin->SetGradient(GRAFLG, GRAPTN);
    m_pWin->SetEditFont(m_logFont);
    m_pWin->SetReserve(m_reserve);
}

// A note without a position yet keeps its top-left corner, takes the
// initial size and is centred over its owner within the owner's monitor
// work area; otherwise it goes where the record says.
void CTackletData::PlaceWindow() {
    // Equal left and right mark a record that was never placed.
    if (REC_LEFT != REC_RIGHT) {
        m_pWin->MoveWindow(REC_LEFT, REC_TOP, Wrap(std::int64_t{REC_RIGHT} - REC_LEFT),
                           Wrap(std::int64_t{REC_BOTTOM} - REC_TOP));
        return;
    }
    IWindowSystem* system = TackletWindowSystem();
    int width = 0;
    int height = 0;
    // The first move keeps the corner and sets the size; if the owner's rectangle cannot be had,
    // the note stays there.
    system->GetInitialNoteSize(&width, &height);
    const PvRect current = m_pWin->GetWindowRect();
    m_pWin->MoveWindow(current.left, current.top, width, height);

    PvRect owner;
    if (!system->GetWindowRect(hTargetWnd, &owner)) return;
    int left = Wrap(std::int64_t{Mid(owner.left, owner.right)} - width / 2);
    int top = Wrap(std::int64_t{Mid(owner.top, owner.bottom)} - height / 2);
    PvRect work;
    if (system->GetNearestMonitorWorkArea(owner, &work)) {
        // The right and bottom edges are pulled in before the left and top, so a note larger than
        // the work area keeps its top-left inside it. Work area 0..1920, owner centred at x 1900,
        // width 200: left 1800 becomes 1720.
        if (std::int64_t{left} + width > work.right) left = Wrap(std::int64_t{work.right} - width);
        if (left < work.left) left = work.left;
        if (std::int64_t{top} + height > work.bottom) top = Wrap(std::int64_t{work.bottom} - height);
        if (top < work.top) top = work.top;
    }
    m_pWin->MoveWindow(left, top, width, height);
}

void CTackletData::Detach() {
    TouchAccessTime();
    EndTacklet();
}

void CTackletData::DetachCollected() {
    TouchAccessTime();
    // The record's fields stay as they are instead of being read back from the window.
    EndTacklet(false);
}

void CTackletData::EndTacklet() { EndTacklet(true); }

void CTackletData::EndTacklet(bool collect) {
    // The flag is cleared even without a window, so a start that got no window is ended too.
    if (m_bAttached != 1) return;
    m_bAttached = 0;
    if (m_pWin == nullptr) return;
    // Collect before Destroy: the state is read from the live window.
    if (collect) CollectWindowState();
    m_pWin->Destroy();
    m_pWin = nullptr;
    m_bModified = 1;
    if (IWindowSystem* system = TackletWindowSystem()) system->NotifyUpdateWindow();
}

void CTackletData::CollectWindowState() {
    TEXT = WindowBody(m_pWin->GetText());
    SetNoteRect(m_pWin->GetRectWin());
    SetTargetRect(m_pWin->GetTargetRect());
    READONLY = m_pWin->IsReadOnly();
    BKTRANSPARENT = m_pWin->GetBkTransparent();
    TRANSPARENT_ = m_pWin->GetTransparent();
    MOUSEHIDECTL = m_pWin->GetMouseHideCtl();
    COLOR = m_pWin->GetColor();
    FRAME = m_pWin->HasFrame();
    PICKPOS = m_pWin->GetPickPos();
    BKCOLOR = m_pWin->GetBkColor();
    TXCOLOR = m_pWin->GetTxColor();
    GRAFLG = m_pWin->GetGraFlg();
    GRAPTN = m_pWin->GetGraPtn();
    m_logFont = m_pWin->GetEditFont();
    m_reserve = m_pWin->GetReserve();
    m_arrow = m_pWin->GetArrow();
    ARLINEWIDTH = m_pWin->GetArrowLineWidth();
}

void CTackletData::CopyWindow() {
    // Reads the window's state into the record but leaves the note shown.
    if (m_bAttached == 1 && m_pWin != nullptr) CollectWindowState();
}

void CTackletData::DetachCopy() {
    // Forgets the window without destroying it, so this record no longer acts on it.
    m_pWin = nullptr;
    m_bAttached = 0;
}

void CTackletData::CopyWindowForDuplicate() {
    NOTEID.clear();  // a duplicate is a note of its own
    NOTEVV.clear();
    m_derivedId = false;
    if (m_bAttached != 1 || m_pWin == nullptr) return;
    CollectWindowState();
    // Moves the copy 5 pixels down and right of its source: left 100 becomes 105.
    REC_LEFT = Wrap(std::int64_t{REC_LEFT} + 5);
    REC_TOP = Wrap(std::int64_t{REC_TOP} + 5);
    REC_RIGHT = Wrap(std::int64_t{REC_RIGHT} + 5);
    REC_BOTTOM = Wrap(std::int64_t{REC_BOTTOM} + 5);
    DetachCopy();
}

void CTackletData::CopyWindowForExport() {
    if (m_bAttached != 1 || m_pWin == nullptr) return;
    CollectWindowState();
    DetachCopy();
}

std::string CTackletData::GetText() const {
    // While shown, the window's text is the live one; it is cut to the record's byte limit here
    // just as at collection.
    if (m_bAttached == 1 && m_pWin != nullptr) return WindowBody(m_pWin->GetText());
    return TEXT;
}

void CTackletData::SetText(const std::string& text) {
    if (m_bAttached == 1 && m_pWin != nullptr) {
        // TEXT itself is left alone; it takes the window's text when the state is collected.
        m_pWin->SetText(text);
    } else {
        TEXT = text;
    }
}

void CTackletData::CenterOn(const PvRect& area) {
    // Keeps the note's size and centres it: an area of 0..1000 with width 200 gives left 400.
    const PvRect note = m_pWin->GetWindowRect();
    const int width = Wrap(std::int64_t{note.right} - note.left);
    const int height = Wrap(std::int64_t{note.bottom} - note.top);
    m_pWin->MoveWindow(Wrap(std::int64_t{Mid(area.left, area.right)} - width / 2),
                       Wrap(std::int64_t{Mid(area.top, area.bottom)} - height / 2), width, height);
}

void CTackletData::CenterOnTarget() {
    IWindowSystem* system = TackletWindowSystem();
    // Does nothing unless the note is shown and its target window still exists.
    if (m_bAttached != 1 || m_pWin == nullptr || system == nullptr || !system->IsWindow(hTargetWnd)) return;
    PvRect target;
    if (system->GetWindowRect(hTargetWnd, &target)) CenterOn(target);
}

void CTackletData::CenterOnTargetMonitor() {
    IWindowSystem* system = TackletWindowSystem();
    if (m_bAttached != 1 || m_pWin == nullptr || system == nullptr || !system->IsWindow(hTargetWnd)) return;
    PvRect target;
    PvRect work;
    // Centres on the work area of the monitor nearest the target, not on the target itself.
    if (system->GetWindowRect(hTargetWnd, &target) && system->GetNearestMonitorWorkArea(target, &work)) {
        CenterOn(work);
    }
}

void CTackletData::TakeVersion(const CTackletData& other) {
    // Taken before the copy overwrites the record's fields.
    const PvRect target = TargetRect();
    const bool shown = m_bAttached == 1 && m_pWin != nullptr;
    VisitNoteFields([&](const NoteField&, auto get) { get(*this) = get(other); });
    m_storedFormat = other.m_storedFormat;
    m_storedDigits = other.m_storedDigits;
    m_foreignKey = other.m_foreignKey;
    m_foreignKeyCheck = other.m_foreignKeyCheck;
    m_foreignExactKeys = other.m_foreignExactKeys;
    m_keptBytes = other.m_keptBytes;
    m_derivedId = other.m_derivedId;
    m_bModified = 1;
    if (!shown) return;
    // Where the other PC had it relative to its target, here relative to
    // the target it is shown on.
    if (other.TGT_LEFT != other.TGT_RIGHT) {
        // A target left of 300 against theirs of 100 gives dx 200, moving REC_LEFT 150 to 350.
        const std::int64_t dx = std::int64_t{target.left} - other.TGT_LEFT;
        const std::int64_t dy = std::int64_t{target.top} - other.TGT_TOP;
        REC_LEFT = Wrap(REC_LEFT + dx);
        REC_RIGHT = Wrap(REC_RIGHT + dx);
        REC_TOP = Wrap(REC_TOP + dy);
        REC_BOTTOM = Wrap(REC_BOTTOM + dy);
    }
    // The record keeps the target it is shown on here, not the other PC's.
    SetTargetRect(target);
    HandOverValues();
    PlaceWindow();
    m_pWin->SetTargetRect(TargetRect());
    m_pWin->SetArrow(m_arrow, ARLINEWIDTH);
}
