// Lays out copies of an object (coins, say) in circles around its own position, as children:
// rays from the centre, or concentric rings of even spacing. The copies stay until cleared.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class InstantiateOnCircle final : public engine::Component {
public:
    engine::Ref<engine::GameObject> coinPrefab;
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
    float height = 1;

    void Fields(engine::FieldVisitor& v) override;

    // `subdivisions` rays, `elementsPerRow` copies along each from the centre out.
    void InstantiateAsRadial(float radius, int subdivisions, int elementsPerRow);
    // Rings every `circlesDistance` out to `radius`, `density` copies per unit of circumference.
    // A spacing of zero or less is refused (a GameError): it would make rings without end.
    void InstantiateAsConcentric(float radius, float circlesDistance, float density);
    void Clear();

private:
    void Place(const engine::Vector3& offset);
};
