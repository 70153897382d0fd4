/*
 * Points screen-edge arrows at the active enemies, and holds placement helpers that the other
 * marker components share. While a level runs, LateUpdate gathers enemy positions into points_,
 * and PlaceFor projects each one, asks PlaceEdgeMarker for its place and takes a marker from the
 * pool through MarkerAt. A marker belongs to a slot, not to an enemy, so the same copy may point
 * at a different enemy on the next frame. The end event stops the updates and hides the pool.
 */
#include "game/ui/markers/CanvasEnemiesMarkers.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "game/characters/Enemy.h"
#include "game/gameplay/GameplayEvents.h"

void ApplyEdgePlacement(engine::GameObject& marker, const EdgeMarkerPlacement& place,
                        float pixelsPerUnit, bool rotate) {
    auto* rect = marker.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // place.position counts pixels from the bottom left corner, so the anchors go there too.
    // Dividing by pixelsPerUnit gives canvas units: pixel 960 at 2 pixels per unit lands at 480.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(place.position / pixelsPerUnit);
    rect->transform().SetLocalScale(engine::Vector3(place.scale, place.scale, 1));
    rect->transform().SetLocalEulerAngles({0, 0, rotate ? place.angle : 0.0f});
}

// True does not mean that the point is in front of the camera: callers have to check
// screenPoint.z.
bool ProjectThroughMainCamera(const engine::Vector3& world, engine::Vector3& screenPoint) {
    const engine::SceneCamera* camera = engine::SceneCamera::main();
    if (!camera) return false;
    screenPoint = camera->WorldToScreenPoint(world);
    return true;
}

float PixelsPerUnit(const engine::Component& c) {
    const auto* canvas = c.gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return 1;
    const float f = canvas->rootCanvas()->scaleFactor();
    return f > 0 ? f : 1;
}

void CanvasEnemiesMarkers::Fields(engine::FieldVisitor& v) {
    v.Field("markerTemplate", markerTemplate);
    v.Field("markersRoot", markersRoot);
    v.Field("rotateIcon", rotateIcon);
    v.Field("sizeMinMax", settings.sizeMinMax);
    v.Field("maxDistanceForSize", settings.maxDistanceForSize);
    v.Field("borderOffset", settings.borderOffset);
    v.Field("sizeCurve", settings.sizeCurve);
}

void CanvasEnemiesMarkers::Awake() {
    if (engine::GameObject* t = markerTemplate.Get()) t->SetActive(false);
    start_ = {GameplayEvents::OnGameplayStart(), [this] { isActive_ = true; }};
    end_ = {GameplayEvents::OnGameplayEnd(), [this] {
                isActive_ = false;
                ClearMarkers();
            }};
}

void CanvasEnemiesMarkers::OnDestroy() {
    start_.Reset();
    end_.Reset();
}

void CanvasEnemiesMarkers::LateUpdate() {
    if (!isActive_) return;
    points_.clear();
    for (const Enemy* enemy : Enemy::AllActive()) points_.push_back(enemy->transform().position());
    PlaceFor(points_);
}

// Expects index to be at most the pool's size, since a new copy is appended and must land at that
// index. Destroyed copies found at index are erased, which moves the later markers down a slot.
engine::GameObject* CanvasEnemiesMarkers::MarkerAt(std::size_t index) {
    while (index < markers_.size() && !markers_[index]) {
        markers_.erase(markers_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (index < markers_.size()) return markers_[index].Get();
    engine::GameObject* source = markerTemplate.Get();
    if (!source) return nullptr;
    engine::Transform* root = markersRoot ? markersRoot.Get() : &transform();
    engine::GameObject& copy = engine::Prefabs::Instantiate(*source, root);
    copy.SetActive(false);
    markers_.emplace_back(&copy);
    return &copy;
}

void CanvasEnemiesMarkers::PlaceFor(const std::vector<engine::Vector3>& worldPoints) {
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const float pixelsPerUnit = PixelsPerUnit(*this);
    std::size_t used = 0;
    for (const engine::Vector3& world : worldPoints) {
        engine::Vector3 p;
        // Without a main camera the loop ends at the first point with used still 0, so the loop
        // below hides the whole pool.
        if (!ProjectThroughMainCamera(world, p)) break;
        const EdgeMarkerPlacement place = PlaceEdgeMarker(p, screen, settings);
        // Skipped points take no slot: of three points with the second on screen, the first and
        // third use slots 0 and 1, and slots from 2 on are hidden.
        if (place.onScreen) continue;
        engine::GameObject* marker = MarkerAt(used);
        if (!marker) break;
        ++used;
        ApplyEdgePlacement(*marker, place, pixelsPerUnit, rotateIcon);
        if (!marker->activeSelf()) marker->SetActive(true);
    }
    for (std::size_t i = used; i < markers_.size(); ++i) {
        engine::GameObject* marker = markers_[i].Get();
        if (marker && marker->activeSelf()) marker->SetActive(false);
    }
}

void CanvasEnemiesMarkers::ClearMarkers() {
    for (const auto& ref : markers_) {
        engine::GameObject* marker = ref.Get();
        if (marker && marker->activeSelf()) marker->SetActive(false);
    }
}

int CanvasEnemiesMarkers::ShownCount() const {
    int n = 0;
    for (const auto& ref : markers_) n += ref && ref->activeSelf() ? 1 : 0;
    return n;
}
