// The stock actions: random outcomes and points, the development log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/behaviour/Blackboard.h"
#include "game/ai/behaviour/Breakpoint.h"
#include "game/ai/behaviour/Log.h"
#include "game/ai/behaviour/RandomFailure.h"
#include "game/ai/behaviour/RandomPosition.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::Breakpoint;
using BehaviourTreeSystem::Runtime::RandomFailure;
using BehaviourTreeSystem::Runtime::RandomPosition;
using BehaviourTreeSystem::Runtime::Core::Blackboard;
using LogNode = BehaviourTreeSystem::Runtime::Log;

// Ticks single action nodes directly, without a tree or runner, and checks their result and side
// effect. Chance is handled by seeding engine::Random and asserting ranges over many ticks, not
// exact draws. Each test creates an Engine before it ticks a node.
TEST(Actions, RandomFailureFailsWithItsChanceOfFailure) {
    engine::Engine engine;
    engine::Random::Seed(5);
    // Failures allowed in 4000 ticks. Chances 0 and 1 must be exact; 0.25 expects 1000 give or
    // take 120, and 0.9 expects 3600 give or take 100, each more than four standard deviations.
    const std::vector<std::pair<float, std::pair<int, int>>> cases = {
        {0.0f, {0, 0}}, {1.0f, {4000, 4000}}, {0.25f, {880, 1120}}, {0.9f, {3500, 3700}}};
    for (const auto& [chance, range] : cases) {
        SCOPED_TRACE(chance);
        RandomFailure node;
        node.chanceOfFailure = chance;
        int failures = 0;
        for (int i = 0; i < 4000; ++i) failures += node.Execute() == F ? 1 : 0;
        EXPECT_GE(failures, range.first);
        EXPECT_LE(failures, range.second);
    }
}

TEST(Actions, RandomPositionWritesXAndZInsideItsRectangleAndLeavesY) {
    engine::Engine engine;
    engine::Random::Seed(3);
    Blackboard board;
    // The 7 is a marker: it must survive every write to x and z.
    board.moveToPosition = {0, 7, 0};
    RandomPosition node;
    // The second component bounds z, not y: x runs from -2 to 3 and z from 10 to 11.
    node.min = {-2, 10};
    node.max = {3, 11};
    node.blackboard = &board;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(node.Execute(), S);
        EXPECT_GE(board.moveToPosition.x, -2.0f);
        EXPECT_LE(board.moveToPosition.x, 3.0f);
        EXPECT_GE(board.moveToPosition.z, 10.0f);
        EXPECT_LE(board.moveToPosition.z, 11.0f);
        EXPECT_EQ(board.moveToPosition.y, 7.0f);
    }
}

TEST(Actions, LogAndBreakpointWriteToTheDevelopmentLogAndSucceed) {
    engine::Engine engine;
    engine::LogCapture capture;
    LogNode log;
    log.message = "hola";
    EXPECT_EQ(log.Execute(), S);
    Breakpoint bp;
    EXPECT_EQ(bp.Execute(), S);
    EXPECT_EQ(capture.IndexOf("hola"), 0);
    EXPECT_TRUE(capture.Contains("Trigging Breakpoint"));
}

}  // namespace
