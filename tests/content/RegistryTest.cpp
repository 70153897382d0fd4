// The component and asset type registries: registering again, conflicting names, lookups by
// name and the names of instances.
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "tests/content/ContentTestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

// Checks that a registered type keeps one name and a name keeps one type, for components and for
// assets alike. The fixture starts with the test types already registered, so the tests go
// straight on to repeats, clashes and unknown names. The last test swaps in a new Engine and
// expects those registrations to be gone.
class Registries : public ContentTest {};

class Loose : public Component {};

TEST_F(Registries, AllowRepeatsButNotSecondMeanings) {
    EXPECT_NO_THROW(ComponentRegistry::Register<Probe>("Probe"));  // each Engine set-up repeats
    EXPECT_THROW(ComponentRegistry::Register<Spinner>("Probe"), GameError);
    EXPECT_THROW(ComponentRegistry::Register<Probe>("Probe2"), GameError);
    EXPECT_THROW(ComponentRegistry::Register<Loose>(""), GameError);
    EXPECT_THROW(ComponentRegistry::Register<Transform>("Transform"), GameError);
    EXPECT_NO_THROW(AssetTypes::Register<Settings>("Settings"));
    EXPECT_THROW(AssetTypes::Register<OtherAsset>("Settings"), GameError);
}

TEST_F(Registries, CreateByNameAndNameInstances) {
    GameObject& o = GameObject::Create("O");
    Component& made = o.AttachComponent(ComponentRegistry::Create("Spinner"));
    EXPECT_NE(dynamic_cast<Spinner*>(&made), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf(made), "Spinner");
    EXPECT_EQ(ComponentRegistry::NameOf(o.transform()), "Transform");
    // Loose has no successful registration, yet it still gets a name, that of its class.
    EXPECT_EQ(ComponentRegistry::NameOf(o.AddComponent<Loose>()), "Loose");
    EXPECT_THROW((void)ComponentRegistry::Create("Nope"), GameError);
    // An unknown asset type gives null, where an unknown component name throws.
    EXPECT_EQ(AssetTypes::Create("Nope"), nullptr);
    EXPECT_EQ(AssetTypes::NameOf(*AssetTypes::Create("OtherAsset")), "OtherAsset");
}

TEST_F(Registries, ResetWithTheEngine) {
    // Ends the old Engine first, because the assignment alone would build the new one while the
    // old still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    EXPECT_FALSE(ComponentRegistry::Has("Probe"));
    EXPECT_FALSE(AssetTypes::Has("Settings"));
}

}  // namespace
