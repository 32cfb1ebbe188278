// The preset and settings files shared with other PCs through a synced
// folder: each is remembered as last read or written, and merged with
// another PC's version on the folder's notice and before every write
// (presets by name, settings key by key: data/PresetMerge.h,
// data/SettingsMerge.h).
#include "controller/ControlDlg.h"

#include "data/IniFile.h"
#include "data/RecordDefaults.h"
#include "data/Trace.h"
#include "res/resource.h"

namespace {

// The file at `path` when it exists and can be read.
bool ReadShared(const std::string& path, CIniFile* ini) {
    if (path.empty()) return false;
    CIniFile::LoadState state = CIniFile::LoadState::Missing;
    *ini = CIniFile::Load(path, &state);
    return state == CIniFile::LoadState::Read;
}

}  // namespace

void CControlDlg::RememberSharedFiles() {
    CIniFile ini;
    m_presetBase = m_presets;
    if (ReadShared(m_presetPath, &ini)) m_presetDisk.Remember(ini.Contents());
    m_propatyBase.settings = m_settings;
    m_propatyBase.templ = m_default;
    if (ReadShared(m_propatyPath, &ini)) m_propatyDisk.Remember(ini.Contents());
}

bool CControlDlg::MergePresetFile() {
    CIniFile ini;
    // A file gone deletes nothing; one that cannot be read, or is not whole
    // yet, is not merged.
    if (!ReadShared(m_presetPath, &ini) || m_presetDisk.Is(ini.Contents())) return false;
    if (!IsWholePresetFile(ini)) {
        m_sharedPartial = true;
        return false;
    }
    std::vector<CPreSetCondData> theirs;
    PreSetRead(ini, theirs);
    CPresetMerge merge = MergePresets(m_presetBase, m_presets, theirs);
    Trace("merged %s: %zu presets\n", m_presetPath.c_str(), merge.presets.size());
    m_presets = std::move(merge.presets);
    m_presetBase = std::move(theirs);
    m_presetDisk.Remember(ini.Contents());
    return merge.fileBehind;
}

bool CControlDlg::WritePresetFile() {
    MergePresetFile();
    if (!PreSetWriteFile(m_presetPath, m_presets)) return false;
    m_presetBase = m_presets;
    CIniFile ini;
    if (ReadShared(m_presetPath, &ini)) m_presetDisk.Remember(ini.Contents());
    return true;
}

bool CControlDlg::MergePropatyFile() {
    CIniFile ini;
    if (!ReadShared(m_propatyPath, &ini) || m_propatyDisk.Is(ini.Contents())) return false;
    if (!IsWholeSettingsFile(ini)) {
        m_sharedPartial = true;
        return false;
    }
    // Keys the file lacks read as the version last read or written: unchanged there.
    CSettingsValues theirs = m_propatyBase;
    PropatyRead(ini, theirs.settings, theirs.templ);
    const CSettingsData before = m_settings;
    const CSettingsMerge merge = MergeSettings(m_propatyBase, theirs, m_settings, m_default);
    m_propatyBase = std::move(theirs);
    m_propatyDisk.Remember(ini.Contents());
    if (merge.changed) TakeMergedSettings(before);
    return merge.fileBehind;
}

void CControlDlg::TakeMergedSettings(const CSettingsData& before) {
    Trace("merged %s\n", m_propatyPath.c_str());
    ApplySettings(before, m_settings, SettingsSource::kMerge);
}

bool CControlDlg::WriteMergedPropatyFile() {
    MergePropatyFile();
    if (!PropatyWriteFile(m_propatyPath, m_settings, m_default)) return false;
    m_propatyBase.settings = m_settings;
    m_propatyBase.templ = m_default;
    CIniFile ini;
    if (ReadShared(m_propatyPath, &ini)) m_propatyDisk.Remember(ini.Contents());
    return true;
}

bool CControlDlg::EditSharedValues(const std::function<bool()>& runDialog) {
    m_sharedEditing = true;
    const bool ok = runDialog();
    m_sharedEditing = false;
    if (!ok) MergeSharedFiles();
    return ok;
}

void CControlDlg::MergeSharedFiles() {
    // A dialog that edits a copy of these values is open: its OK merges
    // before it writes, a cancel merges when the dialog has closed.
    if (m_sharedEditing) return;
    // Written back only when the file lacks something of ours.
    if (MergePresetFile() && !WritePresetFile()) Trace("%s not written\n", m_presetPath.c_str());
    if (MergePropatyFile() && !WriteMergedPropatyFile()) Trace("%s not written\n", m_propatyPath.c_str());
}
