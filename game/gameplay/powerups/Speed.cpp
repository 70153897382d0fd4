/*
 * Visits the shared pickup fields first, then the extra speed and how long it lasts.
 */
#include "game/gameplay/powerups/Speed.h"

#include "engine/content/FieldVisitor.h"

namespace Gameplay::PowerUps {

void Speed::Fields(engine::FieldVisitor& v) {
    PowerUpPickup::Fields(v);
    v.Field("extraSpeed", extraSpeed);
    v.Field("duration", duration);
}

}  // namespace Gameplay::PowerUps
