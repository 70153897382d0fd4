// Keeps its object unrotated in the world, whatever its parents do.
#pragma once

#include "engine/core/Component.h"

class LockRotation final : public engine::Component {
protected:
    void LateUpdate() override;
};
