// End-to-end scenario of a data file shared with another PC through a
// synced folder: the test plays the sync service.
#pragma once

#include <string>

namespace e2e {
int SyncedFolder(const std::string& exe);
// Two PCs (two runs of Pinvane with different computer names, one after
// the other: one copy runs at a time), each with its own folder; the test
// moves the files between the folders as a sync service would.
int TwoPcs(const std::string& exe);
}
