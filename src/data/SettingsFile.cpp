/*
 * Reads and writes the settings file by walking the key table of SettingsFields.h, so each key is
 * handled in one place and written in table order. Reading loads the file and hands it to
 * PropatyRead, which fills the settings and the note template and then bounds them. A file that
 * cannot be read is blocked from being written until PropatyRereadBlocked manages to read it. The
 * tracking period is also mapped to and from the dialog's choice.
 */
#include "data/SettingsFile.h"

#include "data/AtomicFile.h"
#include "data/IniFile.h"
#include "data/SettingsFields.h"
#include "data/Trace.h"
#include "data/ValueBounds.h"
#include "data/WriteIniFile.h"

#include <type_traits>

namespace {
constexpr char kSystem[] = "SYSTEM";
// The face name is read into a buffer of 2048 bytes.
constexpr std::size_t kFaceNameReadBytes = 2047;
}  // namespace

CSettingsData::CSettingsData() {
    // Only settings rows are set here; the template's members keep what CTackletData's constructor
    // gives them.
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        if constexpr (kIsSettingsMember<decltype(get)>) get.get(*this) = field.initial;
    });
}

bool PropatyReadFile(const std::string& path, CSettingsData& settings, CTackletData& templ) {
    CIniFile::LoadState state;
    const CIniFile ini = CIniFile::Load(path, &state);
    if (state == CIniFile::LoadState::Unreadable) {
        Trace("PropatyReadFile(%s): the file cannot be read; it is kept as it is\n", path.c_str());
        BlockFileWrites(path);
        return false;
    }
    PropatyRead(ini, settings, templ);
    if (state == CIniFile::LoadState::Missing) {
        // No settings file yet: the keys that a file of an earlier version
        // meant otherwise when it lacked them take fresh settings' values
        // (the desktop hotkey, one that Windows does not hold).
        const CSettingsData fresh;
        VisitSettingsFields([&](const SettingsField& field, auto get) {
            if constexpr (kIsSettingsMember<decltype(get)>) {
                // Only rows with a `missing` value: HK_PASTDT MODIFIERS, read as 8 from the absent
                // key, becomes 9.
                if (field.missing) get.get(settings) = get.get(fresh);
            }
        });
    }
    return true;
}

bool PropatyRereadBlocked(const std::string& path, CSettingsData& settings, CTackletData& templ) {
    // A file that is not blocked needs no rereading, and the held values stay.
    if (!AreFileWritesBlocked(path)) return true;
    CIniFile::LoadState state;
    const CIniFile ini = CIniFile::Load(path, &state);
    // Still unreadable: the block stays and nothing is read.
    if (state == CIniFile::LoadState::Unreadable) return false;
    UnblockFileWrites(path);
    PropatyRead(ini, settings, templ);
    return true;
}

void PropatyRead(const CIniFile& ini, CSettingsData& settings, CTackletData& templ) {
    // Read once up front: an empty face skips both the font row and the kFontPart rows.
    const std::string face = ini.GetText(kSystem, "FONTFACENAME", "", kFaceNameReadBytes);
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        auto& member = get(settings, templ);
        using Member = std::remove_reference_t<decltype(member)>;
        if constexpr (std::is_same_v<Member, PvLogFont>) {
            if (!face.empty()) SetFaceName(member, face);
        } else {
            if (field.read == SettingsField::kNotRead) {
                member = static_cast<Member>(field.initial);
                return;
            }
            if (field.read == SettingsField::kFontPart && face.empty()) return;
            // kKeep falls back to the held value, so an absent key changes nothing; the others
            // fall back to the row's missing value or initial, e.g. an absent [TRASH] KEEPDAYS
            // gives 30.
            const std::int32_t fallback = field.read == SettingsField::kKeep ? member : field.MissingValue();
            member = static_cast<Member>(ini.GetInt(field.section, field.key, fallback));
        }
    });
    // Bounds are applied after all rows are read, so an out-of-range value in the file is brought
    // in.
    BoundSettings(settings, templ);
}

bool PropatyWriteFile(const std::string& path, const CSettingsData& settings, const CTackletData& templ) {
    Trace("CControlDlg::PropatyWriteFile()\n");
    CWriteIniFile writer(CWriteIniFile::kStreamMode);
    if (!writer.open(path)) return false;
    VisitSettingsFields([&](const SettingsField& field, auto get) {
        const auto& member = get(settings, templ);
        // The font row writes its face name as text; every other member is written as an integer.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, PvLogFont>)
            writer.writeText(field.section, field.key, FaceNameOf(member), path);
        else
            writer.write(field.section, field.key, static_cast<long long>(member), path);
    });
    return writer.close();
}

int PosIntervalChoice(int posInterval) {
    if (posInterval == 10) return 0;
    if (posInterval == 20) return 1;
    // 15 gives choice 2, which maps back to 50, so a round trip turns any unlisted period into 50.
    return 2;
}

int PosIntervalOfChoice(int choice) {
    if (choice == 0) return 10;
    if (choice == 1) return 20;
    return 50;
}
