/*
 * Binds name strings to the C++ types of the progression, and hands the engine a callback that
 * starts the save registry. The two functions are independent of each other: one fills the type
 * tables, the other queues work for a later phase.
 */
#include "game/progression/ProgressionSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/progression/inventory/ItemId.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/nicknames/AutoUsername.h"
#include "game/progression/nicknames/NicknamesManager.h"
#include "game/progression/nicknames/RandomStringPool.h"
#include "game/progression/pets/Pet.h"
#include "game/progression/pets/PetsManager.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"

void RegisterProgressionTypes() {
    // The strings leave out the namespace, as in "ItemId" for Inventory::ItemId, so a type of the
    // same name in another namespace would need a different string.
    engine::AssetTypes::Register<GameDataManager>("GameDataManager");
    engine::AssetTypes::Register<Inventory::ItemId>("ItemId");
    engine::AssetTypes::Register<Inventory::PlayerInventory>("PlayerInventory");
    engine::AssetTypes::Register<CharacterSkin>("CharacterSkin");
    engine::AssetTypes::Register<Skins::SkinManager>("SkinManager");
    engine::AssetTypes::Register<Pets::Pet>("Pet");
    engine::AssetTypes::Register<Pets::PetsManager>("PetsManager");
    engine::AssetTypes::Register<GameRewardsManager>("GameRewardsManager");
    engine::AssetTypes::Register<Nicknames::RandomStringPool>("RandomStringPool");
    engine::AssetTypes::Register<Nicknames::NicknamesManager>("NicknamesManager");
    // AutoUsername derives from engine::Component and so goes into the component table, not the
    // asset table.
    engine::ComponentRegistry::Register<Nicknames::AutoUsername>("AutoUsername");
}

void RegisterProgressionStartup(engine::Engine& engine) {
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene,
                          [] { GameDataManager::Initialize(); });
}
