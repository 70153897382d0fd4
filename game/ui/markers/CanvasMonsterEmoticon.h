// The bubble over the monster's head. Its panel (an AnimatedContainer below this object, which
// only grows and fades, never slides) is handed to each level's monster as its emoticon bubble
// when the level starts, unless the level's content gave the monster one of its own; the monster
// opens it while it waits to chase and closes it when the chase begins. While the panel shows,
// this object sits at the main camera's projection of a point above the monster's head (the
// offset scaled with the monster's size). The panel is
// hidden at every level start and whenever no monster of ours is there to follow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class AnimatedContainer;
class Monster;

class CanvasMonsterEmoticon final : public engine::Component {
public:
    engine::Ref<AnimatedContainer> container;
    engine::Vector3 worldOffset{0, 2.2f, 0};  // above the monster's position, at its full size 1

    void Fields(engine::FieldVisitor& v) override;

    // Hands the panel to the level's monster (when it has none) and hides it.
    void Bind();
    // The monster whose bubble this panel is now, or null.
    [[nodiscard]] Monster* Followed() const;
    // The screen point's source above the monster's head, for its size now.
    [[nodiscard]] engine::Vector3 HeadPoint(const Monster& monster) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> start_;
};
