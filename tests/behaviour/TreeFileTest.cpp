// Trees as content files: a file reads into the nodes it names with their fields, writes back
// to the same document, and a broken tree is an error naming the file and the node's path. The
// lint reports the editor's clean-ups without changing the tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentBoot.h"
#include "engine/content/ContentJson.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "game/ai/behaviour/BehaviourSetup.h"
#include "game/ai/behaviour/BehaviourTreesManager.h"
#include "game/ai/behaviour/Parallel.h"
#include "game/ai/behaviour/Repeat.h"
#include "game/ai/behaviour/Sequencer.h"
#include "game/ai/behaviour/TreeLint.h"
#include "game/ai/behaviour/Wait.h"
#include "tests/behaviour/BehaviourTestSupport.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::Parallel;
using BehaviourTreeSystem::Runtime::Sequencer;
using BehaviourTreeSystem::Runtime::Wait;
using BehaviourTreeSystem::Runtime::Core::LintTree;
using BehaviourTreeSystem::Runtime::Decorators::Repeat;

// Writes JSON assets into a temporary content folder, boots the content system on it and loads
// trees and managers through AssetDatabase. The order matters: files are written first, Boot then
// registers the node types and starts the content, and only then can a test load by name. The one
// test that adds a file after Boot calls AssetDatabase::Index before loading it. Loaded trees are
// checked through their node list, their JSON dump or the text of the error. The last test builds
// its tree in code and needs none of this.
class TreeFileTest : public ::testing::Test {
protected:
    // `fields` is the text of a JSON object with the tree's own fields. The name given here is
    // also the file's name, so "Unknown" shows up in errors as ai/trees/Unknown.json.
    void Write(const std::string& name, const std::string& fields) {
        testsupport::WriteAsset(folder_.Path(), "ai/trees", name, "BehaviourTree", fields);
    }
    void Boot() {
        // Registration comes before the content starts, so that the "type" names in the files can
        // be resolved by any later load.
        RegisterBehaviourTypes();
        engine::ContentBoot::Start(folder_.Path());
    }
    // The error of loading `name`.
    static std::string LoadError(const std::string& name) {
        return testsupport::ErrorOf([&] { engine::AssetDatabase::Load<BehaviourTree>(name); });
    }
    engine::Engine engine_;
    TempFolder folder_;
};

// Mixes single children with child lists, and numbers, flags, strings and a pair among the fields.
// Repeat leaves out restartOnSuccess on purpose of the check on its default below.
const char* const kPasser = R"({"rootNode": {"type": "RootNode", "child": {
  "type": "Sequencer", "overrideName": "pass", "children": [
    {"type": "Wait", "duration": 2.5, "rangeVariation": [0, 1], "child": {"type": "Log", "message": "hi"}},
    {"type": "Repeat", "restartOnFailure": false, "child": {"type": "RandomFailure", "chanceOfFailure": 0.25}},
    {"type": "Parallel", "abortOnAnyFail": true, "children": [{"type": "Breakpoint"}]}
  ]}}})";

TEST_F(TreeFileTest, AFileReadsIntoTheNodesItNamesAndWritesBackTheSame) {
    Write("Passer", kPasser);
    Boot();
    auto& tree = engine::AssetDatabase::Load<BehaviourTree>("Passer");
    // The list holds every node at any depth: RootNode, Sequencer, Wait, Log, Repeat,
    // RandomFailure, Parallel and Breakpoint make 8. The root is entry 0 and its child entry 1, so
    // adding a node to kPasser changes this count.
    ASSERT_EQ(tree.nodes.size(), 8u);
    auto* seq = dynamic_cast<Sequencer*>(tree.nodes[1]);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->overrideName, "pass");
    auto* wait = dynamic_cast<Wait*>(seq->children[0].get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->duration, 2.5f);
    EXPECT_EQ(wait->rangeVariation.y, 1.0f);
    auto* repeat = dynamic_cast<Repeat*>(seq->children[1].get());
    ASSERT_NE(repeat, nullptr);
    // The file does not mention this field, so true is its default, while the false on the next
    // line comes from the file.
    EXPECT_TRUE(repeat->restartOnSuccess);
    EXPECT_FALSE(repeat->restartOnFailure);
    // A cast to a reference throws std::bad_cast on the wrong type, so no null check is needed
    // here.
    EXPECT_TRUE(dynamic_cast<Parallel&>(*seq->children[2]).abortOnAnyFail);

    // Writing the tree and reading that document again gives the same document.
    const engine::Json written = engine::JsonFieldWriter::Dump(tree);
    EXPECT_EQ(written["rootNode"]["child"]["children"][1]["child"]["type"], "RandomFailure");
    // The dump is stored under a second name, so that the load below reads the new file and not
    // the tree already loaded as Passer. The comparison is between two dumps, which keeps the
    // layout of the handwritten text out of it.
    Write("Copy", written.dump());
    // Copy was written after Boot, so the database has to index the folder again to find it.
    engine::AssetDatabase::Index();
    EXPECT_EQ(engine::JsonFieldWriter::Dump(engine::AssetDatabase::Load<BehaviourTree>("Copy")),
              written);
}

