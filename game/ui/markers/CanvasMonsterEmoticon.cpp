/*
 * Lends one bubble panel to the current level's monster and keeps it above the monster's head.
 * Bind runs at each level start and stores the panel in the monster's emoticonContainer; from then
 * on Followed recognises the monster by that reference. LateUpdate works only while the panel's
 * object is on, and moves this component's own rectangle rather than the panel.
 */
#include "game/ui/markers/CanvasMonsterEmoticon.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/RectTransform.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Monster.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"

void CanvasMonsterEmoticon::Fields(engine::FieldVisitor& v) {
    v.Field("container", container);
    v.Field("worldOffset", worldOffset);
}

void CanvasMonsterEmoticon::Awake() {
    start_ = {GameplayEvents::OnGameplayStart(), [this] { Bind(); }};
    if (AnimatedContainer* panel = container.Get()) panel->Hide();
}

void CanvasMonsterEmoticon::OnDestroy() {
    start_.Reset();
}

void CanvasMonsterEmoticon::Bind() {
    AnimatedContainer* panel = container.Get();
    if (!panel) return;
    panel->Hide();
    Monster* monster = Monster::Instance();
    // A monster that already has a container keeps it; Followed then returns null and this panel
    // stays unused.
    if (monster && !monster->emoticonContainer) monster->emoticonContainer = panel;
}

engine::Vector3 CanvasMonsterEmoticon::HeadPoint(const Monster& monster) const {
    // The offset grows with the body: the monster rises small, and a boss stands taller.
    const engine::Transform& body = monster.transform();
    // With the default offset of 2.2 and a vertical scale of 0.5, the point is 1.1 above the
    // body's position.
    return body.position() + worldOffset * body.lossyScale().y;
}

Monster* CanvasMonsterEmoticon::Followed() const {
    Monster* monster = Monster::Instance();
    const AnimatedContainer* panel = container.Get();
    return monster && panel && monster->emoticonContainer.Get() == panel ? monster : nullptr;
}

void CanvasMonsterEmoticon::LateUpdate() {
    AnimatedContainer* panel = container.Get();
    if (!panel || !panel->gameObject().activeSelf()) return;
    const Monster* monster = Followed();
    if (!monster || !monster->isActiveAndEnabled()) {
        panel->Hide();  // the level went (or its monster did) with the bubble open
        return;
    }
    engine::Vector3 p;
    // With no camera, or with the head behind it, the bubble keeps its last position.
    if (!ProjectThroughMainCamera(HeadPoint(*monster), p) || p.z <= 0) return;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetAnchoredPosition(engine::Vector2(p.x, p.y) / PixelsPerUnit(*this));
    }
}
