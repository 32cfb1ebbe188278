// The preset and settings files shared with another PC: merged on the
// folder's notice and before the controller writes them.
#include "WinTestUtil.h"

#include "controller/ControlDlg.h"
#include "data/PreSetFile.h"
#include "data/SettingsFile.h"
#include "notewin/WindowSystem.h"
#include "res/resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CPreSetCondData Preset(const char* name, const char* exe) {
    CPreSetCondData preset;
    preset.CONDNAME = name;
    preset.EXENAME = exe;
    return preset;
}

// What another PC's sync service brings: written aside, renamed over.
template <class Write>
void ArriveAs(const std::string& path, Write write) {
    // The copy is written beside the target under a ".other" suffix and then renamed over it with
    // MOVEFILE_REPLACE_EXISTING, so the watched path is swapped in one step. An ASSERT failure
    // here returns only from this helper, not from the calling test.
    const std::string aside = path + ".other";
    ASSERT_TRUE(write(aside));
    ASSERT_TRUE(::MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
}

class SharedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
        ::InitCommonControlsEx(&icc);
        ::ShowWindow(host.Hwnd(), SW_HIDE);
        // The local file starts with three presets, which the merge test then keeps unchanged,
        // deletes and changes.
        ASSERT_TRUE(PreSetWriteFile(presetPath, {Preset("kept", "KEPT.EXE"), Preset("deleted there", "DEL.EXE"),
                                                 Preset("changed there", "OLD.EXE")}));
        ASSERT_TRUE(PropatyWriteFile(propatyPath, CSettingsData(), CTackletData()));
        ASSERT_TRUE(control.Create(host.Hwnd()));
        // Both paths are set after Create and before the notes are loaded.
        control.SetPresetPath(presetPath);
        control.SetPropatyPath(propatyPath);
        wintest::LoadStartupNotes(control, scratch.Path() + "\\PinvaneData.ini");
        ::KillTimer(control.GetHwnd(), 103);
        ::KillTimer(control.GetHwnd(), 110);
    }
    void TearDown() override { control.DestroyWindow(); }
    // SendMessageW returns only after the controller has handled the folder notice, so any merge
    // has finished when Notice returns.
    void Notice() { ::SendMessageW(control.GetHwnd(), WM_PV_FOLDERCHANGED, 0, 0); }
    std::vector<CPreSetCondData> FilePresets() const {
        std::vector<CPreSetCondData> presets;
        PreSetReadFile(presetPath, presets);
        return presets;
    }

    // Members initialise in declaration order, so scratch must come before the two paths that call
    // scratch.Path().
    wintest::CScratchDir scratch;
    const std::string presetPath = scratch.Path() + "\\MossrelPreset.ini";
    const std::string propatyPath = scratch.Path() + "\\MossrelPropaty.ini";
    CWindowSystemScope windowSystem;
    wintest::CTargetWindow host{"PvHost", 0, 0, 800, 600};
    CControlDlg control;
};

TEST_F(SharedFilesTest, AnotherPCsPresetsAreMergedByNameOnNotice) {
    const std::vector<CPreSetCondData> theirs{Preset("kept", "KEPT.EXE"), Preset("changed there", "NEW.EXE"),
                                              Preset("added there", "ADD.EXE")};
    ArriveAs(presetPath, [&](const std::string& p) { return PreSetWriteFile(p, theirs); });
    Notice();
    // A merge by name yields exactly theirs: "kept" is unchanged, "changed there" takes NEW.EXE,
    // "deleted there" is gone and "added there" is appended. The merged list must match both in
    // memory and on disk.
    EXPECT_EQ(control.Presets(), theirs);
    EXPECT_EQ(FilePresets(), theirs);
}

TEST_F(SharedFilesTest, AnotherPCsSettingsKeysAreTakenOnNotice) {
    CSettingsData theirs;
    theirs.INIWIDTH = 320;
    theirs.TRASHDAYS = 7;
    CTackletData theirTemplate;
    theirTemplate.BKCOLOR = 3;
    ArriveAs(propatyPath, [&](const std::string& p) { return PropatyWriteFile(p, theirs, theirTemplate); });
    Notice();
    EXPECT_EQ(control.Settings().INIWIDTH, 320);
    EXPECT_EQ(control.Settings().TRASHDAYS, 7);
    // A key the other PC left at its default keeps the default value.
    EXPECT_EQ(control.Settings().POSINTERVAL, CSettingsData().POSINTERVAL);
    EXPECT_EQ(control.TrashDays(), 7);
}

// A settings file another PC wrote while the properties dialog was open:
// the key changed there is taken, the one changed in the dialog is ours,
// and the file written holds both.
TEST_F(SharedFilesTest, ThePropertiesDialogsWriteTakesKeysChangedThereMeanwhile) {
    CSettingsData theirs;
    theirs.INIWIDTH = 320;
    // The driver runs this callback inside the open dialog. The file arrives, and the notice is
    // posted rather than sent, so it queues behind the dialog. The period radio button is clicked
    // and OK is posted.
    wintest::CDialogDriver driver("プロパティ設定", [&](HWND d) {
        ArriveAs(propatyPath, [&](const std::string& p) { return PropatyWriteFile(p, theirs, CTackletData()); });
        ::PostMessageW(control.GetHwnd(), WM_PV_FOLDERCHANGED, 0, 0);
        ::SendMessageW(::GetDlgItem(d, IDC_PROPATY_PERIOD_10), BM_CLICK, 0, 0);
        ::PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    ::SendMessageW(control.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PANEL_PROPATY, BN_CLICKED), 0);
    EXPECT_TRUE(driver.Done());
    // POSINTERVAL 10 comes from the dialog and INIWIDTH 320 from the other PC, so both changes
    // survive.
    EXPECT_EQ(control.Settings().POSINTERVAL, 10);
    EXPECT_EQ(control.Settings().INIWIDTH, 320);
    CSettingsData onDisk;
    CTackletData templ;
    // Reading the file back shows that the dialog's write merged the other PC's key instead of
    // overwriting it.
    ASSERT_TRUE(PropatyReadFile(propatyPath, onDisk, templ));
    EXPECT_EQ(onDisk.POSINTERVAL, 10);
    EXPECT_EQ(onDisk.INIWIDTH, 320);
}

}  // namespace
