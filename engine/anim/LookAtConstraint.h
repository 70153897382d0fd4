// Turns its object to face the weighted centre of its sources every frame, after the game's
// updates (late), with `worldUp` as up and a rotation offset (Euler degrees) on top. Sources
// that are gone, or a centre on the object itself, leave the rotation as it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1;
    template <class V>
    void Fields(V& v) {
        v.Field("sourceTransform", sourceTransform);
        v.Field("weight", weight);
    }
};

class LookAtConstraint : public Component {
public:
    bool constraintActive = true;
    float weight = 1;  // 0..1: share of the turn applied each frame
    Vector3 rotationOffset{0.0f};
    Vector3 worldUp{0, 1, 0};
    std::vector<ConstraintSource> sources;

    void Fields(FieldVisitor& v) override;

    int AddSource(const ConstraintSource& source);
    // Out-of-range indexes are ignored.
    void RemoveSource(int index);
    [[nodiscard]] int sourceCount() const { return static_cast<int>(sources.size()); }
    [[nodiscard]] ConstraintSource GetSource(int index) const;

    // Applies the constraint now (LateUpdate calls it).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
