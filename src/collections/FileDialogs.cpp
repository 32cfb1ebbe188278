/*
 * Builds path choosers: callables that run the system Open or Save dialog with a given filter and
 * default extension, and hand back the chosen path. The filter is converted once, when the chooser
 * is made, and kept inside it. The dialog function is looked up in the common-dialog library on
 * every run.
 */
#include "collections/FileDialogs.h"

#include "data/Trace.h"
#include "platform/RuntimeDll.h"
#include "platform/WinText.h"

#include <commdlg.h>

#include <vector>

namespace {

// "a|b||" as the dialog wants it: each "|" a zero.
std::wstring FilterText(const char* filter) {
    // A filter ending in "||" becomes text ending in two zeros, which ends the dialog's list.
    std::wstring text = WideOf(filter);
    for (wchar_t& c : text)
        if (c == L'|') c = L'\0';
    return text;
}

bool RunFileDialog(HWND owner, const std::wstring& filter, const char* defaultExt, bool save, std::string* path) {
    // The buffer is zero-filled, so the dialog starts with an empty file name.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring ext = WideOf(defaultExt);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = ext.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : 0);
    using FileDialogFn = BOOL(WINAPI*)(OPENFILENAMEW*);
    const auto run = CommonDialogs().Find<FileDialogFn>(save ? "GetSaveFileNameW" : "GetOpenFileNameW");
    if (!run) {
        Trace("RunFileDialog(): no file dialog (%lu)\n", ::GetLastError());
        return false;
    }
    // On cancel or failure, false is returned and *path is left untouched.
    if (!run(&ofn)) return false;
    *path = TextOf(file.data());
    return true;
}

}  // namespace

PathChooser SaveFileChooser(const char* filter, const char* defaultExt) {
    std::wstring f = FilterText(filter);
    // defaultExt is captured as a pointer, so it must stay valid for as long as the chooser does.
    return [f, defaultExt](HWND owner, std::string* path) { return RunFileDialog(owner, f, defaultExt, true, path); };
}

PathChooser OpenFileChooser(const char* filter, const char* defaultExt) {
    std::wstring f = FilterText(filter);
    return [f, defaultExt](HWND owner, std::string* path) { return RunFileDialog(owner, f, defaultExt, false, path); };
}
