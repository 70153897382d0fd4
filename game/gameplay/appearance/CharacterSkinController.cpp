/*
 * Changes a character's skin by swapping the body's first material and mounting the skin's extras.
 * Equip goes through Unequip when a skin is worn, and both end in Wear, which records the skin in
 * mySkin. Materials live in a static map shared by all controllers.
 */
#include "game/gameplay/appearance/CharacterSkinController.h"

#include <map>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Statics.h"
#include "game/gameplay/appearance/Equipment.h"
#include "game/progression/skins/SkinManager.h"

using Quorvel::Rigs::BoneEquipment::Equipment;

namespace {
engine::Static<std::map<std::uint64_t, engine::Material>> skinMaterials{};
}  // namespace

engine::Material& CharacterSkinController::SkinMaterial(const CharacterSkin& skin) {
    // Keyed by instance ID, so the colour is set only when the entry is first made. Map nodes do
    // not move on later inserts, so the returned reference stays valid while the entry exists.
    auto [it, made] = skinMaterials->try_emplace(skin.GetInstanceID(), engine::ShaderKind::Lit,
                                                 "skin/" + skin.Id());
    if (made) it->second.SetColor(engine::kPropColor, skin.color);
    return it->second;
}

CharacterSkin* CharacterSkinController::DefaultSkin() const {
    if (myDefaultSkin) return myDefaultSkin.Get();
    // Asking first avoids reaching for the manager's instance before it exists; the caller then
    // gets null.
    if (!Skins::SkinManager::IsInitialized()) return nullptr;
    return Skins::SkinManager::Instance().defaultSkin.Get();
}

void CharacterSkinController::Equip(CharacterSkin* skin) {
    if (!skin) skin = DefaultSkin();
    if (!skin) return;
    if (mySkin) Unequip();
    Wear(*skin);
}

void CharacterSkinController::Wear(CharacterSkin& skin) {
    mySkin = &skin;
    if (engine::MeshRenderer* body = skinnedMeshRenderer.Get()) {
        body->SetSharedMaterial(0, &SkinMaterial(skin));
    }
    if (auto* equipment = equipmentController.Get()) {
        for (const auto& extra : skin.skinExtras) equipment->Equip(extra.Get());
    }
}

void CharacterSkinController::Unequip() {
    if (CharacterSkin* worn = mySkin.Get()) {
        if (auto* equipment = equipmentController.Get()) {
            for (const auto& extra : worn->skinExtras) {
                const Equipment* e = extra ? extra->GetComponent<Equipment>() : nullptr;
                if (e) equipment->Unequip(e->slot.Get());
            }
        }
    }
    // Cleared before the fallback is worn, so with no default mySkin stays empty and the body
    // keeps its last material; with one, mySkin ends as the default.
    mySkin = nullptr;
    if (CharacterSkin* fallback = DefaultSkin()) Wear(*fallback);
}

void CharacterSkinController::SetOutline(float width) {
    engine::MeshRenderer* body = skinnedMeshRenderer.Get();
    // The outline is material index 1, so a body with only the skin material is left alone.
    if (!body || body->materials().size() < 2) return;
    body->materials()[1].SetFloat(kWidthName, width);
}

void CharacterSkinController::Fields(engine::FieldVisitor& v) {
    v.Field("equipmentController", equipmentController);
    v.Field("mySkin", mySkin);
    v.Field("myDefaultSkin", myDefaultSkin);
    v.Field("skinnedMeshRenderer", skinnedMeshRenderer);
}
