/*
 * Hides a character by swapping faded material copies into its renderers, or by switching the body
 * object off when targetAlpha is 0. UsePowerUp starts a countdown and calls Invisible; Update
 * ticks the countdown, which ends in Visible. The invisible_ flag pairs the two, so a repeated
 * call to either changes nothing, and faded_ carries what Restore needs from one to the other.
 */
#include "game/characters/CharacterInvisibility.h"

#include <span>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Targetable.h"

namespace {

// Blends by alpha: at 0.2 the pixel is 20% character and 80% what lies behind. Depth writing is
// off so the faded surface does not block what is drawn after it, and the transparent queue draws
// it after the opaque objects it blends with.
void ToTransparentMode(engine::Material& m) {
    m.SetFloat(engine::kPropSrcBlend, static_cast<float>(engine::BlendFactor::SrcAlpha));
    m.SetFloat(engine::kPropDstBlend, static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    m.SetFloat(engine::kPropZWrite, 0);
    m.renderQueue = engine::kQueueTransparent;
}

bool InvulnerableWhileInvisible() {
    return GeneralGameplayManager::IsInitialized() &&
           GeneralGameplayManager::InvulnerableDuringInvisibility();
}

}  // namespace

void CharacterInvisibility::Fields(engine::FieldVisitor& v) {
    v.Field("targetAlpha", targetAlpha);
    v.Field("canvasName", canvasName);
    v.Field("renderers", renderers);
    v.Field("renderersIndex", renderersIndex);
    v.Field("renderersRoot", renderersRoot);
}

void CharacterInvisibility::Awake() {
    targetable_ = GetComponent<Targetable>();
    killable_ = GetComponent<Killable>();
}

void CharacterInvisibility::OnEnable() {
    timer_.reset();
}

void CharacterInvisibility::OnDisable() {
    timer_.reset();
    // A disabled component gets no Update, so the countdown could not end the effect; the
    // character is shown here instead.
    Visible();
}

void CharacterInvisibility::Update() {
    if (timer_) timer_->Tick(engine::Time::deltaTime());
}

void CharacterInvisibility::UsePowerUp(float duration) {
    // The time starts afresh rather than adding up: a 5 second use followed 3 seconds later by
    // another ends 8 seconds after the first.
    timer_ = std::make_unique<AutoCountdown>(duration, false, [this] {
        // The countdown is dropped after its call: it is not ticked again.
        Visible();
    });
    Invisible();
}

void CharacterInvisibility::Fade(engine::MeshRenderer& renderer) {
    const std::vector<engine::Material*>& drawn = renderer.materialPointers();
    if (drawn.empty()) return;
    // Copies the pointer list, because the loop below changes the renderer's slots while it still
    // needs the earlier materials.
    Faded f{&renderer, drawn, {}, {}};
    const std::span<engine::Material> own = renderer.materials();
    for (std::size_t i = 0; i < f.drawn.size(); ++i) {
        // A slot counts as the renderer's own when it points at the element with the same index in
        // its own material array; Restore treats such slots differently.
        f.own.push_back(i < own.size() && f.drawn[i] == &own[i]);
        // Every pass of the body fades (the outline too), so no opaque shell stays drawn.
        auto copy = std::make_unique<engine::Material>(*f.drawn[i]);
        engine::Color c = copy->GetColor(engine::kPropColor);
        c.a = targetAlpha;
        copy->SetColor(engine::kPropColor, c);
        ToTransparentMode(*copy);
        renderer.SetSharedMaterial(static_cast<int>(i), copy.get());
        // The renderer holds only a raw pointer to the copy, so faded_ must own it for as long as
        // it is drawn. The unique_ptr keeps its address fixed while the vectors grow or move.
        f.copies.push_back(std::move(copy));
    }
    faded_.push_back(std::move(f));
}

void CharacterInvisibility::Restore() {
    for (Faded& f : faded_) {
        engine::MeshRenderer* renderer = f.renderer.Get();
        if (!renderer) continue;
        for (std::size_t i = 0; i < f.copies.size(); ++i) {
            const std::vector<engine::Material*>& now = renderer->materialPointers();
            if (i >= now.size() || now[i] != f.copies[i].get()) continue;  // replaced meanwhile
            // Its own material goes back by slot (null), whatever happened to its address.
            renderer->SetSharedMaterial(static_cast<int>(i), f.own[i] ? nullptr : f.drawn[i]);
        }
    }
    // Frees the copies, so it must come after the slots have been given back.
    faded_.clear();
}

void CharacterInvisibility::Invisible() {
    // A second use while invisible keeps the first fade (fading the faded copies again would
    // remember them as what to put back).
    if (invisible_) return;
    // Visible reads targetAlpha again to choose its branch, so the value must stay on the same
    // side of 0 while the character is invisible.
    if (targetAlpha > 0) {
        if (RenderersIndex* index = renderersIndex.Get()) {
            for (engine::MeshRenderer* r : index->Living()) Fade(*r);
        } else {
            for (const auto& ref : renderers) {
                if (engine::MeshRenderer* r = ref.Get()) Fade(*r);
            }
        }
    } else if (engine::GameObject* root = renderersRoot.Get()) {
        root->SetActive(false);
    }
    if (Targetable* t = targetable_.Get()) t->SetTargetable(false);
    // The name tag stays up while the body is merely faded and goes only when the body is fully
    // hidden.
    if (engine::GameObject* tag = canvasName.Get()) tag->SetActive(targetAlpha != 0);
    if (InvulnerableWhileInvisible()) {
        if (Killable* k = killable_.Get()) k->SetInvulnerable(true);
    }
    invisible_ = true;
}

void CharacterInvisibility::Visible() {
    if (!invisible_) return;
    if (targetAlpha > 0) {
        Restore();
    } else if (engine::GameObject* root = renderersRoot.Get()) {
        root->SetActive(true);
    }
    if (Targetable* t = targetable_.Get()) t->SetTargetable(true);
    if (engine::GameObject* tag = canvasName.Get()) tag->SetActive(true);
    if (InvulnerableWhileInvisible()) {
        if (Killable* k = killable_.Get()) k->SetInvulnerable(false);
    }
    invisible_ = false;
}
