// The merge rules of the presets (by name) and of the settings (key by key)
// between the version last read or written, another PC's file and ours.
#include "data/PresetMerge.h"
#include "data/SettingsMerge.h"

#include "TestUtil.h"
#include "data/IniFile.h"
#include "data/TackletData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CPreSetCondData Preset(const char* name, const char* exe, int titleFlag = 1) {
    CPreSetCondData preset;
    preset.CONDNAME = name;
    preset.EXENAME = exe;
    preset.TITLEFLAG = titleFlag;
    return preset;
}

using Presets = std::vector<CPreSetCondData>;

struct PresetCase {
    const char* what;
    Presets base, ours, theirs;
    Presets merged;
    bool changed, fileBehind;
};

TEST(PresetMergeTest, EachCaseByName) {
    const CPreSetCondData a = Preset("Notepad", "NOTEPAD.EXE");
    const CPreSetCondData aHere = Preset("Notepad", "NOTEPAD.EXE", 0);
    const CPreSetCondData aThere = Preset("Notepad", "NOTEPAD2.EXE");
    const CPreSetCondData b = Preset("Excel", "EXCEL.EXE");
    const CPreSetCondData c = Preset("Word", "WINWORD.EXE");
    const PresetCase cases[] = {
        {"nothing changed", {a, b}, {a, b}, {a, b}, {a, b}, false, false},
        {"added there: added here", {a}, {a}, {a, c}, {a, c}, true, false},
        {"changed there only: taken", {a, b}, {a, b}, {aThere, b}, {aThere, b}, true, false},
        {"deleted there, unchanged here: deleted", {a, b}, {a, b}, {b}, {b}, true, false},
        {"changed on both sides: ours kept", {a}, {aHere}, {aThere}, {aHere}, false, true},
        {"deleted there, changed here: ours kept", {a, b}, {aHere, b}, {b}, {aHere, b}, false, true},
        {"changed here only: the file is behind", {a}, {aHere}, {a}, {aHere}, false, true},
        {"added here: the file is behind", {a}, {a, c}, {a}, {a, c}, false, true},
        {"deleted here, unchanged there: stays deleted", {a, b}, {b}, {a, b}, {b}, false, true},
        {"deleted here, changed there: theirs back", {a, b}, {b}, {aThere, b}, {b, aThere}, true, true},
        {"added on both sides, differently: ours kept", {}, {aHere}, {aThere}, {aHere}, false, true},
        {"no base (older file on both PCs): a union", {}, {a}, {b}, {a, b}, true, true},
    };
    for (const PresetCase& c : cases) {
        const CPresetMerge merge = MergePresets(c.base, c.ours, c.theirs);
        EXPECT_EQ(merge.presets, c.merged) << c.what;
        EXPECT_EQ(merge.changed, c.changed) << c.what;
        EXPECT_EQ(merge.fileBehind, c.fileBehind) << c.what;
    }
}

TEST(PresetMergeTest, PresetsOfOneNameAreMatchedInTheirOrder) {
    const CPreSetCondData first = Preset("same", "ONE.EXE");
    const CPreSetCondData second = Preset("same", "TWO.EXE");
    const CPreSetCondData secondThere = Preset("same", "TWO.EXE", 0);
    const CPresetMerge merge = MergePresets({first, second}, {first, second}, {first, secondThere});
    EXPECT_EQ(merge.presets, (Presets{first, secondThere}));
}

struct SettingsCase {
    const char* what;
    int base, ours, theirs, merged;
    bool changed, fileBehind;
};

TEST(SettingsMergeTest, EachKeyThreeWays) {
    const SettingsCase cases[] = {
        {"unchanged", 50, 50, 50, 50, false, false},
        {"changed there only: taken", 50, 50, 20, 20, true, false},
        {"changed here only: kept, the file is behind", 50, 10, 50, 10, false, true},
        {"changed on both sides: ours kept", 50, 10, 20, 10, false, true},
        {"changed alike on both sides", 50, 20, 20, 20, false, false},
    };
    for (const SettingsCase& c : cases) {
        CSettingsValues base, theirs;
        base.settings.POSINTERVAL = c.base;
        theirs.settings.POSINTERVAL = c.theirs;
        CSettingsData ours;
        CTackletData oursTempl;
        ours.POSINTERVAL = c.ours;
        const CSettingsMerge merge = MergeSettings(base, theirs, ours, oursTempl);
        EXPECT_EQ(ours.POSINTERVAL, c.merged) << c.what;
        EXPECT_EQ(merge.changed, c.changed) << c.what;
        EXPECT_EQ(merge.fileBehind, c.fileBehind) << c.what;
    }
}

