// Settings assets and the named-resource store: lookups, cycles, type checks, the index, and
// their lifetime.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameError.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ErrorCapture.h"

using namespace engine;
using namespace content_test;

namespace {

// Asset JSON is written into a temporary content tree, an engine is started over it, and what
// AssetDatabase and Resources return is compared by address, by value or by error text. Comparing
// addresses shows that an asset is one shared instance, whichever route reaches it. Boot() sets up
// the name index, so a file is written before the Boot() meant to find it, and a test about index
// errors wraps Boot() itself. Restart() replaces the engine but keeps the folder, which separates
// run-time state from what the files say.
class Assets : public ContentTest {};

using testsupport::ErrorOf;

TEST_F(Assets, ReferencesMayFormCycles) {
    // An asset's name is its file name without folder or extension, so deep/B.json is plain "B".
    // The elements are references to the base type Asset, which is why a Settings and an
    // OtherAsset from the other tree can share one list.
    Write("assets/A.json", R"({ "type": "Settings", "fields": { "level": 1, "next": "B",
                                 "elements": ["B", "A", "Note"] } })");
    Write("assets/deep/B.json", R"({ "type": "Settings", "fields": { "level": 2, "next": "A" } })");
    Write("resources/Note.json", R"({ "type": "OtherAsset", "fields": { "note": "hi" } })");
    Boot();
    Settings& a = AssetDatabase::Load<Settings>("A");
    Settings& b = AssetDatabase::Load<Settings>("B");
    EXPECT_EQ(a.next.Get(), &b);
    EXPECT_EQ(b.next.Get(), &a);
    EXPECT_EQ(b.level, 2);
    ASSERT_EQ(a.elements.size(), 3u);
    // Element 1 is "A" itself, so a name has to resolve to an asset whose own fields are still
    // being read.
    EXPECT_EQ(a.elements[1].Get(), &a);
    EXPECT_EQ(a.GetName(), "A");
    EXPECT_EQ(&AssetDatabase::Load<Settings>("A"), &a);  // created once, kept
}

TEST_F(Assets, LookupsCheckNamesAndTypes) {
    Write("assets/A.json", R"({ "type": "Settings" })");
    Boot();
    EXPECT_EQ(AssetDatabase::Find<Settings>("Missing"), nullptr);
    EXPECT_NE(AssetDatabase::Find<Settings>("A"), nullptr);
    // Asking for the base type matches a Settings too; only an unrelated type is refused.
    EXPECT_NE(AssetDatabase::Find<Asset>("A"), nullptr);
    EXPECT_EQ(ErrorOf([] { AssetDatabase::Load<Settings>("Missing"); }),
              "No asset named \"Missing\" in content/assets or content/resources");
    EXPECT_EQ(ErrorOf([] { AssetDatabase::Load<OtherAsset>("A"); }),
              "content/assets/A.json: asset \"A\" is a Settings, not a OtherAsset");
    // Find returns null only for an unknown name. A known name of the wrong type is an error here
    // just as it is in Load.
    EXPECT_EQ(ErrorOf([] { AssetDatabase::Find<OtherAsset>("A"); }),
              "content/assets/A.json: asset \"A\" is a Settings, not a OtherAsset");
}

TEST_F(Assets, FileErrorsNameTheFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([1])", "content/assets/X.json: expected an object with \"type\" and \"fields\""},
        {R"({ "type": "Nope" })", "content/assets/X.json: unknown asset type \"Nope\""},
        {R"({ "fields": {} })", "content/assets/X.json: \"type\" must name an asset type"},
        {R"({ "type": "Settings", "feilds": {} })",
         "content/assets/X.json: unknown member \"feilds\""},
        {R"({ "type": "Settings", "fields": { "lvl": 1 } })",
         "content/assets/X.json: field \"lvl\": unknown field"},
        {R"({ "type": "Settings", "fields": { "next": "Nope" } })",
         "content/assets/X.json: field \"next\": no asset named \"Nope\""},
        {R"({ "type": "Settings", "fields": { "prefab": "Root/Child" } })",
         "content/assets/X.json: field \"prefab\": an asset can reference objects only in prefabs"},
        {R"({ "type": "Settings", "fields": { "next": "X", "level": "x" } })",
         "content/assets/X.json: field \"level\": expected an integer, got \"x\""},
    };
    // Boot() stands outside ErrorOf, so even the text [1] must pass the boot and fail only when X
    // is loaded.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Restart() discards the assets of the previous case but also boots over its old X.json,
        // so Boot() runs again once the new text is written.
        Restart();
        Write("assets/X.json", text);
        Boot();
        // Only the start of the message is compared, which lets an error continue after the
        // expected part. A shorter message still fails, because substr stops at its end.
        EXPECT_EQ(ErrorOf([] { AssetDatabase::Load<Settings>("X"); }).substr(0, expected.size()),
                  expected);
    }
}

