// The invisibility power-up: see-through and untargetable for a while.
#pragma once

#include "game/gameplay/powerups/GenericPowerUp.h"

namespace Gameplay::PowerUps {

class Invisible final : public GenericPowerUp<Invisible> {
public:
    float duration = 5;  // seconds

    [[nodiscard]] float Duration() const { return duration; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    [[nodiscard]] const char* KindName() const override { return "Invisible"; }
};

}  // namespace Gameplay::PowerUps
