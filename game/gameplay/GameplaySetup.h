// Registers the level core's component types with the content loader.
#pragma once

void RegisterGameplayTypes();
