// Asks the window run to render at the display's refresh rate.
#pragma once

#include "engine/core/Component.h"

class TargetFrameRate : public engine::Component {
protected:
    void Awake() override;
};
