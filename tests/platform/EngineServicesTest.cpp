// The services a run is handed with its engine: made from the run's config when the engine is
// made (the content's layer table, the content's sound bank without a device, the analytics log
// of the run's data folder), read through each module's own door, and gone with the engine.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/EngineServices.h"
#include "tests/support/TempFolder.h"

namespace {

engine::RunConfig ConfigIn(const TempFolder& data) {
    engine::RunConfig config;
    config.contentRoot = BRISKO_CONTENT_DIR;
    config.dataFolder = data.Path();
    config.headless = true;
    return config;
}

TEST(EngineServices, TheEngineIsMadeWithTheRunsServicesAndTheModulesReadThem) {
    TempFolder data;
    engine::Engine engine(ConfigIn(data), engine::EngineServices::Make);
    const engine::EngineServices services = engine::EngineServices::Of(engine);
    EXPECT_EQ(engine::Physics::Find(), &services.physics);
    EXPECT_EQ(&engine::Physics::World(), &services.physics);
    EXPECT_EQ(engine::NavMesh::Find(), &services.navigation);
    EXPECT_EQ(&engine::AudioService::Get(), &services.audio);
    EXPECT_EQ(&engine::AnalyticsLog::Of(engine), &services.analytics);
    // The content's layer table came with the physics world; no device in a run made this way.
    EXPECT_EQ(engine::PhysicsLayers::NameToLayer("Characters"), 3);
    EXPECT_FALSE(services.audio.HasDevice());
    // The analytics log writes into the run's data folder.
    engine::AnalyticsClient::StartTimer("one");
    std::ifstream in(data / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"startTimer\""), std::string::npos) << text.str();
}

TEST(EngineServices, TheServicesGoWithTheirEngine) {
    TempFolder data;
    {
        engine::Engine engine(ConfigIn(data), engine::EngineServices::Make);
        ASSERT_NE(engine::Physics::Find(), nullptr);
    }
    EXPECT_EQ(engine::Physics::Find(), nullptr);  // no engine at all
    engine::Engine next;
    EXPECT_EQ(engine::Physics::Find(), nullptr);
    EXPECT_EQ(engine::NavMesh::Find(), nullptr);
    EXPECT_EQ(engine::AudioService::Find(), nullptr);
    EXPECT_EQ(next.services().Find<engine::AnalyticsLog>(), nullptr);
    // A module's door still makes a bare service on an engine made without them.
    engine::PhysicsWorld& bare = engine::Physics::World();
    EXPECT_EQ(engine::Physics::Find(), &bare);
}

}  // namespace
