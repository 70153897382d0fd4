// Turns its object, late in the frame, to face along the main camera's view with the camera's
// up (billboards). Without a main camera it stays as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AlwaysLookAtCamera : public engine::Component {
protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> mainCamera_;
};
