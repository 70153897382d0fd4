// Puts its object into the group of points that the gameplay camera frames, with a weight (its
// pull on the centre) and a radius (room around it). With `addOnEnable` it joins while enabled.
#pragma once

#include "engine/core/Component.h"

class CameraTarget : public engine::Component {
public:
    bool addOnEnable = false;
    float radius = 1.0f;  // world units
    float weight = 1.0f;

    void Activate();
    void Deactivate();
    // Stores the new radius and weight and updates the group.
    void UpdateTarget(float nRadius, float nWeight);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    // Joins again at start: a target enabled before the camera controller awoke (same scene
    // load) was not taken then.
    void Start() override;
    void OnDisable() override;
};
