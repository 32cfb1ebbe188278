/*
 * Runs the system font dialog on m_logFont, converting the stored 96-DPI font to the screen's DPI
 * and the user's choice back again.
 */
#include "dialogs/NoteFontDlg.h"

#include <commdlg.h>

#include "data/Trace.h"
#include "platform/Dpi.h"
#include "platform/RuntimeDll.h"
#include "platform/WinConvert.h"

bool CNoteFontDlg::Run(HWND owner) {
    // The dialog measures point sizes with the screen's DPI; the font is
    // kept at 96 DPI.
    const UINT dpi = SystemDpi();
    LOGFONTW lf = ToLogFont(FontAtDpi(m_logFont, dpi));
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;  // no CF_EFFECTS
    using ChooseFontFn = BOOL(WINAPI*)(CHOOSEFONTW*);
    // Looked up by name at run time. Without it, the failure is traced and no dialog is shown.
    const auto choose = CommonDialogs().Find<ChooseFontFn>("ChooseFontW");
    if (!choose) {
        Trace("CNoteFontDlg::Run(): no font dialog (%lu)\n", ::GetLastError());
        return false;
    }
    if (!choose(&cf)) return false;
    // A choice for a note whose window closed while the dialog was open is discarded. m_logFont
    // changes only on success.
    if (m_forNote && !::IsWindow(m_hNoteWnd)) return false;
    m_logFont = FontAt96(ToPvLogFont(lf), dpi);
    return true;
}
