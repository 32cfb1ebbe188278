// Notes scrambled with another volume's key: the data file was moved to
// another drive or PC, or another PC sharing the folder wrote them. Their
// sections are kept as they stand (see CTackletData::m_foreignKey); here
// the user is told, and offered to read them once the drive whose key
// fits is connected.
#include "controller/ControlDlg.h"

#include <cstdio>

#include "data/TackletWindow.h"
#include "data/Texts.h"
#include "data/Trace.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

void CControlDlg::CheckForeignKeysLater() {
    if (GetHwnd()) ::PostMessageW(GetHwnd(), WM_PV_CHECKKEYS, 0, 0);
}

void CControlDlg::CheckForeignKeyNotes() {
    if (!m_loaded || m_foreignKeys.Asking()) return;
    std::size_t unread = 0;
    for (std::size_t i = 0; i < m_notes.Size(); ++i) {
        if (m_notes[i].KeepsForeignKeySection()) ++unread;
    }
    if (unread == 0) return;
    const CForeignKeyChoice::Step step =
        m_foreignKeys.Next(unread, m_driveLister(), m_saver.TextKey(), [this](std::uint32_t serial) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < m_notes.Size(); ++i) {
                if (m_notes[i].ForeignKeyFits(serial)) ++n;
            }
            return n;
        });
    if (step.kind == CForeignKeyChoice::Step::kNothing) return;
    if (step.kind == CForeignKeyChoice::Step::kTellUnread) {
        char text[512];
        std::snprintf(text, sizeof text, Texts::kForeignKeyUnread, unread);
        Trace("CControlDlg::CheckForeignKeyNotes() %zu unread\n", unread);
        m_pendingNotice = text;
        ShowPendingNotice();
        return;
    }

    const DriveSerial best = step.drive;
    char question[512];
    std::snprintf(question, sizeof question, Texts::kForeignKeyQuestion, step.count, best.drive);
    m_foreignKeys.SetAsking(true);
    const bool read = AskYesNo(GetHwnd(), question);
    m_foreignKeys.SetAsking(false);
    if (!read) {
        m_foreignKeys.Declined(best.serial);
        return;
    }
    // The list may have changed while the question was open: the notes are
    // found again by what they are.
    std::size_t done = 0;
    for (std::size_t i = 0; i < m_notes.Size(); ++i) {
        CTackletData& note = m_notes[i];
        const bool shown = note.m_bAttached == 1 && note.m_pWin != nullptr;
        if (!note.m_foreignKey) continue;
        if (shown) note.CollectWindowState();  // the user may have written over the notice
        if (!note.ForeignKeyFits(best.serial)) continue;
        note.ReadForeignKeyBody(best.serial);
        if (shown) note.m_pWin->SetText(note.TEXT);
        ++done;
    }
    Trace("CControlDlg::CheckForeignKeyNotes() %zu read with drive %c:\n", done, best.drive);
    if (done == 0) return;
    // Written with this drive's key at once, whatever the save timing.
    RefreshNoteList();
    m_notes.MarkAll();
    WriteIniFile();
}
