// The spinning icon of a power-up: takes its mesh renderer's first material when it starts, for
// an animation of the icon's look to work on; it changes nothing itself.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Gameplay::PowerUps {

class PowerUpIconAnimation final : public engine::Component {
public:
    [[nodiscard]] engine::Material* IconMaterial() const { return material_; }

protected:
    void Start() override;

private:
    engine::Material* material_ = nullptr;
};

}  // namespace Gameplay::PowerUps
