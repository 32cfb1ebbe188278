/*
 * Each static access point forwards to the registered controller or collection, and does nothing
 * or returns a neutral value (0, false, an empty vector, default settings, true for saving) while
 * none is registered. Settings and size limits fall back to function-local statics built by
 * default construction. The export stack's panel can be made on first demand by a one-shot maker.
 */
#include "platform/NotifyBridge.h"

namespace {
// The controller's size limits, else a default-constructed record that lives as long as the
// program, so the returned reference stays valid.
const CPropatyData& Limits() {
    static const CPropatyData fixed;
    if (INoteController* control = CNotifyBridge::Control()) return control->SizeLimits();
    return fixed;
}
}  // namespace

void CNotifyBridge::notifyUpdateWindow() {
    if (s_control) s_control->notifyUpdateWindow();
}
void CNotifyBridge::notifyDeleteWindow(HWND caller) {
    if (s_control) s_control->notifyDeleteWindow(caller);
}
std::uint64_t CNotifyBridge::NoteIdentity(HWND caller) { return s_control ? s_control->NoteIdentity(caller) : 0; }
void CNotifyBridge::DeleteNote(std::uint64_t note) {
    if (s_control) s_control->DeleteNote(note);
}
void CNotifyBridge::notifyCopyWindow(HWND caller) {
    if (s_control) s_control->notifyCopyWindow(caller);
}
void CNotifyBridge::notifySplit(HWND caller, const std::string& first, const std::string& second) {
    if (s_control) s_control->notifySplit(caller, first, second);
}
int CNotifyBridge::notifyComposition(HWND caller) { return s_control ? s_control->notifyComposition(caller) : 0; }
void CNotifyBridge::notifyMoveDesktop(HWND caller) {
    if (s_control) s_control->notifyMoveDesktop(caller);
}
void CNotifyBridge::notifyMove(HWND caller) {
    if (s_control) s_control->notifyMove(caller);
}
void CNotifyBridge::notifyMatchCondition(HWND caller) {
    if (s_control) s_control->notifyMatchCondition(caller);
}
void CNotifyBridge::notifyCopyToExportStack(HWND caller) {
    if (s_control) s_control->notifyCopyToExportStack(caller);
}
void CNotifyBridge::notifyMovePendingList(HWND caller) {
    if (s_control) s_control->notifyMovePendingList(caller);
}

void CNotifyBridge::AddNote(const CTackletData& record) {
    if (s_control) s_control->AddNote(record);
}
void CNotifyBridge::AddNotes(const std::vector<CTackletData>& records) {
    if (s_control) s_control->AddNotes(records);
}
void CNotifyBridge::RepasteToWindow(const CTackletData& record, const CWinInf& chosen) {
    if (s_control) s_control->RepasteToWindow(record, chosen);
}

bool CNotifyBridge::RepasteToSelectedWindow(const CTackletData& record, HWND owner) {
    // Short-circuits: without a controller no dialog is shown and the result is false.
    return s_control && s_control->RepasteToSelectedWindow(record, owner);
}

bool CNotifyBridge::ChooseWindow(HWND owner, const std::vector<CWinInf>& windows, CWinInf* chosen) {
    return s_control && s_control->ChooseWindow(windows, chosen, owner);
}

std::vector<CWinInf> CNotifyBridge::WindowListCopy() {
    // Returned by value, so the caller holds a copy of the controller's list rather than a
    // reference to it.
    return s_control ? s_control->WindowList() : std::vector<CWinInf>();
}

std::vector<CTackletData> CNotifyBridge::CollectAllWindowStates() {
    return s_control ? s_control->CollectAllWindowStates() : std::vector<CTackletData>();
}

const CSettingsData& CNotifyBridge::Settings() {
    static const CSettingsData defaults;
    return s_control ? s_control->Settings() : defaults;
}

int CNotifyBridge::MinNoteWidth() { return Limits().m_minWidth; }
int CNotifyBridge::MinNoteHeight() { return Limits().m_minHeight; }

INoteCollection* CNotifyBridge::ExportStack() {
    // The maker is moved out and cleared before it runs, so it runs at most once, even if it
    // registers no stack or calls back into ExportStack while running.
    if (!s_export && s_makeExportStack) {
        const std::function<void()> make = std::move(s_makeExportStack);
        s_makeExportStack = nullptr;
        make();
    }
    // Null when no stack is registered and no maker is left.
    return s_export;
}

void CNotifyBridge::AddToExportStack(const CTackletData& record) {
    if (INoteCollection* stack = ExportStack()) stack->AddRecord(record);
}
void CNotifyBridge::TrashRecord(const CTackletData& record) {
    // Wrapped in a one-element list for the controller's batch call.
    if (s_control) s_control->TrashRecords({record});
}
void CNotifyBridge::AddToPendingList(const CTackletData& record) {
    if (s_pending) s_pending->AddRecord(record);
}
bool CNotifyBridge::MarkPendingForSaving(bool reportFailure) {
    // True without a pending list, so a full save does not fail for its absence.
    return s_pending ? s_pending->MarkForSaving(reportFailure) : true;
}