// Keys are merged one by one: one changed here, another there, both stay;
// the template's keys and the font's face name merge the same way.
TEST(SettingsMergeTest, KeysChangedOnEitherSideAreAllKept) {
    CSettingsValues base;
    SetFaceName(base.templ.m_logFont, "MS Gothic");
    CSettingsValues theirs = base;
    theirs.settings.HK_PAST_KEY = 'N';
    theirs.settings.TRASHDAYS = 7;
    theirs.templ.BKCOLOR = 3;
    SetFaceName(theirs.templ.m_logFont, "Meiryo");
    CSettingsData ours = base.settings;
    CTackletData oursTempl = base.templ;
    ours.INIWIDTH = 300;
    oursTempl.m_logFont.lfHeight = -16;
    const CSettingsMerge merge = MergeSettings(base, theirs, ours, oursTempl);
    EXPECT_TRUE(merge.changed);
    EXPECT_TRUE(merge.fileBehind);
    EXPECT_EQ(ours.HK_PAST_KEY, 'N');
    EXPECT_EQ(ours.TRASHDAYS, 7);
    EXPECT_EQ(oursTempl.BKCOLOR, 3);
    EXPECT_EQ(std::string(FaceNameOf(oursTempl.m_logFont)), "Meiryo");
    EXPECT_EQ(oursTempl.m_logFont.lfHeight, -16) << "the height changed here is a key of its own";
    EXPECT_EQ(ours.INIWIDTH, 300);
}

// The save timing is never read from the file (a reader always has 0): it
// stays this PC's and never makes the file look behind.
TEST(SettingsMergeTest, TheSaveTimingStaysThisPCs) {
    CSettingsValues base;
    base.settings.SAVETIMING = 1;
    CSettingsValues theirs;  // as read: 0
    CSettingsData ours = base.settings;
    CTackletData oursTempl;
    const CSettingsMerge merge = MergeSettings(base, theirs, ours, oursTempl);
    EXPECT_EQ(ours.SAVETIMING, 1);
    EXPECT_FALSE(merge.changed);
    EXPECT_FALSE(merge.fileBehind);
}

// A preset or settings file still being written (cut anywhere before the
// key its writers write last, or inside a line) is not whole, and is not
// merged. (The settings' added section after FORMAT is one that older
// files lack: a file cut just before it reads as such a file.)
TEST(SharedFilesMergeTest, AFileCutShortIsNotWhole) {
    TempDir dir;
    const std::string presets = dir.File("PinvaneFilterList.ini");
    ASSERT_TRUE(PreSetWriteFile(presets, {Preset("Notepad", "NOTEPAD.EXE"), Preset("Excel", "EXCEL.EXE")}));
    const std::string settings = dir.File("MossrelPropaty.ini");
    ASSERT_TRUE(PropatyWriteFile(settings, CSettingsData(), CTackletData()));
    const struct {
        std::string bytes;
        const char* lastKey;
        bool (*whole)(const CIniFile&);
    } files[] = {{ReadBytes(presets), "EXCTLID=0\r", &IsWholePresetFile},
                 {ReadBytes(settings), "FORMAT=", &IsWholeSettingsFile}};
    for (const auto& file : files) {
        EXPECT_TRUE(file.whole(CIniFile::Parse(file.bytes)));
        const std::size_t last = file.bytes.rfind(file.lastKey);
        ASSERT_NE(last, std::string::npos);
        for (std::size_t cut = file.bytes.find('\n'); cut < last; cut = file.bytes.find('\n', cut + 1))
            EXPECT_FALSE(file.whole(CIniFile::Parse(file.bytes.substr(0, cut + 1)))) << "cut at " << cut;
        EXPECT_FALSE(file.whole(CIniFile::Parse(file.bytes.substr(0, file.bytes.size() - 3))));
    }
}

}  // namespace
