// A two-state control of the settings screen: code listens to OnToggle, the screen sets the
// stored state without notification when it opens.
#pragma once

#include "engine/core/Event.h"

namespace UI {

class IToggle {
public:
    virtual ~IToggle() = default;
    virtual engine::Event<bool>& OnToggle() = 0;
    virtual void Toggle() = 0;
    virtual void Set(bool nValue) = 0;
    virtual void SetWithoutNotification(bool nValue) = 0;
    [[nodiscard]] virtual bool Value() const = 0;
};

}  // namespace UI
