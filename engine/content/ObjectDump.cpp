/*
 * Walks live objects from parent to child and builds the JSON entries that ObjectDefinition.cpp
 * parses. Prefab instances come out as plain objects with all their components and children,
 * without a "prefab" member.
 */
#include "engine/content/ObjectDump.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Json Vector(const Vector3& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

// Hides noise from the angle conversion: 90.00001 becomes 90, and -0.00001 rounds to -0, which is
// turned into 0.
float Round(float degrees) {
    const float r = std::round(degrees * 1e4f) / 1e4f;
    return r == 0 ? 0.0f : r;  // no "-0"
}
}  // namespace

Vector3 ObjectDump::EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x). Rounding can push it slightly past 1, where asin would give NaN,
    // hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: Z folds into Y
        // With cos(x) near 0 the elements used above vanish and only a mix of Y and Z remains. For
        // X 90, Y 30, Z 10 this gives Y 20, Z 0, the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {x * kRad2Deg, y * kRad2Deg, z * kRad2Deg};
}

Json ObjectDump::Object(const GameObject& object) {
    const Transform& t = object.transform();
    const Vector3 euler = EulerAngles(t.localRotation());
    Json j = {{"name", object.GetName()},
              {"active", object.activeSelf()},
              {"position", Vector(t.localPosition())},
              {"rotation", Json::array({FloatJson(Round(euler.x)), FloatJson(Round(euler.y)),
                                        FloatJson(Round(euler.z))})},
              {"scale", Vector(t.localScale())}};
    Json components = Json::array();
    for (const auto& c : object.components()) {
        // The Transform is already written as position, rotation and scale, and the parser rejects
        // it as a component.
        if (c.get() == &t) continue;
        components.push_back({{"type", ComponentRegistry::NameOf(*c)},
                              {"enabled", c->enabled()},
                              {"fields", JsonFieldWriter::Dump(*c)}});
    }
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children()) children.push_back(Object(child->gameObject()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json ObjectDump::Scene(const engine::Scene& scene) {
    Json objects = Json::array();
    for (const GameObject* root : scene.GetRootGameObjects()) objects.push_back(Object(*root));
    return {{"objects", std::move(objects)}};
}

}  // namespace engine
