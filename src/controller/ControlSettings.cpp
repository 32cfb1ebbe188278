// The settings in force: ApplySettings, the one way new settings values
// take effect (at start, after a dialog, after a merge); and the panel's
// two settings dialogs: properties (hotkeys, text format, tracking period)
// and note defaults (appearance and initial size of new notes). The
// controller copies its values in, runs the dialog and, on OK, applies the
// results and writes the settings file.
#include "controller/ControlDlg.h"

#include "dialogs/NoteDefaultDlg.h"
#include "dialogs/PropatyDlg.h"
#include "platform/MessageBox.h"
#include "data/AtomicFile.h"
#include "data/RecordDefaults.h"
#include "data/Texts.h"
#include "res/resource.h"

CControlDlg::HotkeysRefused CControlDlg::ApplySettings(const CSettingsData& settingsBefore, CSettingsData after,
                                                        SettingsSource source) {
    // A copy: callers pass the settings in force as `settingsBefore`.
    const CSettingsData before = settingsBefore;
    m_settings = std::move(after);
    // The leader-line width of new notes is a setting of its own; the
    // template was built before it was read.
    CRecordDefaults::SetArrowLineWidth(m_settings.ARROWLINEWIDTH);
    m_default.ARLINEWIDTH = m_settings.ARROWLINEWIDTH;
    // The running watch of the followed targets takes a new period at once.
    if (m_settings.POSINTERVAL != before.POSINTERVAL)
        m_targetWatch.SetPeriod(static_cast<UINT>(m_settings.POSINTERVAL));
    const HotkeysRefused refused = PutHotkeysInForce(before, source);
    // A shorter keeping time empties the trash at once, except at start:
    // there the trash drops its expired notes when its panel opens and at
    // the autosave.
    if (source != SettingsSource::kStart && m_settings.TRASHDAYS != before.TRASHDAYS) DropExpiredTrash();
    return refused;
}

CControlDlg::HotkeysRefused CControlDlg::PutHotkeysInForce(const CSettingsData& before, SettingsSource source) {
    const bool changed = m_settings.HK_PAST_MODIFIERS != before.HK_PAST_MODIFIERS ||
                         m_settings.HK_PAST_KEY != before.HK_PAST_KEY ||
                         m_settings.HK_PASTDT_MODIFIERS != before.HK_PASTDT_MODIFIERS ||
                         m_settings.HK_PASTDT_KEY != before.HK_PASTDT_KEY;
    // The start and the properties register both even unchanged (a refused
    // one may be free now); the others only what changed.
    const bool always = source == SettingsSource::kStart || source == SettingsSource::kProperties;
    if (!GetHwnd() || (!always && !changed)) return {};
    // Both hotkeys are released before either is registered again, so that
    // the two may swap their combinations.
    const bool windowWasOn = m_windowHotkeyOn;
    const bool desktopWasOn = m_desktopHotkeyOn;
    ::UnregisterHotKey(GetHwnd(), HOTKEY_PASTE_WINDOW);
    ::UnregisterHotKey(GetHwnd(), HOTKEY_PASTE_DESKTOP);
    m_windowHotkeyOn = RegisterHotkey(HOTKEY_PASTE_WINDOW, m_settings.HK_PAST_MODIFIERS, m_settings.HK_PAST_KEY);
    m_desktopHotkeyOn = RegisterHotkey(HOTKEY_PASTE_DESKTOP, m_settings.HK_PASTDT_MODIFIERS, m_settings.HK_PASTDT_KEY);
    const HotkeysRefused refused{!m_windowHotkeyOn, !m_desktopHotkeyOn};
    // Taken from a merge as the other PC set them: a combination this PC
    // refuses is traced, not told (no box in the middle of a merge), and
    // not written back.
    if (source == SettingsSource::kMerge) return refused;
    // A combination the system refuses now (another program took it after
    // the dialog's test) leaves the one that worked before in force, and
    // that is what the settings keep.
    if (refused.window && windowWasOn) {
        m_settings.HK_PAST_MODIFIERS = before.HK_PAST_MODIFIERS;
        m_settings.HK_PAST_KEY = before.HK_PAST_KEY;
        m_windowHotkeyOn = RegisterHotkey(HOTKEY_PASTE_WINDOW, m_settings.HK_PAST_MODIFIERS, m_settings.HK_PAST_KEY);
    }
    if (refused.desktop && desktopWasOn) {
        m_settings.HK_PASTDT_MODIFIERS = before.HK_PASTDT_MODIFIERS;
        m_settings.HK_PASTDT_KEY = before.HK_PASTDT_KEY;
        m_desktopHotkeyOn =
            RegisterHotkey(HOTKEY_PASTE_DESKTOP, m_settings.HK_PASTDT_MODIFIERS, m_settings.HK_PASTDT_KEY);
    }
    return refused;
}

