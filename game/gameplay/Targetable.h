// Whether fields of view can see a character: a flag with a change event (the invisibility
// power-up switches it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Targetable : public engine::Component {
public:
    engine::Event<bool> OnChange;
    bool targetable = true;

    [[nodiscard]] bool IsTargetable() const { return targetable; }
    // Stores a new value and raises OnChange; the current value changes nothing.
    void SetTargetable(bool state);

    void Fields(engine::FieldVisitor& v) override;
};
