// Every kind of content error fails the load with the file, the object path and the field in
// the message, leaves no objects behind and never touches the data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ErrorCapture.h"

using namespace engine;
using namespace content_test;

namespace {

// Objects wrapped around a component of `fields` on "Root/Child".
std::string WithProbe(const std::string& fields) {
    // The argument is pasted in as the value of "fields", so it must be a complete JSON object.
    // The two roots named "Twin" exist for the ambiguous path case.
    return R"({ "objects": [ { "name": "Root", "children": [ { "name": "Child", "components": [
        { "type": "Probe", "fields": )" +
           fields + R"( } ] } ] }, { "name": "Twin" }, { "name": "Twin" } ] })";
}

// This prefix has to match the object path and component type that WithProbe writes. Each case
// appends the quoted field path, which joins indexes and members: a bad first step in the second
// phase is reported as "phases[1].steps[0]".
const std::string F = "content/scenes/Bad.json: object \"Root/Child\": component \"Probe\": field ";

// Every case loads one broken scene in an engine of its own and looks for the expected text
// anywhere in the error. Lines and columns count from 1 and point at the start of the offending
// number: in the 1e999 case the second line has 29 characters before the 1, hence column 30, and
// in the -1e400 case the minus sign is character 44. The count 3000000000 is a valid JSON integer
// but exceeds the int maximum of 2147483647, so it gets a range error and not a type error.
TEST(ContentErrors, NameTheFileObjectAndField) {
    // {content of content/scenes/Bad.json, part of the error message}
    const std::vector<std::pair<std::string, std::string>> cases = {
        // scene file structure
        {R"({ "objects": [ { "name": "A" }, )", "content/scenes/Bad.json: invalid JSON at line 1"},
        {"{ \"objects\": [\n { \"name\": \"A\", \"position\": [1e999, 0, 0] } ] }",
         "content/scenes/Bad.json: invalid JSON at line 2, column 30: the number 1e999 is too "
         "large"},
        {R"({ "objects": [ { "name": "A", "position": [-1e400, 0, 0] } ] })",
         "content/scenes/Bad.json: invalid JSON at line 1, column 44: the number -1e400 is too "
         "large"},
        {R"({ "objects": {} })", "content/scenes/Bad.json: \"objects\" must be an array"},
        {R"({ "objects": [], "extra": 1 })", "content/scenes/Bad.json: unknown member \"extra\""},
        {R"({ "objects": [ { "active": true } ])", ""},  // invalid JSON, any message
        {R"({ "objects": [ { "active": true } ] })",
         "content/scenes/Bad.json: object \"objects[0]\": \"name\": missing"},
        {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "colour": 1 } ] } ] })",
         "content/scenes/Bad.json: object \"A/B\": \"colour\": unknown member of an object entry"},
        {R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
         "object \"A\": \"position\": expected an array of 3 numbers, got an array"},
        {R"({ "objects": [ { "name": "A/B" } ] })", "\"name\": must not contain '/'"},
        {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "dontDestroyOnLoad": true } ] } ] })",
         "object \"A/B\": \"dontDestroyOnLoad\": only root objects can survive scene loads"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
         "content/scenes/Bad.json: object \"A\": component \"Nope\": unknown component type"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Transform" } ] } ] })",
         "component \"Transform\": set position, rotation and scale on the object instead"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "feilds": {} } ] } ] })",
         "component \"Probe\": unknown member \"feilds\""},
        {R"({ "objects": [ { "name": "A", "prefab": "Missing" } ] })",
         "object \"A\": \"prefab\": no prefab named \"Missing\""},
        {R"({ "objects": [ { "name": "A", "overrides": [] } ] })",
         "\"overrides\": only prefab instances have overrides"},
        // fields
        {WithProbe(R"({ "cuont": 1 })"), F + "\"cuont\": unknown field"},
        {WithProbe(R"({ "count": "3" })"), F + "\"count\": expected an integer, got \"3\""},
        {WithProbe(R"({ "count": 1.5 })"), F + "\"count\": expected an integer, got 1.5"},
        {WithProbe(R"({ "count": 3000000000 })"), F + "\"count\": integer out of range"},
        {WithProbe(R"({ "flag": 1 })"), F + "\"flag\": expected true or false, got 1"},
        {WithProbe(R"({ "ratio": null })"), F + "\"ratio\": expected a number, got null"},
        {WithProbe(R"({ "label": 5 })"), F + "\"label\": expected a string, got 5"},
        {WithProbe(R"({ "v3": [1, 2] })"), F + "\"v3\": expected an array of 3 numbers"},
        {WithProbe(R"({ "cell": [1, 2.5] })"), F + "\"cell\": expected an array of 2 integers"},
        {WithProbe(R"({ "tint": "#GG0000" })"), F + "\"tint\": expected a colour"},
        {WithProbe(R"({ "numbers": [1, "x"] })"), F + "\"numbers[1]\": expected an integer"},
        {WithProbe(R"({ "numbers": 3 })"), F + "\"numbers\": expected an array, got 3"},
        {WithProbe(R"({ "tuning": { "sped": 2 } })"), F + "\"tuning.sped\": unknown field"},
        {WithProbe(R"({ "phases": [ {}, { "steps": [true] } ] })"),
         F + "\"phases[1].steps[0]\": expected an integer, got true"},
        // references
        {WithProbe(R"({ "target": "Root/Nobody" })"),
         F + "\"target\": no object at path \"Root/Nobody\""},
        {WithProbe(R"({ "target": "Twin" })"),
         F + "\"target\": object path \"Twin\" is ambiguous: several objects are named \"Twin\""},
        {WithProbe(R"({ "peer": "Root" })"),
         F + "\"peer\": object \"Root\" has no Probe component"},
        {WithProbe(R"({ "target": 5 })"), F + "\"target\": expected an object path"},
        {WithProbe(R"({ "group": ["Root", "Gone"] })"),
         F + "\"group[1]\": no object at path \"Gone\""},
        {WithProbe(R"({ "target": { "prefab": "Nope" } })"),
         F + "\"target\": no prefab named \"Nope\""},
        {WithProbe(R"({ "settings": "Unknown" })"), F + "\"settings\": no asset named \"Unknown\""},
        {WithProbe(R"({ "settings": "Note" })"),
         F + "\"settings\": asset \"Note\" is a OtherAsset, not a Settings"},
        {WithProbe(R"({ "settings": "Broken" })"),
         "content/assets/Broken.json: field \"level\": expected an integer, got \"high\""},
        // prefab instances
        {R"({ "objects": [ { "name": "I", "prefab": "Coin", "overrides": [
             { "object": "Mesh", "component": "Probe", "fields": {} } ] } ] })",
         "object \"I/Mesh\": component \"Probe\": no such component on the prefab instance"},
        {R"({ "objects": [ { "name": "I", "prefab": "Coin", "overrides": [
             { "object": "Nope", "component": "Spinner" } ] } ] })",
         "object \"I\": field \"overrides\": no object at path \"Nope\""},
        {R"({ "objects": [ { "name": "I", "prefab": "Coin", "overrides": [
             { "object": "Mesh", "component": "Spinner", "fields": { "sped": 1 } } ] } ] })",
         "content/scenes/Bad.json: object \"I/Mesh\": component \"Spinner\": field \"sped\": "
         "unknown field"},
        {R"({ "objects": [ { "name": "I", "prefab": "BadCoin" } ] })",
         "content/prefabs/BadCoin.json: object \"BadCoin/Mesh\": component \"Spinner\": field "
         "\"pivot\": no object at path \"Missing\" (relative to the prefab root)"},
        {R"({ "objects": [ { "name": "I", "prefab": "Loop" } ] })",
         "content/prefabs/Loop.json: prefab \"Loop\" contains an instance of itself"},
    };

    // One folder serves all cases. The assets and prefabs below are written once, and only
    // Bad.json changes from case to case.
    TempFolder temp;
    const auto content = temp.Path() / "content";
    // This is only a path. Nothing here creates the folder, so its existence at the end would mean
    // that a load had made it.
    const auto data = temp.Path() / "data";
    // Note is a valid asset of the wrong type for Probe's "settings" field, so the case fails on
    // the type and not on the name.
    WriteFile(content / "assets/Note.json", R"({ "type": "OtherAsset" })");
    // Broken fails while a scene reference pulls it in, and the message must then name this asset
    // file instead of the scene.
    WriteFile(content / "assets/Broken.json",
              R"({ "type": "Settings", "fields": { "level": "high" } })");
    // Mesh has a Spinner and no Probe. The override cases use that to tell a missing component, a
    // missing object and an unknown field apart.
    WriteFile(content / "prefabs/Coin.json", R"({ "name": "Coin", "children": [
        { "name": "Mesh", "components": [ { "type": "Spinner" } ] } ] })");
    // Paths inside a prefab start at the prefab's root, so "Missing" is looked up there, and the
    // error names the prefab file although a scene asked for the instance.
    WriteFile(content / "prefabs/BadCoin.json", R"({ "name": "BadCoin", "children": [
        { "name": "Mesh", "components": [ { "type": "Spinner", "fields": { "pivot": "Missing" } } ] } ] })");
    // The prefab contains an instance of itself, so building it without a check would never end.
    WriteFile(content / "prefabs/Loop.json",
              R"({ "name": "Loop", "children": [ { "prefab": "Loop" } ] })");

    for (const auto& [scene, expected] : cases) {
        SCOPED_TRACE(scene);
        // A fresh engine for each case keeps assets and objects of one failed load out of the
        // next, and makes the object counts comparable.
        Engine engine;
        // This test doesn't use the ContentTest fixture, so it repeats the fixture's steps by
        // hand: register the types, start the content, then set the data folder. A type added to
        // the fixture and used in a case must be registered here as well.
        ComponentRegistry::Register<Probe>("Probe");
        ComponentRegistry::Register<Spinner>("Spinner");
        AssetTypes::Register<Settings>("Settings");
        AssetTypes::Register<OtherAsset>("OtherAsset");
        ContentBoot::Start(content);
        // The local variable engine doesn't get in the way here: a name before :: is looked up
        // only among namespaces, types and templates, so engine:: still means the namespace.
        engine::Engine::Current().config().dataFolder = data;
        // The scene is written after the content has started. On the first pass Bad.json did not
        // exist at that point, so LoadScene has to read the file when it is called.
        WriteFile(content / "scenes/Bad.json", scene);
        // The count is taken right before the load, so objects that the engine or the start-up
        // created are not blamed on the scene.
        const std::size_t before = engine.ObjectCount();
        // A substring match lets some cases leave out the file name or the end of the message,
        // where only the middle part matters.
        EXPECT_THAT(testsupport::ErrorOf([&] { SceneManager::LoadScene("scenes/Bad"); }),
                    testing::HasSubstr(expected))
            << "loaded without an error";
        // Many cases fail after some objects could already have been built, for example on a
        // reference in a complete hierarchy, so an equal count means those were removed again.
        EXPECT_EQ(engine.ObjectCount(), before) << "a failed load left objects behind";
    }
    // Checked once after the loop, this covers the failed loads of all cases together.
    EXPECT_FALSE(std::filesystem::exists(data)) << "a failed load touched the data folder";
}

}  // namespace

