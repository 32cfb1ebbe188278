// This PC as the files shared through a synced folder know it: an identity
// from the system (the machine's own identity with the computer's name),
// never from the shared folder, and the computer's name for people.
#pragma once

#include "data/VersionVector.h"

CPcIdentity ThisPcIdentity();
