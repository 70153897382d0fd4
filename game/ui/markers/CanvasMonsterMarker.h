// The arrow at the screen edge toward the monster while it is off screen, kept clear of a band at
// the bottom of the screen; the picture inside stays upright while the arrow turns. Its object is
// on only while a level is played; the monster is looked up each time a level starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/markers/EdgeMarker.h"

class Monster;

class CanvasMonsterMarker final : public engine::Component {
public:
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::Transform> icon;  // kept upright on screen
    bool rotateIcon = true;
    EdgeMarkerSettings settings;  // settings.bottomExtra is the content's "bannerHeight"

    CanvasMonsterMarker() { settings.bottomExtra = 240; }

    void Fields(engine::FieldVisitor& v) override;

    void UpdatePosition();
    [[nodiscard]] bool IsActive() const { return isActive_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetLevelActive(bool active);
    void HideMarker();

    bool isActive_ = false;
    engine::Ref<Monster> monster_;
    engine::ScopedSubscription<> start_;
    engine::ScopedSubscription<> end_;
};
