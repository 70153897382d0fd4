/*
 * Ties the name "Collectible" to its class for the content loader.
 */
#include "game/pickups/PickupsSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/pickups/Collectible.h"

void RegisterPickupTypes() {
    engine::ComponentRegistry::Register<Collectible>("Collectible");
}
