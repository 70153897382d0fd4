// Promotional capture switch: at its start, while recording, moves its layout rectangle to the
// vertical anchored position `yValue`, keeping the horizontal one.
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

class RecordingVideo_CorrectRectY : public engine::Component {
public:
    int yValue = 0;

    void Fields(engine::FieldVisitor& v) override { v.Field("yValue", yValue); }

protected:
    void Start() override;
};
