// Wears skins: the body renderer's first material becomes the skin's (one shared material per
// skin, so every character in a skin draws with the same material), and the skin's extras are
// mounted through the equipment controller. Taking a skin off falls back to the character's
// default skin, or the skin manager's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/gameplay/appearance/EquipmentController.h"
#include "game/progression/skins/CharacterSkin.h"

class CharacterSkinController : public engine::Component {
public:
    engine::Ref<Quorvel::Rigs::BoneEquipment::EquipmentController> equipmentController;
    engine::Ref<CharacterSkin> mySkin;         // worn now, or none
    engine::Ref<CharacterSkin> myDefaultSkin;  // this character's fallback, or none
    engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;

    static constexpr const char* kWidthName = "_width";

    // Takes off the worn skin (which puts the default on) and wears `skin`. A missing skin
    // wears the default; without any default nothing changes.
    void Equip(CharacterSkin* skin);
    void Unequip();
    // The outline's width, when the body has a second material.
    void SetOutline(float width);

    // The material every character wearing `skin` shares.
    [[nodiscard]] static engine::Material& SkinMaterial(const CharacterSkin& skin);

    void Fields(engine::FieldVisitor& v) override;

private:
    CharacterSkin* DefaultSkin() const;
    void Wear(CharacterSkin& skin);
};
