// Registers the game's own behaviour-tree node types with the tree loader.
#pragma once

void RegisterGameNodeTypes();
