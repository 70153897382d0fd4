// One character's head on the gameplay screen's icon row, crossed out when the character dies.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/BallHolder.h"

namespace engine {
class Image;
}

namespace UI {

class UI_IconCharacter : public engine::Component, public ICharacterIcon {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> iconCross;

    void Fields(engine::FieldVisitor& v) override;

    // Shows the picture `sprite`, tinted, without the cross.
    void Initialize(const std::string& sprite, const engine::Color& tint = {1, 1, 1, 1});
    void Kill() override;
    [[nodiscard]] bool IsCrossed() const;
};

}  // namespace UI
