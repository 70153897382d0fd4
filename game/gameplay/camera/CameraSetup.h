// Registers the game camera's component types with the content loader.
#pragma once

void RegisterGameplayCameraTypes();
