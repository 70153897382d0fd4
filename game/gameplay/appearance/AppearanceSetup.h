// Registers the character appearance's component and asset types with the content loader.
#pragma once

void RegisterAppearanceTypes();
