// Promotional capture switches of the interface: each acts once, at its start, and only while
// the tunables' isRecordingVideo is on. This one hides its object's canvas group (opacity 0), or
// shows it (opacity 1) with `inverse`; a canvas group is added when there is none.
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

class RecordingVideo_Canvas : public engine::Component {
public:
    bool inverse = false;

    void Fields(engine::FieldVisitor& v) override { v.Field("inverse", inverse); }

protected:
    void Start() override;
};
