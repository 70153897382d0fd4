// The speed power-up: extra running speed for a while.
#pragma once

#include "game/gameplay/powerups/GenericPowerUp.h"

namespace Gameplay::PowerUps {

class Speed final : public GenericPowerUp<Speed> {
public:
    float extraSpeed = 1;  // metres per second on top of the character's own
    float duration = 5;    // seconds

    [[nodiscard]] float ExtraSpeed() const { return extraSpeed; }
    [[nodiscard]] float Duration() const { return duration; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    [[nodiscard]] const char* KindName() const override { return "Speed"; }
};

}  // namespace Gameplay::PowerUps
