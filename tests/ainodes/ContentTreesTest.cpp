// Every behaviour tree of the game's content loads with the game's node types and is clean of
// what the tree editor would change.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "game/ai/behaviour/BehaviourSetup.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/TreeLint.h"
#include "game/ai/nodes/NodesSetup.h"

namespace {

using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::LintTree;

// Walks all asset names and checks the trees among them, reporting every problem of every tree in
// one run instead of stopping at the first.
TEST(ContentTrees, EveryTreeOfTheGameLoadsAndIsLintClean) {
    engine::Engine engine;
    RegisterBehaviourTypes();
    RegisterGameNodeTypes();
    engine::ContentBoot::Start(BRISKO_CONTENT_DIR);
    int trees = 0;
    for (const std::string& name : engine::AssetDatabase::Names()) {
        const std::string file = engine::AssetDatabase::FileOf(name).generic_string();
        // generic_string writes forward slashes on each platform, so this match also works on
        // Windows.
        if (file.find("/assets/ai/trees/") == std::string::npos) continue;
        SCOPED_TRACE(file);
        // Counted before loading, so a tree that fails to load still counts.
        ++trees;
        std::vector<std::string> issues;
        try {
            issues = LintTree(engine::AssetDatabase::Load<BehaviourTree>(name));
        } catch (const engine::GameError& e) {
            // Recorded without leaving the loop; issues stays empty and the next tree is still
            // checked.
            ADD_FAILURE() << e.what();
        }
        for (const auto& issue : issues) ADD_FAILURE() << issue;
    }
    // Without this floor, a moved folder would match no file and the test would pass having
    // checked nothing.
    EXPECT_GE(trees, 3);
}

}  // namespace
