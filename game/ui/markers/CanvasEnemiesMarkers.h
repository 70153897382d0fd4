// Arrows at the screen edge toward every computer-driven character the camera does not show.
// While a level is played, each frame places one marker per such character and hides the rest.
// Markers are copies of a template made under `markersRoot` as more are needed and then kept:
// a marker in use stays switched on from frame to frame, so a steady frame switches nothing and
// makes nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/ui/markers/EdgeMarker.h"

namespace engine {
class RectTransform;
}

class CanvasEnemiesMarkers final : public engine::Component {
public:
    engine::Ref<engine::GameObject> markerTemplate;  // copied for each marker; kept off itself
    engine::Ref<engine::Transform> markersRoot;      // where copies go; this object when not set
    bool rotateIcon = true;
    EdgeMarkerSettings settings;

    void Fields(engine::FieldVisitor& v) override;

    // Places markers for the points (world positions), hides the markers left over.
    void PlaceFor(const std::vector<engine::Vector3>& worldPoints);
    void ClearMarkers();
    [[nodiscard]] bool IsActive() const { return isActive_; }
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& Markers() const {
        return markers_;
    }
    // Markers showing now.
    [[nodiscard]] int ShownCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::GameObject* MarkerAt(std::size_t index);
    void Show(engine::GameObject& marker, const EdgeMarkerPlacement& place, float pixelsPerUnit);

    bool isActive_ = false;
    std::vector<engine::Ref<engine::GameObject>> markers_;  // a destroyed copy reads as null
    std::vector<engine::Vector3> points_;
    engine::ScopedSubscription<> start_;
    engine::ScopedSubscription<> end_;
};

// Shared by both edge markers: the marker's rectangle at a screen pixel, scaled and turned.
void ApplyEdgePlacement(engine::GameObject& marker, const EdgeMarkerPlacement& place,
                        float pixelsPerUnit, bool rotate);
// The screen point of a world point through the main camera; false without one.
bool ProjectThroughMainCamera(const engine::Vector3& world, engine::Vector3& screenPoint);
// Pixels per canvas unit of the canvas above `c` (1 without one).
float PixelsPerUnit(const engine::Component& c);
