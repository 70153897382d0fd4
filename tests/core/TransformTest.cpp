// Transforms: world values through a chain of parents, the conversions between local and world
// space, re-parenting with and without keeping the world pose, and the hierarchy queries.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kEps = 1e-4f;

// A macro, so that a failure is reported at the line of the caller. Both arguments are evaluated
// once into locals, and do/while (0) makes the whole a single statement that takes its own
// semicolon.
#define EXPECT_VEC3_NEAR(actual, expected)            \
    do {                                              \
        const Vector3 a_ = (actual), e_ = (expected); \
        EXPECT_NEAR(a_.x, e_.x, kEps) << #actual;     \
        EXPECT_NEAR(a_.y, e_.y, kEps) << #actual;     \
        EXPECT_NEAR(a_.z, e_.z, kEps) << #actual;     \
    } while (0)

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and abs folds q and -q together. With a tolerance of 1e-4 this accepts differences of up to
    // about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kEps);
}

class TransformTest : public CoreTest {
protected:
    // Parent at (10, 0, 0), turned 90 degrees about Y, scaled 2; child at local (1, 0, 0).
    TransformTest()
        : parent(GameObject::Create("Parent").transform()),
          child(GameObject::Create("Child", parent).transform()) {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 0, 0});
        child.SetLocalEulerAngles({0, 90, 0});
    }
    // Declared before child, because members are initialized in this order and child's initializer
    // uses parent.
    Transform& parent;
    Transform& child;
};

// The child's position by hand: local (1, 0, 0) scaled by 2 is (2, 0, 0), turned it is (0, 0, -2),
// and adding the parent's (10, 0, 0) gives (10, 0, -2). Scale comes first, then rotation, then
// translation.
TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    // +X turned 90 degrees about Y points to -Z; scaled by 2 and moved by the parent.
    EXPECT_VEC3_NEAR(child.position(), Vector3(10, 0, -2));
    EXPECT_VEC3_NEAR(child.forward(), Vector3(0, 0, -1));  // +Z turned 180 degrees
    EXPECT_VEC3_NEAR(child.right(), Vector3(1, 0, 0) * -1.0f);
    EXPECT_VEC3_NEAR(child.up(), Vector3(0, 1, 0));
    EXPECT_VEC3_NEAR(child.lossyScale(), Vector3(2, 2, 2));
    // (0, 0, 1) scaled and turned becomes (2, 0, 0), and then the position is added. A direction
    // is only turned, so the same input on the next line keeps its length of 1.
    EXPECT_VEC3_NEAR(parent.TransformPoint({0, 0, 1}), Vector3(12, 0, 0));
    EXPECT_VEC3_NEAR(parent.TransformDirection({0, 0, 1}), Vector3(1, 0, 0));
    // The fourth component of 1 lets the matrix apply its translation. Both ways must give (9, 2,
    // -2).
    const Vector3 world = child.localToWorldMatrix() * engine::Vector4(0.5f, 1, 0, 1);
    EXPECT_VEC3_NEAR(child.TransformPoint({0.5f, 1, 0}), world);
}

