// A burst of particles where a character's tomb appears, taken from a pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Pooling::Poolers {
class SetPooler;
}
class Killable;

class DeadParticles : public engine::Component {
public:
    engine::Ref<Pooling::Poolers::SetPooler> pool;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override { tombAppear_.Reset(); }

private:
    void OnTombAppear();

    engine::Ref<Killable> killable_;
    engine::ScopedSubscription<> tombAppear_;
};
