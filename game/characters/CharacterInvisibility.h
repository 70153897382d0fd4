// Makes a character see-through and untargetable for a while: the invisibility power-up and the
// invisibility bought in the menu. What its renderers draw fades to targetAlpha (or the body
// hides when it is 0), fields of view stop seeing the character, and the killable may turn
// invulnerable.
//
// The fade draws faded copies of the materials each renderer draws at that moment (a worn
// skin's shared material included, which must not change for the other characters wearing it)
// and puts back what was drawn before when the character shows again. A slot whose material
// was replaced meanwhile (a new skin) keeps its new one. With a rig's renderers index, the
// renderers are the index's at the moment of fading (the body and the mounted extras).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/gameplay/appearance/RenderersIndex.h"
#include "game/gameplay/powerups/IUsePowerUp.h"
#include "game/gameplay/powerups/Invisible.h"
#include "game/toolkit/AutoCountdown.h"

namespace engine {
class MeshRenderer;
}
class Killable;
class Targetable;

class CharacterInvisibility final
    : public engine::Component,
      public Gameplay::PowerUps::IUsePowerUp<Gameplay::PowerUps::Invisible> {
public:
    float targetAlpha = 0.2f;                                  // opacity while invisible, 0..1
    engine::Ref<engine::GameObject> canvasName;                // the name tag
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // used without an index
    engine::Ref<RenderersIndex> renderersIndex;                // the rig's, when it has one
    engine::Ref<engine::GameObject> renderersRoot;  // the body, hidden when targetAlpha is 0

    void Fields(engine::FieldVisitor& v) override;

    // Invisible for `duration` seconds of game time; a second use replaces the countdown.
    void UsePowerUp(float duration);
    void UsePowerUp(Gameplay::PowerUps::Invisible& powerUp) override {
        UsePowerUp(powerUp.Duration());
    }
    void Invisible();
    void Visible();
    [[nodiscard]] bool IsInvisible() const { return invisible_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<engine::Material*> drawn;  // by slot, before the fade
        std::vector<bool> own;                 // by slot: drawn with the renderer's own material
        std::vector<std::unique_ptr<engine::Material>> copies;  // by slot, drawn while faded
    };

    void Fade(engine::MeshRenderer& renderer);
    void Restore();

    engine::Ref<Targetable> targetable_;
    engine::Ref<Killable> killable_;
    std::unique_ptr<AutoCountdown> timer_;
    std::vector<Faded> faded_;
    bool invisible_ = false;
};