TEST_F(TransformTest, WorldAndLocalConversionsRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 7}};
    for (const Vector3& p : points) {
        EXPECT_VEC3_NEAR(child.InverseTransformPoint(child.TransformPoint(p)), p);
    }
    // The setter takes a world position but has to store a local one. Undoing the parent's move,
    // turn and scale, (3, 4, 5) becomes (-7, 4, 5), then (-5, 4, -7), then (-2.5, 2, -3.5).
    child.SetPosition({3, 4, 5});
    EXPECT_VEC3_NEAR(child.position(), Vector3(3, 4, 5));
    const Quaternion q = engine::EulerDegrees({10, 20, 30});
    child.SetRotation(q);
    ExpectSameRotation(child.rotation(), q);
    // The shift is along the world axes: x goes from 3 to 4 and nothing else changes, although the
    // child is turned by then.
    child.Translate({1, 0, 0});
    EXPECT_VEC3_NEAR(child.position(), Vector3(4, 4, 5));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& other = GameObject::Create("Other").transform();
    other.SetLocalPosition({0, 5, 0});
    other.SetLocalEulerAngles({90, 0, 0});
    // Uniform scales here and in the fixture keep the world scale representable after
    // re-parenting. Moved has world scale 2, so to keep it under this parent its local scale has
    // to become 4.
    other.SetLocalScale({0.5f, 0.5f, 0.5f});

    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays);
        Transform& t = GameObject::Create("Moved", child).transform();
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalEulerAngles({0, 30, 0});
        const Vector3 worldPos = t.position(), localPos = t.localPosition();
        const Quaternion worldRot = t.rotation();
        const Vector3 worldScale = t.lossyScale();

        t.SetParent(&other, worldPositionStays);

        EXPECT_EQ(t.parent(), &other);
        if (worldPositionStays) {
            EXPECT_VEC3_NEAR(t.position(), worldPos);
            ExpectSameRotation(t.rotation(), worldRot);
            EXPECT_VEC3_NEAR(t.lossyScale(), worldScale);
        } else {
            EXPECT_VEC3_NEAR(t.localPosition(), localPos);
            EXPECT_VEC3_NEAR(t.position(), other.TransformPoint(localPos));
        }
        // Back to the root of the scene.
        const Vector3 before = t.position();
        // With the second argument left out the world pose is kept, and the object joins the end
        // of the scene's root list.
        t.SetParent(nullptr);
        EXPECT_EQ(t.parent(), nullptr);
        EXPECT_VEC3_NEAR(t.position(), before);
        EXPECT_EQ(t.GetSiblingIndex(), t.gameObject().scene().rootCount() - 1);
    }
}

