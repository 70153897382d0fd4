// Nicknames: the pool in use, random picks, and the table import.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "game/progression/nicknames/AutoUsername.h"
#include "game/progression/nicknames/NicknamesManager.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Nicknames::NicknamesManager;
using Nicknames::RandomStringPool;

// Drives the CSV import of a string pool, the manager's choice between its two pool fields, and
// the component that puts a drawn name and colour on a text object. Names flow from a pool,
// through the manager registered by InitializeSingleton, to each tag when its object is activated.
// The import test works on a bare pool, while the tests that draw names build an engine first. The
// tag colours come from a shared index, so the order in which tags are activated decides the
// result.
TEST(Nicknames, ImportKeepsUniqueCellsOfTheListedColumnsInFirstSeenOrder) {
    RandomStringPool pool;
    pool.values = {"old"};
    pool.ReadAndReplaceFromCsv(
        "name,origin,alias\n"
        "Bolt,en,Zap\r\n"
        "\"Doe, Jane\",en,Bolt\n"
        "\n"
        "  Kiwi  ,nz\n"
        "\"Say \"\"Hi\"\"\",xx,\"two\nlines\"\n"
        "Bolt,en,\n",
        {0, 2});
    // The header row counts as data, so "name" and "alias" come first. "Bolt" in the alias column
    // is a repeat and is dropped, the blank line and the empty last cell add nothing, and the Kiwi
    // row simply has no column 2. Outer spaces go, but a quoted comma or line break stays.
    EXPECT_EQ(pool.values, (std::vector<std::string>{"name", "alias", "Bolt", "Zap", "Doe, Jane",
                                                     "Kiwi", "Say \"Hi\"", "two\nlines"}));
    // Column 5 is past the row's end and -1 is before its start, so neither yields a cell. The
    // earlier values still go, because the import replaces them even when it finds nothing.
    pool.ReadAndReplaceFromCsv("a,b\n", {5, -1});
    EXPECT_TRUE(pool.values.empty());
}

TEST(Nicknames, TheManagerPrefersThePoolGivenDirectly) {
    engine::Engine engine;
    auto direct = MakeAsset<RandomStringPool>("Direct");
    direct->values = {"Ada"};
    auto other = MakeAsset<RandomStringPool>("Other");
    other->values = {"Bo"};
    auto manager = MakeAsset<NicknamesManager>("NicknamesManager");
    manager->defaultStringPoolSO = other.get();
    manager->InitializeSingleton();
    EXPECT_EQ(NicknamesManager::GetUsername(), "Bo");

    // This manager is never made the singleton, so Pool() is called on the object itself.
    auto second = MakeAsset<NicknamesManager>("NicknamesManager2");
    second->defaultStringPool = direct.get();
    second->defaultStringPoolSO = other.get();
    EXPECT_EQ(second->Pool().GetRandom(), "Ada");
    // A null reference passes the check as well; only an object that is not a pool is refused.
    EXPECT_TRUE(NicknamesManager::HasIRandomStringPool(nullptr));
    EXPECT_TRUE(NicknamesManager::HasIRandomStringPool(other.get()));
    EXPECT_FALSE(NicknamesManager::HasIRandomStringPool(manager.get()));

    auto empty = MakeAsset<NicknamesManager>("Empty");
    EXPECT_THROW((void)empty->Pool(), engine::GameError);
}

TEST(Nicknames, NameTagsTakeANameEachActivationAndTheColoursInTurn) {
    TempFolder folder;
    ProgressionGame game(folder.Path());
    auto pool = MakeAsset<RandomStringPool>("Pool");
    pool->values = {"Ada", "Bo"};
    auto manager = MakeAsset<NicknamesManager>("NicknamesManager");
    manager->defaultStringPool = pool.get();
    manager->InitializeSingleton();
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    game.tunables->enemyNickColors = {red, green, blue};

    auto tag = [](bool useRandomColor) -> engine::Text& {
        auto& object = engine::GameObject::Create("Tag");
        // The object stays inactive until the flag and the starting colour are set, because
        // activation is what draws the name and applies the colour.
        object.SetActive(false);
        auto& text = object.AddComponent<engine::Text>();
        text.color = engine::Color::White();
        object.AddComponent<Nicknames::AutoUsername>().useRandomColor = useRandomColor;
        object.SetActive(true);
        return text;
    };
    std::vector<engine::Color> colors;
    for (int i = 0; i < 4; ++i) colors.push_back(tag(true).color);
    // Three colours serve four tags, so the fourth wraps round to red and leaves the index at 1.
    EXPECT_EQ(colors, (std::vector<engine::Color>{red, green, blue, red}));
    engine::Text& plain = tag(false);
    EXPECT_EQ(plain.color, engine::Color::White());
    EXPECT_EQ(Nicknames::AutoUsername::NameColorIndex(), 1) << "a plain tag does not advance it";
    EXPECT_TRUE(plain.text() == "Ada" || plain.text() == "Bo") << plain.text();

    // Each activation draws again; with no colours a tag keeps its own.
    game.tunables->enemyNickColors.clear();
    engine::Text& again = tag(true);
    EXPECT_EQ(again.color, engine::Color::White());
    std::set<std::string> names;
    // With even draws, the chance that 40 activations show only one of the two names is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        again.gameObject().SetActive(false);
        again.gameObject().SetActive(true);
        names.insert(again.text());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ada", "Bo"}));
}

TEST(Nicknames, RandomPicksCoverThePoolAndAnEmptyPoolFails) {
    engine::Engine engine;
    RandomStringPool pool;
    pool.values = {"A", "B", "C"};
    std::set<std::string> seen;
    // With even draws, a given name is missed with a chance of (2/3)^200, so this does not fail by
    // luck in practice.
    for (int i = 0; i < 200; ++i) seen.insert(pool.GetRandom());
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
    pool.values.clear();
    EXPECT_EQ(testsupport::ErrorOf([&] { (void)pool.GetRandom(); }), "List is empty");
}

}  // namespace
