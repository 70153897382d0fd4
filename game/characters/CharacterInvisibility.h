// Makes a character see-through and untargetable for a while: the invisibility power-up and the
// invisibility bought in the menu. Its renderers fade to targetAlpha (or the body hides when it
// is 0), fields of view stop seeing the character, and the killable may turn invulnerable.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/toolkit/AutoCountdown.h"

namespace engine {
class MeshRenderer;
}
class Killable;
class Targetable;

class CharacterInvisibility final : public engine::Component {
public:
    float targetAlpha = 0.2f;                                  // opacity while invisible, 0..1
    engine::Ref<engine::GameObject> canvasName;                // the name tag
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // the body's renderers
    engine::Ref<engine::GameObject> renderersRoot;  // the body, hidden when targetAlpha is 0

    void Fields(engine::FieldVisitor& v) override;

    // Invisible for `duration` seconds of game time; a second use replaces the countdown.
    void UsePowerUp(float duration);
    void Invisible();
    void Visible();
    [[nodiscard]] bool IsInvisible() const { return _invisible; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Remembered {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<engine::Material> materials;
    };

    engine::Ref<Targetable> _targetable;
    engine::Ref<Killable> _killable;
    std::unique_ptr<AutoCountdown> _timer;
    std::vector<Remembered> _originalMaterials;
    bool _invisible = false;
};