namespace {

class ContentCheckAll : public ContentTest {};

// Two scenes, one prefab and two assets are checked in a single pass, and three of the five files
// are bad. One error must not stop the pass, and the errors come back with scenes first, then
// prefabs, then assets.
TEST_F(ContentCheckAll, ReportsEveryBadFileWithoutRunningHooks) {
    // Despite its name this file is a bad one: Probe::Fields has no "target2". Its "target" is
    // valid, so only one error is due.
    Write("scenes/Good.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Probe", "fields": { "target": "A", "target2": 1 } } ] } ] })");
    // This scene is valid and lies in a subfolder, so it must appear in the path list but not
    // among the errors.
    Write("scenes/menu/Fine.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Probe", "fields": { "target": "A" } } ] } ] })");
    // P has no object "X" for the pivot to point at.
    Write(
        "prefabs/P.json",
        R"({ "name": "P", "components": [ { "type": "Spinner", "fields": { "pivot": "X" } } ] })");
    // An array where an integer belongs makes S fail, while T has no fields at all and keeps its
    // defaults, which is no error.
    Write("assets/S.json", R"({ "type": "Settings", "fields": { "level": [] } })");
    Write("assets/T.json", R"({ "type": "Settings" })");
    Boot();
    // Scene paths are relative to the content folder, have no extension and include subfolders,
    // which is the form LoadScene accepts.
    EXPECT_EQ(ContentCheck::ScenePaths(),
              (std::vector<std::string>{"scenes/Good", "scenes/menu/Fine"}));
    const std::size_t before = engine_->ObjectCount();
    const auto errors = ContentCheck::CheckAll();
    // ASSERT ends the test here on a wrong count, because the lines below index errors[0] to
    // errors[2].
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("content/scenes/Good.json: object \"A\": component \"Probe\": field "
                             "\"target2\": unknown field"),
              std::string::npos);
    EXPECT_NE(errors[1].find("content/prefabs/P.json: object \"P\": component \"Spinner\""),
              std::string::npos);
    EXPECT_NE(errors[2].find("content/assets/S.json: field \"level\""), std::string::npos);
    EXPECT_EQ(engine_->ObjectCount(), before);  // scene objects are gone again
    EXPECT_EQ(SceneManager::sceneCount(), 2);   // and no scene was loaded
}

}  // namespace
