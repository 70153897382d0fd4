/*
 * Ties the type names used in content to the two concrete power-ups and the icon component. It has
 * to run before content naming them is loaded.
 */
#include "game/gameplay/powerups/PowerUpsSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/powerups/Invisible.h"
#include "game/gameplay/powerups/PowerUpIconAnimation.h"
#include "game/gameplay/powerups/Speed.h"

void RegisterPowerUpTypes() {
    engine::ComponentRegistry::Register<Gameplay::PowerUps::Speed>("Speed");
    engine::ComponentRegistry::Register<Gameplay::PowerUps::Invisible>("Invisible");
    engine::ComponentRegistry::Register<Gameplay::PowerUps::PowerUpIconAnimation>(
        "PowerUpIconAnimation");
}
