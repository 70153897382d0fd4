// Parks its own object in the registry, at once or after a wait of game time (a killed
// character whose death response is to be pooled, a particle effect that has played). Marks its
// object to survive scene loads, as everything that ends up parked under the registry does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/toolkit/pool/Poolable.h"

class SelfPoolable : public engine::Component {
public:
    engine::Ref<Poolable> poolable;  // found on the same object when not set
    bool startWaitTimeOnEnable = false;
    float waitTime = 1.0f;  // seconds of game time

    void WaitAndPool(float targetWaitTime);
    void Enqueue();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle currentRoutine_;
};

// Parks every active SelfPoolable on `go` and below it.
void ClearSelfPoolables(engine::GameObject& go);
