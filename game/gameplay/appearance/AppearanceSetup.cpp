/*
 * Maps type names, as strings, to the C++ types of the skin, bone and equipment code. It must run
 * before content using these names is loaded.
 */
#include "game/gameplay/appearance/AppearanceSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/appearance/BonesIndex.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/gameplay/appearance/CharacterSkinController.h"
#include "game/gameplay/appearance/Equipment.h"
#include "game/gameplay/appearance/EquipmentController.h"
#include "game/gameplay/appearance/EquipmentSlotComponent.h"
#include "game/gameplay/appearance/RenderersIndex.h"
#include "game/gameplay/appearance/Slot.h"
#include "game/gameplay/appearance/TrailAndParticles.h"

void RegisterAppearanceTypes() {
    using namespace Quorvel::Rigs::BoneEquipment;
    using engine::ComponentRegistry;
    // Slot goes to the asset registry because it is shared data that equipment and slot components
    // refer to; the types below are components attached to game objects.
    engine::AssetTypes::Register<Slot>("Slot");
    // The string is the key, separate from the C++ name: renaming a class is harmless to content
    // while its string stays the same.
    ComponentRegistry::Register<Equipment>("Equipment");
    ComponentRegistry::Register<EquipmentSlotComponent>("EquipmentSlotComponent");
    ComponentRegistry::Register<EquipmentController>("EquipmentController");
    ComponentRegistry::Register<CharacterSkinController>("CharacterSkinController");
    ComponentRegistry::Register<CharacterAnimatorController>("CharacterAnimatorController");
    ComponentRegistry::Register<BonesIndex>("BonesIndex");
    ComponentRegistry::Register<RenderersIndex>("RenderersIndex");
    ComponentRegistry::Register<TrailAndParticles>("TrailAndParticles");
}
