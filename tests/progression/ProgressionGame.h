// A small game for the progression tests: an engine, a data folder, and every persistent
// sub-system built in code as the initializer would (priority 0 first, the tunables last, then
// the save registry's own start-up step). One test may run several in turn over the same data
// folder, as a player restarting the game.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/progression/inventory/ItemId.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/pets/Pet.h"
#include "game/progression/pets/PetsManager.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"

using testsupport::MakeAsset;

struct ProgressionGame {
    // Skins of the test catalogue, in order; the first is the default skin.
    static inline const std::vector<std::pair<std::string, int>> kSkins = {
        {"Sky", 10}, {"Coral", 20}, {"Mint", 30}, {"Sun", 40}, {"Lilac", 50}};
    static inline const std::vector<std::string> kPets = {"Pup", "Kit", "Owl", "Fox"};

    engine::Engine engine;
    testsupport::CapturedLog log;
    std::unique_ptr<Inventory::ItemId> coin = MakeAsset<Inventory::ItemId>("Coin");
    std::unique_ptr<Inventory::ItemId> key = MakeAsset<Inventory::ItemId>("Key");
    std::vector<std::unique_ptr<CharacterSkin>> skinAssets;
    std::vector<std::unique_ptr<Pets::Pet>> petAssets;
    std::unique_ptr<GameDataManager> data = MakeAsset<GameDataManager>("GameDataManager");
    std::unique_ptr<Inventory::PlayerInventory> inventory =
        MakeAsset<Inventory::PlayerInventory>("PlayerInventory");
    std::unique_ptr<Skins::SkinManager> skins = MakeAsset<Skins::SkinManager>("SkinManager");
    std::unique_ptr<Pets::PetsManager> pets = MakeAsset<Pets::PetsManager>("PetsManager");
    std::unique_ptr<GameRewardsManager> rewards =
        MakeAsset<GameRewardsManager>("GameRewardsManager");
    std::unique_ptr<GeneralGameplayManager> tunables =
        MakeAsset<GeneralGameplayManager>("GeneralGameplayManager");

    explicit ProgressionGame(const std::filesystem::path& dataFolder, bool initialize = true) {
        engine::Engine::Current().config().dataFolder = dataFolder;
        inventory->coinId = coin.get();
        inventory->keysID = key.get();
        for (const auto& [name, price] : kSkins) {
            skinAssets.push_back(MakeAsset<CharacterSkin>(name));
            skinAssets.back()->price = price;
            skinAssets.back()->iconBody = "icon_" + name;
            skins->skins.emplace_back(skinAssets.back().get());
        }
        skins->defaultSkin = skinAssets[0].get();
        skins->defaultEnemySkin = skinAssets[1].get();
        for (const auto& name : kPets) {
            petAssets.push_back(MakeAsset<Pets::Pet>(name));
            petAssets.back()->icon = "pet_" + name;
            pets->_pets.emplace_back(petAssets.back().get());
        }
        if (initialize) Initialize();
    }

    // The start-up order: the initializer's assets, then the save registry's hook.
    void Initialize() {
        data->InitializeSingleton();
        inventory->InitializeSingleton();
        skins->InitializeSingleton();
        pets->InitializeSingleton();
        rewards->InitializeSingleton();
        tunables->InitializeSingleton();
        GameDataManager::Initialize();
    }

    // The main game state's step once the interface scene has loaded.
    void StartMainGame() {
        GameDataManager::SetIsAutoSaveEnabled(true);
        GameDataManager::Load();
    }

    [[nodiscard]] std::filesystem::path SavePath() const {
        return engine::Engine::Current().config().DataFolder() / GameDataManager::FileName;
    }
};
