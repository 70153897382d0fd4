// Registers the tree runner, the tree asset and the stock node types with the content loader.
#pragma once

void RegisterBehaviourTypes();
