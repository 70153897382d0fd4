/*
 * Drives a single edge arrow toward the level's monster. The start event looks the monster up and
 * the end event drops it, both through SetLevelActive, which also hides the arrow; in between,
 * LateUpdate calls UpdatePosition to place, show or hide it.
 */
#include "game/ui/markers/CanvasMonsterMarker.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Canvas.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Monster.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"

void CanvasMonsterMarker::Fields(engine::FieldVisitor& v) {
    v.Field("marker", marker);
    v.Field("icon", icon);
    v.Field("rotateIcon", rotateIcon);
    v.Field("sizeMinMax", settings.sizeMinMax);
    v.Field("maxDistanceForSize", settings.maxDistanceForSize);
    v.Field("borderOffset", settings.borderOffset);
    v.Field("bannerHeight", settings.bottomExtra);
    v.Field("sizeCurve", settings.sizeCurve);
}

void CanvasMonsterMarker::Awake() {
    // The subscriptions live on this component, which stays enabled while its object is off.
    start_ = {GameplayEvents::OnGameplayStart(), [this] { SetLevelActive(true); }};
    end_ = {GameplayEvents::OnGameplayEnd(), [this] { SetLevelActive(false); }};
    HideMarker();
}

void CanvasMonsterMarker::OnDestroy() {
    start_.Reset();
    end_.Reset();
}

void CanvasMonsterMarker::SetLevelActive(bool active) {
    isActive_ = active;
    // The monster is looked up only here, so it has to exist by the time the start event fires.
    monster_ = active ? engine::Ref<Monster>(Monster::Instance()) : engine::Ref<Monster>();
    HideMarker();
}

void CanvasMonsterMarker::HideMarker() {
    if (engine::GameObject* m = marker.Get(); m && m->activeSelf()) m->SetActive(false);
}

void CanvasMonsterMarker::LateUpdate() {
    if (isActive_) UpdatePosition();
}

void CanvasMonsterMarker::UpdatePosition() {
    const Monster* monster = monster_.Get();
    engine::GameObject* m = marker.Get();
    engine::Vector3 p;
    // The projection comes last because it needs a live monster; p is filled only when all four
    // checks pass.
    if (!monster || !m || !monster->gameObject().activeInHierarchy() ||
        !ProjectThroughMainCamera(monster->transform().position(), p)) {
        HideMarker();
        return;
    }
    const EdgeMarkerPlacement place = PlaceEdgeMarker(p, engine::Canvas::ScreenSize(), settings);
    if (place.onScreen) {
        HideMarker();
        return;
    }
    ApplyEdgePlacement(*m, place, PixelsPerUnit(*this), rotateIcon);
    if (engine::Transform* upright = icon.Get()) {
        // Cancels the turn inherited from the marker: with the marker at 30 degrees the icon gets
        // -30 and stays upright.
        upright->SetLocalEulerAngles({0, 0, rotateIcon ? -place.angle : 0.0f});
    }
    // Switched on only after placing, so the arrow does not appear at its former position.
    if (!m->activeSelf()) m->SetActive(true);
}