TEST_F(Assets, AFailedLoadLeavesNoHalfReadAssets) {
    Write("assets/A.json", R"({ "type": "Settings", "fields": { "next": "B" } })");
    Write("assets/B.json", R"({ "type": "Settings", "fields": { "next": "A", "level": "bad" } })");
    Boot();
    // A is requested, yet the message names B.json, since following "next" is what reads B.
    const std::string first = ErrorOf([] { AssetDatabase::Load<Settings>("A"); });
    EXPECT_NE(first.find("content/assets/B.json: field \"level\""), std::string::npos) << first;
    // B was created while A loaded; the failure undid it, so B reports its error again.
    EXPECT_EQ(ErrorOf([] { AssetDatabase::Load<Settings>("B"); }), first);
}

TEST_F(Assets, NamesAreUniqueAcrossBothTrees) {
    // Different subfolders don't make the two names distinct: both files reduce to "Shop".
    Write("assets/menu/Shop.json", R"({ "type": "Settings" })");
    Write("resources/Shop.json", R"({ "type": "Settings" })");
    EXPECT_EQ(ErrorOf([this] { Boot(); }),
              "Two assets are named \"Shop\": content/assets/menu/Shop.json and "
              "content/resources/Shop.json");
}

TEST_F(Assets, ResourcesSeeOnlyTheResourcesTree) {
    Write("assets/Hidden.json", R"({ "type": "Settings" })");
    Write("resources/Init.json", R"({ "type": "Settings", "fields": { "next": "Hidden" } })");
    Boot();
    Settings* init = Resources::Load<Settings>("Init");
    ASSERT_NE(init, nullptr);
    // The limit applies to lookups through Resources, not to references: a resource may point at
    // an asset outside its tree.
    EXPECT_EQ(init->next.Get(), &AssetDatabase::Load<Settings>("Hidden"));
    EXPECT_EQ(Resources::Load<Settings>("Hidden"), nullptr);
    EXPECT_EQ(Resources::Load<Settings>("Missing"), nullptr);
    EXPECT_THROW(Resources::Load<OtherAsset>("Init"), GameError);
}

TEST_F(Assets, LoadAllTakesOneTypeFromAFolderOfResources) {
    Write("assets/tags/Hidden.json", R"({ "type": "Settings" })");
    Write("resources/tags/B.json", R"({ "type": "Settings" })");
    Write("resources/tags/deep/A.json", R"({ "type": "Settings" })");
    Write("resources/tags/Note.json", R"({ "type": "OtherAsset" })");
    Write("resources/tagsnot/C.json", R"({ "type": "Settings" })");
    Boot();
    std::vector<std::string> names;
    for (Settings* s : Resources::LoadAll<Settings>("tags")) names.push_back(s->GetName());
    // The result is ordered by asset name, not by path: tags/B.json would sort before
    // tags/deep/A.json. The folder is matched as a whole name, so tagsnot is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    // With no folder given, A, B and C count. Note has another type and Hidden is not a resource.
    EXPECT_EQ(Resources::LoadAll<Settings>().size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<Settings>("missing").empty());
}

TEST_F(Assets, LiveUntilTheEngineIsTornDown) {
    Write("assets/A.json", R"({ "type": "Settings", "fields": { "level": 1 } })");
    Boot();
    Settings& a = AssetDatabase::Load<Settings>("A");
    a.level = 5;  // run-time state of the asset
    Ref<Settings> held = &a;
    EXPECT_EQ(AssetDatabase::Load<Settings>("A").level, 5);
    // This destroys the asset behind a, so from here on only held may be examined; a Ref turns
    // false when its target is gone.
    Restart();
    EXPECT_FALSE(held);
    EXPECT_EQ(AssetDatabase::Load<Settings>("A").level, 1);
}

}  // namespace
