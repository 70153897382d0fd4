/*
 * Computes points on rays or rings and puts a copy of the prefab at each. Both layouts clear the
 * previous one, then turn an angle and a distance into a flat offset for Place, which records the
 * copy so that Clear can destroy it later.
 */
#include "game/gameplay/InstantiateOnCircle.h"

#include <cmath>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "game/toolkit/CoreExtentions.h"

void InstantiateOnCircle::Fields(engine::FieldVisitor& v) {
    v.Field("coinPrefab", coinPrefab);
    v.Field("height", height);
}

void InstantiateOnCircle::Clear() {
    for (auto it = activeObjects.rbegin(); it != activeObjects.rend(); ++it) {
        if (engine::GameObject* copy = it->Get()) engine::Destroy(*copy);
    }
    activeObjects.clear();
}

void InstantiateOnCircle::Place(const engine::Vector3& offset) {
    const engine::GameObject* source = coinPrefab.Get();
    if (!source) return;
    engine::GameObject& copy = engine::Prefabs::Instantiate(*source, &transform());
    // Set in world space, so this object's own rotation does not turn the layout.
    copy.transform().SetPosition(transform().position() + engine::Vector3(0, height, 0) + offset);
    activeObjects.emplace_back(&copy);
}

void InstantiateOnCircle::InstantiateAsRadial(float radius, int subdivisions, int elementsPerRow) {
    Clear();
    // Checked after Clear: a count of zero leaves an empty layout, not the old one.
    if (subdivisions <= 0 || elementsPerRow <= 0) return;
    for (int i = 0; i < subdivisions; ++i) {
        const engine::Vector2 v = CoreExtentions::AsVector(
            360.0f / static_cast<float>(subdivisions) * static_cast<float>(i));
        for (int b = 0; b < elementsPerRow; ++b) {
            // Radius 6 with 3 per row gives 0, 2 and 4; the radius itself is not reached.
            const float r = radius / static_cast<float>(elementsPerRow) * static_cast<float>(b);
            Place({r * v.x, 0, r * v.y});
        }
    }
}

void InstantiateOnCircle::InstantiateAsConcentric(float radius, float circlesDistance,
                                                  float density) {
    // Thrown before Clear, so a refused call keeps the old copies; the negated test refuses NaN
    // too.
    if (!(circlesDistance > 0)) {
        throw engine::GameError("InstantiateOnCircle: circlesDistance must be above 0, not " +
                                std::to_string(circlesDistance));
    }
    Clear();
    const int rings = static_cast<int>(std::floor(radius / circlesDistance));
    constexpr float kTwoPi = 6.28318530718f;
    for (int i = 0; i < rings; ++i) {
        const float r = static_cast<float>(i) * circlesDistance;
        // Ring 0 has no circumference and gets no copies. At r = 2 and density 0.5, 6.28 rounds
        // down to 6 copies, 60 degrees apart.
        const int n = static_cast<int>(std::floor(r * kTwoPi * density));
        for (int j = 0; j < n; ++j) {
            const engine::Vector2 v =
                CoreExtentions::AsVector(360.0f / static_cast<float>(n) * static_cast<float>(j));
            Place({r * v.x, 0, r * v.y});
        }
    }
}
