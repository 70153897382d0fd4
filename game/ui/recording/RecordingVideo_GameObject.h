// Promotional capture switch: at its start, while recording, switches its scene object off.
#pragma once

#include "engine/core/Component.h"

class RecordingVideo_GameObject : public engine::Component {
protected:
    void Start() override;
};
