// Re-raises the planar trigger contacts of its object's collider as events: the code's first,
// then, when useCoreEvents is set, the ones wired in content. Nothing is raised while disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Collider;
}

class OnTriggerComponent final : public engine::Component, public engine::PlanarTriggerListener {
public:
    engine::Event<engine::Collider&> OnEnter, OnStay, OnExit;
    bool useCoreEvents = false;
    engine::Event<engine::Collider&> OnEnterCE, OnStayCE, OnExitCE;

    void Fields(engine::FieldVisitor& v) override;

    void OnPlanarTriggerEnter(engine::Collider& other) override;
    void OnPlanarTriggerStay(engine::Collider& other) override;
    void OnPlanarTriggerExit(engine::Collider& other) override;

private:
    void Raise(engine::Event<engine::Collider&>& code, engine::Event<engine::Collider&>& content,
               engine::Collider& other);
};
