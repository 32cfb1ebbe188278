// Copies of a file that sync services leave beside it when two PCs changed
// it at once, told by the names the services give them:
//   OneDrive       PinvaneData-<PC>.ini, PinvaneData-<PC>-<n>.ini: <PC> a
//                  computer that wrote the file (its name in the file's
//                  SYNC section) or this one
//   Dropbox        PinvaneData (<who>'s conflicted copy <date>).ini
//   Syncthing      PinvaneData.sync-conflict-<YYYYMMDD>-<hhmmss>-<device>.ini
//   Google Drive   PinvaneData (<n>).ini: a name a user gives a copy as
//                  well, so only when the copy is a Pinvane file whose notes
//                  share identities with ours (SharesNoteIdentities)
// Anything else ("PinvaneData-backup.ini", "PinvaneData-20240101.ini") is
// the user's and left alone. Letters compare without case, as the file
// system does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/IniFile.h"
#include "data/TackletData.h"

enum class ConflictCopyName {
    None,             // not a copy
    Copy,             // a copy by its name alone
    IfSharingNotes,   // a copy if its notes share identities with ours
};

// What `name` (a file name without folder) is of `fileName`
// ("PinvaneData.ini"); `computers`: the names of the PCs known to share it.
ConflictCopyName ConflictCopyNameOf(std::string_view fileName, std::string_view name,
                                    const std::vector<std::string>& computers);

// Whether `copy` is a Pinvane note file one of whose notes carries, in its
// own key, the identity of one of `ours`.
bool SharesNoteIdentities(const CIniFile& copy, const std::vector<CTackletData>& ours);

// The folder beside the data file that merged copies are moved into.
inline constexpr char kConflictCopyFolder[] = "conflicts";