TEST_F(TreeFileTest, BrokenTreesAreErrorsNamingTheFileAndTheNode) {
    struct Case {
        const char* name;
        const char* fields;
        // The whole message from "content/" on. The path leads to the node at fault, such as
        // children[1] for the unknown type beside a good Log. An empty slot has no node to point
        // at, so NullChild's path stops at the Sequencer and the message names the slot.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"Unknown", R"({"rootNode": {"type": "RootNode", "child": {"type": "Sequencer",
           "children": [{"type": "Log"}, {"type": "Teleport"}]}}})",
         "content/assets/ai/trees/Unknown.json: field \"rootNode.child.children[1]\": unknown node "
         "type \"Teleport\""},
        {"NoChild", R"({"rootNode": {"type": "RootNode", "child": {"type": "Selector",
           "children": [{"type": "Inverter"}]}}})",
         "content/assets/ai/trees/NoChild.json: field \"rootNode.child.children[0]\": Inverter has "
         "no child"},
        {"NullChild", R"({"rootNode": {"type": "RootNode", "child": {"type": "Sequencer",
           "children": [{"type": "Log"}, null]}}})",
         "content/assets/ai/trees/NullChild.json: field \"rootNode.child\": Sequencer has a "
         "missing "
         "child at children[1]"},
        {"EmptyRandom", R"({"rootNode": {"type": "RootNode", "child": {"type": "Succeed",
           "child": {"type": "RandomSelector"}}}})",
         "content/assets/ai/trees/EmptyRandom.json: field \"rootNode.child.child\": RandomSelector "
         "has no children"},
        {"RootAlone", R"({"rootNode": {"type": "RootNode"}})",
         "content/assets/ai/trees/RootAlone.json: field \"rootNode\": RootNode has no child"},
        {"NoRoot", R"({})",
         "content/assets/ai/trees/NoRoot.json: field \"rootNode\": the tree has no root node"},
        {"BadField", R"({"rootNode": {"type": "RootNode", "child": {"type": "Wait",
           "duraton": 2, "child": {"type": "Log"}}}})",
         "content/assets/ai/trees/BadField.json: field \"rootNode.child.duraton\": unknown field"},
        {"NotANode", R"({"rootNode": {"type": "RootNode", "child": "Log"}})",
         "content/assets/ai/trees/NotANode.json: field \"rootNode.child\": expected a node object "
         "with \"type\", got \"Log\""},
    };
    for (const auto& c : cases) Write(c.name, c.fields);
    // Booting has to succeed with all the broken files in the folder, since each error is expected
    // from the load of its own tree.
    Boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(c.name);
        // Drops whatever precedes "content/", which may differ from run to run. If the text is
        // absent, find gives npos and substr would throw; the clamp to size() yields an empty
        // string instead, and the comparison reports the mismatch.
        EXPECT_EQ(error.substr(std::min(error.find("content/"), error.size())), c.error);
    }
}

TEST_F(TreeFileTest, LintReportsTheEditorsCleanUpsAndChangesNothing) {
    Write("Sloppy", R"({"rootNode": {"type": "RootNode", "child": {"type": "Sequencer",
      "children": [{"type": "Wait", "duration": 0.2, "rangeVariation": [-1, -1], "child": {"type": "Log"}},
                   {"type": "Timeout", "duration": 1, "rangeVariation": [3, 4], "child": {"type": "Log"}},
                   {"type": "Wait", "child": {"type": "Log"}}]}}})");
    Boot();
    auto& tree = engine::AssetDatabase::Load<BehaviourTree>("Sloppy");
    // Taken before the lint, so that a correction written into the tree instead of merely reported
    // would show in the second dump.
    const engine::Json before = engine::JsonFieldWriter::Dump(tree);
    const auto issues = LintTree(tree);
    // The checks build on each other's corrected value. The first Wait has x -1, which counts as
    // raised to 0, and that 0 is then above y -1, so it gets two lines. The Timeout's x 3 is
    // within y 4 but above duration 1. The last Wait keeps its defaults and gets no line.
    EXPECT_EQ(issues,
              (std::vector<std::string>{
                  "rootNode.child.children[0]: Wait: rangeVariation.x -1 is below 0 (the editor "
                  "raises it to 0)",
                  "rootNode.child.children[0]: Wait: rangeVariation.x 0 is above "
                  "rangeVariation.y -1 (the editor lowers it)",
                  "rootNode.child.children[1]: Timeout: rangeVariation.x 3 is above duration 1 "
                  "(the editor lowers it)"}));
    EXPECT_EQ(engine::JsonFieldWriter::Dump(tree), before);
}

