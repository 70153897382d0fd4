// The two save documents the kill test alternates between: realistic members, about 20 KB of
// JSON text each (twice that on disk), different in every sub-tree.
#pragma once

#include "game/savefile/SaveCodec.h"

SaveSystem::Json KillTestDocument(int which);
