// Shared set-up of the level core tests: an Engine with the gameplay tunables and the save
// registry alive, characters made of a Killable and a BallHolder, and a level ball.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/JsonFieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/Killable.h"
#include "game/saving/GameDataManager.h"
#include "tests/support/AssetFactory.h"

namespace gameplay_test {

constexpr float kFrame = 1.0f / 60;

class GameplayTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<GeneralGameplayManager> tunables;
    std::unique_ptr<GameDataManager> save;

    void SetUp() override {
        tunables = testsupport::MakeSingleton<GeneralGameplayManager>("GeneralGameplayManager");
        save = testsupport::MakeSingleton<GameDataManager>("GameDataManager");
    }

    // A character at `position`: a Killable and a BallHolder whose ball point is 1 unit up.
    BallHolder& Character(const std::string& name, engine::Vector3 position,
                          bool isPlayer = false) {
        auto& object = engine::GameObject::Create(name);
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto& point = engine::GameObject::Create(name + "Point", object.transform());
        point.transform().SetLocalPosition({0, 1, 0});
        object.AddComponent<Killable>();
        auto& holder = object.AddComponent<BallHolder>();
        holder.ballDestinyTransform = &point.transform();
        holder.isPlayer = isPlayer;
        object.SetActive(true);
        return holder;
    }

    Ball& MakeBall(engine::Vector3 position = {0, 1, 0}) {
        auto& object = engine::GameObject::Create("Ball");
        object.transform().SetPosition(position);
        return object.AddComponent<Ball>();
    }

    void Frames(int n, float dt = kFrame) { engine.StepFrames(n, dt); }
};

using testsupport::ReadFields;

}  // namespace gameplay_test