TEST_F(TransformTest, SetParentRefusesCyclesAndLeavesTheHierarchyAlone) {
    EXPECT_THROW(parent.SetParent(&child), engine::GameError);
    EXPECT_THROW(parent.SetParent(&parent), engine::GameError);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(TransformTest, ChildrenFollowTheirParentIntoAnotherScene) {
    engine::Scene& active = engine::SceneManager::GetActiveScene();
    Transform& grandchild = GameObject::Create("Grandchild", child).transform();
    GameObject& anchor = GameObject::Create("Anchor");
    DontDestroyOnLoad(anchor);
    child.SetParent(&anchor.transform());

    EXPECT_EQ(&grandchild.gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(&child.gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(&parent.gameObject().scene(), &active);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, HierarchyQueriesFindByPathAndIndex) {
    Transform& a = GameObject::Create("A", child).transform();
    Transform& b = GameObject::Create("B", child).transform();
    Transform& leaf = GameObject::Create("Leaf", b).transform();

    EXPECT_EQ(parent.Find("Child/B/Leaf"), &leaf);
    EXPECT_EQ(parent.Find("Child/C"), nullptr);
    // An empty path means the transform itself. Paths start below the transform that is searched,
    // unlike GetPath, which starts with the name of the root.
    EXPECT_EQ(parent.Find(""), &parent);
    EXPECT_EQ(&child.GetChild(1), &b);
    EXPECT_THROW((void)child.GetChild(2), engine::GameError);
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // IsChildOf is not limited to direct parents: parent is three levels above leaf.
    EXPECT_TRUE(leaf.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(leaf));
    EXPECT_EQ(&leaf.root(), &parent);
    EXPECT_EQ(leaf.gameObject().GetPath(), "Parent/Child/B/Leaf");

    a.SetAsLastSibling();
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(&a.parent()->GetChild(1), &a);
    parent.SetAsLastSibling();  // a root moves to the end of its scene's roots
    EXPECT_EQ(parent.GetSiblingIndex(), parent.gameObject().scene().rootCount() - 1);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    // The last two are straight above and below, where the up hint is parallel to forward.
    const Vector3 targets[] = {{0, 0, 10}, {5, 0, 0}, {-3, 4, -2}, {1, 10, 1}, {1, -10, 1}};
    Transform& t = GameObject::Create("Looker").transform();
    // From (1, 1, 1) the target (1, 10, 1) gives the direction (0, 9, 0). Its cross product with
    // the up hint is zero, so that case cannot be solved from the hint alone.
    t.SetPosition({1, 1, 1});
    for (const Vector3& target : targets) {
        t.LookAt(target);
        EXPECT_VEC3_NEAR(t.forward(), glm::normalize(target - Vector3(1, 1, 1)));
    }
    t.LookAt({0, 0, 10});
    // The double cross product is the part of the Y axis at right angles to forward, so the check
    // means that there is no roll. Here forward is (-1, -1, 9) / sqrt(83), and up is about (-0.01,
    // 0.99, 0.11).
    EXPECT_VEC3_NEAR(
        t.up(), glm::normalize(glm::cross(t.forward(), glm::cross(Vector3(0, 1, 0), t.forward()))));
}

// World matrix composed from the local values up the chain, without any cached value.
engine::Matrix4 ComposedWorld(const Transform& t) {
    engine::Matrix4 m(1.0f);
    // Each ancestor multiplies from the left, so the product runs from the root down to the leaf,
    // and a point meets the leaf's own values first.
    for (const Transform* p = &t; p; p = p->parent()) {
        const engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), p->localPosition()) *
                                      glm::mat4_cast(p->localRotation()) *
                                      glm::scale(engine::Matrix4(1.0f), p->localScale());
        m = local * m;
    }
    return m;
}

// Each change to a transform above a leaf whose world values were read (and so cached) must
// show in the leaf's next reads.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Transform& top, Transform& middle, Transform& other)> change;
    };
    const Case cases[] = {
        {"top moves",
         [](Transform& top, Transform&, Transform&) {
             top.SetLocalPosition({3, 1, 2});
         }},
        {"top turns",
         [](Transform& top, Transform&, Transform&) {
             top.SetLocalEulerAngles({0, 45, 10});
         }},
        {"top scales",
         [](Transform& top, Transform&, Transform&) {
             // An uneven scale, but middle and leaf are not turned against top, so no shear arises
             // and the column lengths compared below still equal the scale.
             top.SetLocalScale({3, 1, 0.5f});
         }},
        {"middle set in world space",
         [](Transform&, Transform& middle, Transform&) {
             middle.SetPositionAndRotation({-4, 2, 9}, engine::EulerDegrees({30, 0, 0}));
         }},
        {"middle re-parented keeping local values",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
        {"middle re-parented keeping its world pose",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, true); }},
        {"middle made a root",
         [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
        {"other moves after middle joined it",
         [](Transform&, Transform& middle, Transform& other) {
             // The read after joining caches middle's values under its new parent. Without it
             // middle might be recomputed anyway because of the re-parenting, and a missed update
             // from other would go unnoticed.
             middle.SetParent(&other, false);
             (void)middle.position();
             other.SetLocalPosition({0, -7, 1});
         }},
        {"middle moved to last sibling",
         [](Transform&, Transform& middle, Transform&) {
             middle.SetAsLastSibling();
             middle.SetLocalPosition({1, 1, 1});
         }},
        {"looked at a point",
         [](Transform&, Transform& middle, Transform&) {
             middle.LookAt({5, 5, 5});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& top = GameObject::Create("Top").transform();
        Transform& middle = GameObject::Create("Middle", top).transform();
        GameObject::Create("Sibling", top);
        Transform& leaf = GameObject::Create("Leaf", middle).transform();
        Transform& other = GameObject::Create("Other").transform();
        // With these values the leaf starts at (3, 2, 1): (1, 0, 0) doubled and shifted by middle
        // is (2, 0, 2), which top turns to (2, 0, -2) and moves by (1, 2, 3).
        top.SetLocalPosition({1, 2, 3});
        top.SetLocalEulerAngles({0, 90, 0});
        middle.SetLocalPosition({0, 0, 2});
        middle.SetLocalScale({2, 2, 2});
        leaf.SetLocalPosition({1, 0, 0});
        other.SetLocalEulerAngles({90, 0, 0});
        // Read everything once, so that the values are cached before the change.
        (void)leaf.localToWorldMatrix();
        (void)leaf.rotation();
        (void)leaf.lossyScale();
        (void)other.localToWorldMatrix();

        c.change(top, middle, other);

        const engine::Matrix4 expected = ComposedWorld(leaf);
        const engine::Matrix4 actual = leaf.localToWorldMatrix();
        // glm indexes by column first. Column 3 holds the position, column 2 the scaled Z axis,
        // and the lengths of columns 0 to 2 are the scale.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(actual[col][row], expected[col][row], kEps);
        }
        EXPECT_VEC3_NEAR(leaf.position(), Vector3(expected[3]));
        EXPECT_VEC3_NEAR(leaf.forward(), glm::normalize(Vector3(expected[2])));
        EXPECT_VEC3_NEAR(leaf.lossyScale(), Vector3(glm::length(Vector3(expected[0])),
                                                    glm::length(Vector3(expected[1])),
                                                    glm::length(Vector3(expected[2]))));
        for (Transform* t : {&top, &other}) DestroyImmediate(t->gameObject());
    }
}

// Roots and children leave their lists through holes that are squeezed out later; the order,
// the indices and the lookups must stay right through any mix of removals and moves.
TEST_F(TransformTest, SiblingOrderSurvivesManyRemovalsAndMoves) {
    for (bool underParent : {false, true}) {
        SCOPED_TRACE(underParent ? "children" : "roots");
        Transform& holder = GameObject::Create("Holder").transform();
        std::vector<GameObject*> expected;
        // Reads the order back from the engine. The scene's roots also include Parent and Holder,
        // so the names that start with N are picked out.
        const auto list = [&] {
            std::vector<GameObject*> out;
            if (underParent) {
                for (Transform* t : holder.children()) out.push_back(&t->gameObject());
            } else {
                for (GameObject* o : holder.gameObject().scene().GetRootGameObjects()) {
                    if (o->GetName().starts_with("N")) out.push_back(o);
                }
            }
            return out;
        };
        std::vector<GameObject*> made;
        for (int i = 0; i < 300; ++i) {
            const std::string name = "N" + std::to_string(i);
            made.push_back(underParent ? &GameObject::Create(name, holder)
                                       : &GameObject::Create(name));
        }
        // From here on expected gets the same operations as the real list, applied to plain
        // pointers, and serves as the reference order.
        expected = made;
        // Every third goes at once, every seventh moves to the end, then some go from the end.
        for (int i = 0; i < 300; ++i) {
            // Multiples of 21 are destroyed, not moved, because this test comes first. The loop
            // removes 100 objects and moves 28, which leaves 200.
            if (i % 3 == 0) {
                std::erase(expected, made[i]);
                DestroyImmediate(*made[i]);
            } else if (i % 7 == 0) {
                std::erase(expected, made[i]);
                expected.push_back(made[i]);
                made[i]->transform().SetAsLastSibling();
            }
        }
        // The last five are moved ones (245, 259, 266, 280 and 287), so these removals hit entries
        // that were appended a moment ago. 195 remain.
        for (int k = 0; k < 5; ++k) {
            DestroyImmediate(*expected.back());
            expected.pop_back();
        }
        EXPECT_EQ(list(), expected);
        if (underParent) {
            ASSERT_EQ(holder.childCount(), static_cast<int>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); i += 17) {
                EXPECT_EQ(expected[i]->transform().GetSiblingIndex(), static_cast<int>(i));
                EXPECT_EQ(&holder.GetChild(static_cast<int>(i)), &expected[i]->transform());
            }
        }
        // 2 is a multiple of neither 3 nor 7, so this object was neither destroyed nor moved.
        EXPECT_EQ(holder.gameObject().scene().Find(underParent ? "Holder/N2" : "N2"), made[2]);
        // The second pass uses the same names, so the survivors and Holder must be gone for its
        // lookups to find the new objects.
        for (GameObject* o : expected) DestroyImmediate(*o);
        DestroyImmediate(holder.gameObject());
    }
}

}  // namespace
}  // namespace coretest
