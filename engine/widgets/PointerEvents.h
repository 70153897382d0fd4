// Pointer handlers a component may implement: the event system calls them on the handler found
// by walking up from the widget hit by the finger.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};  // screen pixels
    Vector2 pressPosition{0, 0};
    GameObject* pointerPress = nullptr;  // the object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace engine
