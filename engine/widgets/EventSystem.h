// Routes the finger to the interface: hit testing in drawing order (the topmost widget wins),
// honouring canvas groups that block no raycasts, and pointer down, up and click on the handlers
// found from the hit widget upwards. A click is a release over the same handler that took the
// press. One EventSystem component in a scene reads the input once per frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "engine/widgets/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

class EventSystem final : public Component {
public:
    // Widgets under a screen point, topmost first: enabled raycast targets on active objects of
    // enabled canvases whose groups let raycasts through.
    [[nodiscard]] static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The topmost widget under a point, or null.
    [[nodiscard]] static Graphic* Raycast(Vector2 screenPoint);
    // Whether the finger is over a widget now (game input ignores such touches).
    [[nodiscard]] static bool IsPointerOverWidget(Vector2 screenPoint);

    // Feeds one pointer event (the component's Update does this from Input).
    void PointerDown(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);

    [[nodiscard]] GameObject* pressed() const { return pressed_.Get(); }

protected:
    void Update() override;

private:
    // Fills drawOrder_ with the raycast targets under the point, in drawing order.
    static void CollectHits(Vector2 screenPoint);

    // Scratch lists of the hit tests, kept between touches.
    static inline Static<std::vector<Canvas*>> roots_{};
    static inline Static<std::vector<Graphic*>> drawOrder_{};

    Ref<GameObject> pressed_;      // object that took the press
    Ref<GameObject> clickTarget_;  // click handler found at the press
    PointerEventData data_;
    bool down_ = false;
};

// The component implementing handler interface H on `object` or the nearest parent, or null.
template <class H>
H* FindHandler(GameObject* object);

}  // namespace engine
