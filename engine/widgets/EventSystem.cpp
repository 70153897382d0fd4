/*
 * Turns the first touch into press, release and click calls on interface handlers. A hit test
 * gathers the graphics under the point in drawing order and reads them backwards, so the last one
 * drawn wins; FindHandler then climbs from the hit object to the nearest component with the wanted
 * interface. PointerDown stores the targets that PointerUp uses and clears, so a release without a
 * press does nothing.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

namespace engine {

template <class H>
H* FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // A disabled component is passed over, and the search goes on to the parents.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
        }
    }
    return nullptr;
}
// The template body is visible only in this source file, so a handler interface used from
// elsewhere needs its own instantiation here, or linking fails.
template IPointerDownHandler* FindHandler<IPointerDownHandler>(GameObject*);
template IPointerUpHandler* FindHandler<IPointerUpHandler>(GameObject*);
template IPointerClickHandler* FindHandler<IPointerClickHandler>(GameObject*);

namespace {

template <class H>
GameObject* HandlerObject(H* handler) {
    // Casts sideways from the interface to Component; a null handler gives a null object.
    auto* c = dynamic_cast<Component*>(handler);
    return c ? &c->gameObject() : nullptr;
}

void Collect(Transform& t, Vector2 point, std::vector<Graphic*>& out) {
    GameObject& go = t.gameObject();
    // An inactive object ends the descent, so its children are not tested either.
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled() && g->raycastTarget && g->HitTest(point)) out.push_back(g);
    }
    for (Transform* child : t.children()) Collect(*child, point, out);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    CollectHits(screenPoint);
    std::vector<Graphic*> out;
    for (auto it = drawOrder_->rbegin(); it != drawOrder_->rend(); ++it) {
        if (CanvasGroup::AllowsRaycasts((*it)->gameObject())) out.push_back(*it);
    }
    return out;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    // The topmost hit, from the scratch lists: a touch allocates nothing once they are warm.
    CollectHits(screenPoint);
    for (auto it = drawOrder_->rbegin(); it != drawOrder_->rend(); ++it) {
        if (CanvasGroup::AllowsRaycasts((*it)->gameObject())) return *it;
    }
    return nullptr;
}

// Refills the shared lists, so each hit test overwrites the result of the one before.
void EventSystem::CollectHits(Vector2 screenPoint) {
    drawOrder_->clear();
    Canvas::RootCanvases(*roots_);
    for (Canvas* canvas : *roots_) Collect(canvas->transform(), screenPoint, *drawOrder_);
}

bool EventSystem::IsPointerOverWidget(Vector2 screenPoint) {
    return Raycast(screenPoint) != nullptr;
}

void EventSystem::PointerDown(Vector2 screenPoint) {
    down_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = screenPoint;
    Graphic* hit = Raycast(screenPoint);
    GameObject* target = hit ? &hit->gameObject() : nullptr;
    auto* click = FindHandler<IPointerClickHandler>(target);
    clickTarget_ = HandlerObject(click);
    if (auto* down = FindHandler<IPointerDownHandler>(target)) {
        pressed_ = HandlerObject(down);
        data_.pointerPress = pressed_.Get();
        down->OnPointerDown(data_);
    } else {
        // Without a press handler, the click handler's object counts as pressed, and PointerUp
        // starts its search for an up handler there.
        pressed_ = clickTarget_;
        data_.pointerPress = pressed_.Get();
    }
}

void EventSystem::PointerUp(Vector2 screenPoint) {
    if (!down_) return;
    down_ = false;
    data_.position = screenPoint;
    // The release goes to the pressed object even when the finger has moved off it. Pressing
    // button A and releasing over button B gives A the release and neither one a click.
    if (auto* up = FindHandler<IPointerUpHandler>(pressed_.Get())) up->OnPointerUp(data_);
    Graphic* hit = Raycast(screenPoint);
    auto* click = FindHandler<IPointerClickHandler>(hit ? &hit->gameObject() : nullptr);
    if (click && clickTarget_ && HandlerObject(click) == clickTarget_.Get()) {
        click->OnPointerClick(data_);
    }
    pressed_.Reset();
    clickTarget_.Reset();
}

void EventSystem::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A finger that went down and up between two frames reads as Ended only: it is still a
    // press followed by its release (a quick tap must click).
    if (touch.phase == TouchPhase::Began || (ended && Input::GetMouseButtonDown(0))) {
        if (down_) PointerUp(data_.position);  // an earlier finger ended in the same gap
        PointerDown(touch.position);
    }
    // Other phases, such as a moving finger, change nothing here: data_.position keeps the press
    // point until the release.
    if (ended) PointerUp(touch.position);
}

}  // namespace engine
