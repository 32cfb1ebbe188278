// Sharing the data file and the pending-list file with other PCs through a
// synced folder: the folder watch, the merge of the files another PC wrote,
// the conflict copies sync services leave beside them, and the one path by
// which a merge deletes notes.
// The merging itself is CNoteSaver's (windowless).
#include "controller/ControlDlg.h"

#include "data/ConflictCopy.h"
#include "data/IniFile.h"
#include "data/Trace.h"
#include "platform/PcIdentity.h"
#include "platform/WinText.h"
#include "res/resource.h"

namespace {

// How long the folder stays quiet before the watch reports a change.
constexpr DWORD kFolderQuietMs = 300;

// The folder of `path` ("" for the current folder), cut on the wide text
// so that no double-byte character is split.
std::wstring FolderOf(const std::string& path) {
    const std::wstring wide = WideOf(path);
    const std::size_t slash = wide.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : wide.substr(0, slash);
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
    return folder.empty() ? name : folder + L"\\" + name;
}

// Conflict copies of `dataPath` lying beside it, by full path, and whether
// each counts only when its notes share identities with ours.
std::vector<std::pair<std::wstring, ConflictCopyName>> ConflictCopiesOf(const std::string& dataPath,
                                                                        const std::vector<std::string>& computers) {
    const std::wstring folder = FolderOf(dataPath);
    const std::wstring wide = WideOf(dataPath);
    const std::string fileName = TextOf(wide.substr(wide.find_last_of(L"\\/") + 1));
    std::vector<std::pair<std::wstring, ConflictCopyName>> copies;
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW(Joined(folder, L"*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return copies;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const ConflictCopyName kind = ConflictCopyNameOf(fileName, TextOf(found.cFileName), computers);
        if (kind != ConflictCopyName::None) copies.emplace_back(Joined(folder, found.cFileName), kind);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return copies;
}

// Moves a merged copy into the subfolder beside it, under a free name.
bool PutAside(const std::wstring& copy) {
    const std::size_t slash = copy.find_last_of(L"\\/");
    const std::wstring folder = Joined(slash == std::wstring::npos ? L"" : copy.substr(0, slash),
                                       WideOf(kConflictCopyFolder));
    const std::wstring name = slash == std::wstring::npos ? copy : copy.substr(slash + 1);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    for (int n = 0; n < 100; ++n) {
        const std::wstring target = Joined(folder, n == 0 ? name : name + L"." + std::to_wstring(n));
        if (::MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED)) return true;
        if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

struct CopiesMerged {
    bool changed = false;  // the records changed
    bool behind = false;   // the file lacks something of them
    bool partial = false;  // a copy is not whole yet: to be tried again
};

// Merges the conflict copies of `saver`'s file into `records` by the same
// rules as the file and moves each merged one aside (one that cannot be
// moved stays, and is not merged again while its bytes are the same).
CopiesMerged MergeConflictCopies(CNoteSaver& saver, CRecordList& records) {
    CopiesMerged result;
    for (const auto& [copy, kind] : ConflictCopiesOf(saver.Path(), saver.Computers())) {
        const std::string path = TextOf(copy);
        if (kind == ConflictCopyName::IfSharingNotes) {
            CIniFile::LoadState state = CIniFile::LoadState::Missing;
            const CIniFile ini = CIniFile::Load(path, &state);
            if (state != CIniFile::LoadState::Read || !SharesNoteIdentities(ini, records.Items())) continue;
        }
        const CNoteSaver::MergeResult merged = saver.MergeCopy(records, path);
        result.partial = result.partial || merged.partial;
        if (!merged.read) continue;  // merged before, still being written, or gone
        Trace("conflict copy %s: %zu added, %zu taken, %zu deleted, %zu conflicts\n", path.c_str(), merged.added,
              merged.taken, merged.removed, merged.conflicts);
        result.changed = result.changed || merged.changed;
        result.behind = result.behind || merged.fileBehind;
        if (!PutAside(copy)) Trace("conflict copy %s could not be moved aside\n", path.c_str());
    }
    return result;
}

// How soon a file that was not whole is read again (the folder watch may
// stay quiet once the rest has landed).
constexpr UINT kPartialRetryMs = 1000;

}  // namespace

void CControlDlg::StartFolderWatch() {
    m_saver.SetRemover([this](const std::vector<std::uint64_t>& ids) { RemoveMergedNotes(ids); });
    RememberSharedFiles();
    if (!GetHwnd() || !m_saver.Started()) return;
    std::wstring folder = FolderOf(m_saver.Path());
    if (folder.empty()) folder = L".";
    if (!m_folderWatch.Start(TextOf(folder), GetHwnd(), WM_PV_FOLDERCHANGED, kFolderQuietMs))
        Trace("the folder of %s cannot be watched\n", m_saver.Path().c_str());
    // Copies left while the program was not running.
    ::PostMessageW(GetHwnd(), WM_PV_FOLDERCHANGED, 0, 0);
}

void CControlDlg::OnFolderChanged() {
    if (!m_loaded) return;
    // Nothing here pumps messages: the list is changed and shown once, and
    // written at most once.
    m_saver.SetTombstoneDays(m_settings.TRASHDAYS);
    const CNoteSaver::MergeResult file = m_saver.MergeFile(m_notes, m_settings.FORMAT);
    const CopiesMerged copies = MergeConflictCopies(m_saver, m_notes);
    const bool changed = file.changed || copies.changed;
    const bool behind = (file.read && file.fileBehind) || copies.behind;
    if (changed) RefreshNoteList();
    if (behind) WriteIniFile(false);
    m_sharedPartial = false;
    MergeSharedFiles();
    bool partial = file.partial || copies.partial || m_sharedPartial;
    // The pending list's file is shared the same way.
    if (INoteCollection* pending = CNotifyBridge::PendingList()) {
        if (CRecordList* records = pending->SharedRecords(); records && MergePendingFile(*records, &partial))
            pending->RecordsMerged();
    }
    if (MergeTrashFile()) partial = true;
    if (partial && GetHwnd()) ::SetTimer(GetHwnd(), TIMER_SYNC_RETRY, kPartialRetryMs, nullptr);
    // Notes another PC scrambled with its own key.
    if (changed) CheckForeignKeysLater();
}

void CControlDlg::StartPendingFile(const std::string& path, std::vector<CTackletData>& records) {
    m_pendingSaver.SetRemover([this](const std::vector<std::uint64_t>& ids) {
        if (m_pendingRecords) TrashMergedRecords(*m_pendingRecords, ids);
    });
    m_pendingSaver.SetPc(ThisPcIdentity());
    m_pendingSaver.SetTombstoneDays(m_settings.TRASHDAYS);
    if (m_pendingStartRead) m_pendingSaver.Start(path, records, m_settings.FORMAT, false, *m_pendingStartRead);
    else m_pendingSaver.Start(path, records, m_settings.FORMAT, false);
    m_pendingStartRead.reset();
}

bool CControlDlg::WritePendingFile(const std::string& path, CRecordList& records, bool* grew) {
    // A pending list started without a controller is taken up as it is now.
    if (m_pendingSaver.Path() != path) StartPendingFile(path, records.Items());
    m_pendingRecords = &records;
    const bool written = m_pendingSaver.Write(records, m_settings.FORMAT, grew);
    m_pendingRecords = nullptr;
    return written;
}

bool CControlDlg::MergePendingFile(CRecordList& records, bool* partial) {
    if (!m_pendingSaver.Started()) return false;
    // Nothing here pumps messages either: the pending list is listed again
    // once and its file written at most once.
    m_pendingRecords = &records;
    m_pendingSaver.SetTombstoneDays(m_settings.TRASHDAYS);
    const CNoteSaver::MergeResult file = m_pendingSaver.MergeFile(records, m_settings.FORMAT);
    const CopiesMerged copies = MergeConflictCopies(m_pendingSaver, records);
    *partial = *partial || file.partial || copies.partial;
    const bool changed = file.changed || copies.changed;
    if ((file.read && file.fileBehind) || copies.behind) {
        bool grew = false;
        m_pendingSaver.Write(records, m_settings.FORMAT, &grew);
    }
    m_pendingRecords = nullptr;
    return changed;
}
