/*
 * Switches a character between its normal look and a hidden state, and back. UsePowerUp starts a
 * countdown and calls Invisible, Update ticks it, and its callback calls Visible. The flag
 * _invisible makes Visible a no-op on a character that isn't hidden, and _originalMaterials
 * carries the saved materials from one call to the other. Disabling the component drops the
 * countdown and restores the character at once.
 */
#include "game/characters/CharacterInvisibility.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Targetable.h"

namespace {

// Standard alpha blending: with an alpha of 0.2 the pixel is 0.2 of the body plus 0.8 of what is
// behind it. Depth writes are off so the faded surface doesn't hide what is drawn after it, and
// the transparent queue draws it after the opaque scene.
void ToTransparentMode(engine::Material& m) {
    m.SetFloat(engine::kPropSrcBlend, static_cast<float>(engine::BlendFactor::SrcAlpha));
    m.SetFloat(engine::kPropDstBlend, static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    m.SetFloat(engine::kPropZWrite, 0);
    m.renderQueue = engine::kQueueTransparent;
}

// The initialization test comes first, so a scene without the manager reads as "not invulnerable".
bool InvulnerableWhileInvisible() {
    return GeneralGameplayManager::IsInitialized() &&
           GeneralGameplayManager::InvulnerableDuringInvisibility();
}

}  // namespace

void CharacterInvisibility::Fields(engine::FieldVisitor& v) {
    v.Field("targetAlpha", targetAlpha);
    v.Field("canvasName", canvasName);
    v.Field("renderers", renderers);
    v.Field("renderersRoot", renderersRoot);
}

void CharacterInvisibility::Awake() {
    _targetable = GetComponent<Targetable>();
    _killable = GetComponent<Killable>();
}

void CharacterInvisibility::OnEnable() {
    _timer.reset();
}

// The countdown goes first, so it can't fire on a disabled character.
void CharacterInvisibility::OnDisable() {
    _timer.reset();
    Visible();
    _originalMaterials.clear();
}

void CharacterInvisibility::Update() {
    if (_timer) _timer->Tick(engine::Time::deltaTime());
}

void CharacterInvisibility::UsePowerUp(float duration) {
    _timer = std::make_unique<AutoCountdown>(duration, false, [this] {
        // The countdown is dropped after its call: it is not ticked again.
        Visible();
    });
    Invisible();
}

void CharacterInvisibility::Invisible() {
    if (targetAlpha > 0) {
        _originalMaterials.clear();
        for (const auto& ref : renderers) {
            engine::MeshRenderer* renderer = ref.Get();
            if (!renderer || renderer->materials().empty()) continue;
            Remembered r{renderer, {}};
            // The copies are taken before the loop below changes alpha and blending; Visible puts
            // them back.
            for (const engine::Material& m : renderer->materials()) r.materials.push_back(m);
            _originalMaterials.push_back(std::move(r));
            // Every pass of the body fades (the outline too), so no opaque shell stays drawn.
            for (engine::Material& m : renderer->materials()) {
                engine::Color c = m.GetColor(engine::kPropColor);
                c.a = targetAlpha;
                m.SetColor(engine::kPropColor, c);
                ToTransparentMode(m);
            }
        }
    } else if (engine::GameObject* root = renderersRoot.Get()) {
        root->SetActive(false);
    }
    if (Targetable* t = _targetable.Get()) t->SetTargetable(false);
    // The name tag stays up for a faded body and goes only when targetAlpha is 0.
    if (engine::GameObject* tag = canvasName.Get()) tag->SetActive(targetAlpha != 0);
    if (InvulnerableWhileInvisible()) {
        if (Killable* k = _killable.Get()) k->SetInvulnerable(true);
    }
    _invisible = true;
}

void CharacterInvisibility::Visible() {
    // Without this, disabling a character that was never hidden would still switch its targetable
    // and name tag on.
    if (!_invisible) return;
    if (targetAlpha > 0) {
        for (Remembered& r : _originalMaterials) {
            engine::MeshRenderer* renderer = r.renderer.Get();
            if (!renderer) continue;
            auto materials = renderer->materials();
            // Stops at the shorter list: with two saved materials and three present, the third is
            // left alone.
            for (std::size_t i = 0; i < materials.size() && i < r.materials.size(); ++i) {
                materials[i] = r.materials[i];
            }
        }
        _originalMaterials.clear();
    } else if (engine::GameObject* root = renderersRoot.Get()) {
        root->SetActive(true);
    }
    if (Targetable* t = _targetable.Get()) t->SetTargetable(true);
    if (engine::GameObject* tag = canvasName.Get()) tag->SetActive(true);
    if (InvulnerableWhileInvisible()) {
        if (Killable* k = _killable.Get()) k->SetInvulnerable(false);
    }
    _invisible = false;
}