void CControlDlg::RereadBlockedSettings() {
    // A settings file unreadable at start is read again first, so that its
    // values are shown and kept; while it cannot be read it is not written.
    if (!AreFileWritesBlocked(m_propatyPath)) return;
    CSettingsData reread = m_settings;
    if (PropatyRereadBlocked(m_propatyPath, reread, m_default)) ApplySettings(m_settings, reread, SettingsSource::kMerge);
}

bool CControlDlg::WritePropatyFile() {
    // Keys another PC changed meanwhile are taken first, unless changed here too.
    if (WriteMergedPropatyFile()) return true;
    ShowNotice(GetHwnd(), Texts::kSettingsWriteError);
    return false;
}

void CControlDlg::EditProperties() {
    RereadBlockedSettings();
    CPropatyDlg dialog;
    dialog.m_saveTiming = m_settings.SAVETIMING;
    dialog.m_format = m_settings.FORMAT;
    dialog.m_pastModifiers = m_settings.HK_PAST_MODIFIERS;
    dialog.m_pastKey = m_settings.HK_PAST_KEY;
    dialog.m_pastDtModifiers = m_settings.HK_PASTDT_MODIFIERS;
    dialog.m_pastDtKey = m_settings.HK_PASTDT_KEY;
    dialog.m_posIntervalChoice = PosIntervalChoice(m_settings.POSINTERVAL);
    dialog.m_pastRegistered = m_windowHotkeyOn;
    dialog.m_pastDtRegistered = m_desktopHotkeyOn;
    if (!EditSharedValues([&] { return dialog.DoModal(GetHwnd()) == IDOK; })) return;

    CSettingsData chosen = m_settings;
    chosen.SAVETIMING = dialog.m_saveTiming;
    chosen.FORMAT = dialog.m_format;
    chosen.HK_PAST_MODIFIERS = dialog.m_pastModifiers;
    chosen.HK_PAST_KEY = dialog.m_pastKey;
    chosen.HK_PASTDT_MODIFIERS = dialog.m_pastDtModifiers;
    chosen.HK_PASTDT_KEY = dialog.m_pastDtKey;
    chosen.POSINTERVAL = PosIntervalOfChoice(dialog.m_posIntervalChoice);
    const HotkeysRefused refused = ApplySettings(m_settings, chosen, SettingsSource::kProperties);
    WritePropatyFile();
    // Told last: the box pumps messages, and everything above is settled.
    TellHotkeysRefused(refused.window, refused.desktop, false);
}

CControlDlg::HotkeysRefused CControlDlg::ApplyHotkeys(int pastModifiers, int pastKey, int pastDtModifiers,
                                                      int pastDtKey) {
    CSettingsData chosen = m_settings;
    chosen.HK_PAST_MODIFIERS = pastModifiers;
    chosen.HK_PAST_KEY = pastKey;
    chosen.HK_PASTDT_MODIFIERS = pastDtModifiers;
    chosen.HK_PASTDT_KEY = pastDtKey;
    return ApplySettings(m_settings, chosen, SettingsSource::kProperties);
}

void CControlDlg::EditNoteDefaults() {
    RereadBlockedSettings();
    CNoteDefaultDlg dialog;
    dialog.m_defaults = m_default;
    dialog.m_iniHeight = m_settings.INIHEIGHT;
    dialog.m_iniWidth = m_settings.INIWIDTH;
    dialog.m_limits = *this;
    if (!EditSharedValues([&] { return dialog.DoModal(GetHwnd()) == IDOK; })) return;
    m_default = dialog.m_defaults;
    CSettingsData chosen = m_settings;
    chosen.INIHEIGHT = dialog.m_iniHeight;
    chosen.INIWIDTH = dialog.m_iniWidth;
    // The leader-line width of new notes is stored as a setting of its own.
    chosen.ARROWLINEWIDTH = m_default.ARLINEWIDTH;
    ApplySettings(m_settings, chosen, SettingsSource::kNoteDefaults);
    WritePropatyFile();
}
