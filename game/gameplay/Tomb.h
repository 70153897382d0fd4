// A tomb where a character died. It rises out of the ground each time it is shown (its animator
// starts over: a pooled tomb is shown many times), stays until the next level's gameplay (or a
// bonus level) starts, then hides and goes back to its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Tomb : public engine::Component {
public:
    // Hides the tomb and parks it in its pool when it came from one.
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::ScopedSubscription<> gameplayStart_;
    engine::ScopedSubscription<> bonusPreEnter_;
};
