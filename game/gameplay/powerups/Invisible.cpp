/*
 * Visits the shared pickup fields first, then how long the effect lasts.
 */
#include "game/gameplay/powerups/Invisible.h"

#include "engine/content/FieldVisitor.h"

namespace Gameplay::PowerUps {

void Invisible::Fields(engine::FieldVisitor& v) {
    PowerUpPickup::Fields(v);
    v.Field("duration", duration);
}

}  // namespace Gameplay::PowerUps
