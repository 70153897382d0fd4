// Registers the collectible component with the content loader.
#pragma once

void RegisterPickupTypes();
