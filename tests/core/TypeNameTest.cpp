// Type names as the log and the registries print them, and the display text of objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeName.h"
#include "tests/core/CoreTestSupport.h"

namespace outer::inner {
struct Named {};
template <class T>
struct Box {};
}  // namespace outer::inner

namespace coretest {
namespace {

TEST(TypeName, FullNamesCarryTheirNamespacesAndShortNamesDropThem) {
    EXPECT_EQ(engine::FullTypeName<outer::inner::Named>(), "outer::inner::Named");
    EXPECT_EQ(engine::ShortTypeName<outer::inner::Named>(), "Named");
    EXPECT_EQ(engine::ShortTypeName<engine::Transform>(), "Transform");
    // Template arguments keep their own namespaces.
    EXPECT_EQ(engine::ShortTypeName<outer::inner::Box<outer::inner::Named>>(),
              "Box<outer::inner::Named>");
    EXPECT_EQ(engine::ShortTypeName("Plain"), "Plain");
}

class ObjectTextTest : public CoreTest {};

TEST_F(ObjectTextTest, ObjectsShowTheirNameAndFullType) {
    engine::GameObject& o = engine::GameObject::Create("Player");
    EXPECT_EQ(o.ToString(), "Player (engine::GameObject)");
    EXPECT_EQ(o.transform().ToString(), "Player (engine::Transform)");
    EXPECT_NE(o.GetInstanceID(), o.transform().GetInstanceID());
}

}  // namespace
}  // namespace coretest
