/*
 * Holds one instance, created on first use, that reads the data file and then the pending-list
 * file, keeping each file's notes, its read state, sync data and version, and the notices for the
 * user. Both files go through one table in the constructor, and only the data file sets the
 * restored flag. After Destroy, the next Instance call reads both files again.
 */
#include "app/StartupData.h"

#include "platform/AppPaths.h"
#include "data/NoteFile.h"
#include "data/VolumeKey.h"

namespace {
CStartupData* g_instance = nullptr;
}

CStartupData& CStartupData::Instance() {
    if (!g_instance) g_instance = new CStartupData();
    return *g_instance;
}

bool CStartupData::Exists() { return g_instance != nullptr; }

void CStartupData::Destroy() {
    delete g_instance;
    g_instance = nullptr;
}

CStartupData::CStartupData()
    : m_dataPath(AppFile(kDataFileName)), m_pendingPath(AppFile(kPendingFileName)) {
    struct FileTexts {
        const std::string& path;
        std::vector<CTackletData>& notes;
        const char* unreadable;
        const char* restored;
    };
    const FileTexts files[] = {
        {m_dataPath, m_notes, "データファイルを読み込めません。読み込めるまでデータファイルは書き換えません。",
         "データファイルが壊れていたため、バックアップから復元しました。"},
        {m_pendingPath, m_pending,
         "保留リストファイルを読み込めません。読み込めるまで保留リストファイルは書き換えません。",
         "保留リストファイルが壊れていたため、バックアップから復元しました。"},
    };
    for (const FileTexts& file : files) {
        CStartupNoteFile read = ReadStartupNoteFile(file.path, VolumeKeyForPath(file.path));
        file.notes = std::move(read.contents.notes);
        if (read.contents.state == NoteFileState::Unreadable) m_notices.push_back(file.unreadable);
        if (read.restored) m_notices.push_back(file.restored);
        // The entry is recognised by the address of its path reference, so both table entries must
        // refer to the members themselves and not to copies.
        if (&file.path == &m_dataPath) m_dataRestored = read.restored;
        // What the notes came from, besides the notes themselves.
        CNoteFileContents& from = &file.path == &m_dataPath ? m_dataRead : m_pendingRead;
        from.state = read.contents.state;
        from.sync = std::move(read.contents.sync);
        from.version = read.contents.version;
    }
}