TEST_F(TreeFileTest, TheManagerPicksARandomEnemyTreeOrTheDefault) {
    const char* tree = R"({"rootNode": {"type": "RootNode", "child": {"type": "Log"}}})";
    for (const char* name : {"A", "B", "C", "D"}) Write(name, tree);
    // Managers have their own folder and asset type, so the fixture's Write does not fit. Their
    // fields refer to trees by name.
    auto writeManager = [&](const std::string& name, const std::string& fields) {
        testsupport::WriteAsset(folder_.Path(), "managers", name, "BehaviourTreesManager", fields);
    };
    writeManager("Random",
                 R"({"enemyBehaviourTrees": ["A", "B", "C"], "defaultBehaviourTree": "D"})");
    writeManager(
        "Fixed",
        R"({"useRandomBehaviour": false, "enemyBehaviourTrees": ["A"], "defaultBehaviourTree": "D"})");
    writeManager("Empty", R"({"enemyBehaviourTrees": [], "defaultBehaviourTree": "D"})");
    writeManager("Hole", R"({"enemyBehaviourTrees": ["A", null]})");
    writeManager("NoDefault", R"({"useRandomBehaviour": false})");
    Boot();
    // A fixed seed makes the picks repeatable. With a fair choice among three trees, 60 draws
    // would miss a given one with a chance of about 3 in 100 billion.
    engine::Random::Seed(9);
    auto& random = engine::AssetDatabase::Load<BehaviourTreesManager>("Random");
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) picked.insert(random.GetEnemyBehaviour()->GetName());
    // D is absent because the default takes no part in the random choice. The file omits
    // useRandomBehaviour, so random is the default mode.
    EXPECT_EQ(picked, (std::set<std::string>{"A", "B", "C"}));
    auto& fixed = engine::AssetDatabase::Load<BehaviourTreesManager>("Fixed");
    // The list here holds only A, so a pick from it would show at once.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fixed.GetEnemyBehaviour()->GetName(), "D");
    auto& empty = engine::AssetDatabase::Load<BehaviourTreesManager>("Empty");
    // The default tree is no fallback for an empty list in random mode. Such a manager loads, and
    // the error comes only when a tree is asked for.
    EXPECT_EQ(testsupport::ErrorOf([&] { (void)empty.GetEnemyBehaviour(); }), "List is empty");
    const auto errorOf = [](const char* name) {
        return testsupport::ErrorOf(
            [&] { engine::AssetDatabase::Load<BehaviourTreesManager>(name); });
    };
    // Unlike the empty list, a null entry already fails the load, and the message gives its index.
    EXPECT_THAT(errorOf("Hole"),
                testing::HasSubstr("field \"enemyBehaviourTrees[1]\": no tree named"));
    EXPECT_THAT(errorOf("NoDefault"), testing::HasSubstr("field \"defaultBehaviourTree\""));
}

// The tree is built in code because a file with a null child is refused on load, as the NullChild
// case shows.
TEST(TreeLint, ReportsEmptyChildEntriesOfATreeBuiltInCode) {
    Trace t;
    auto tree = TreeOf(Composite<Sequencer>(Nodes(Act(t, "A", {S}))));
    // Entry 1 of the node list is the Sequencer, after the root. The null goes in after TreeOf has
    // filled that list, so the lint can find it only through `children`, where it takes index 1
    // behind A.
    static_cast<Sequencer*>(tree->nodes[1])->children.push_back(nullptr);
    EXPECT_EQ(LintTree(*tree), (std::vector<std::string>{
                                   "rootNode.child: Sequencer: children[1] is empty (the editor "
                                   "drops it)"}));
}

}  // namespace
