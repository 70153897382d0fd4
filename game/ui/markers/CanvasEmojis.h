// The emoji bubbles of a level's characters, made without per-level content: each frame every
// holder of BallHolder::Active() whose myEmoji is empty (or already one of these bubbles) gets a
// bubble, a copy of `bubbleTemplate` made under `bubblesRoot` as more are needed and reused
// afterwards, across levels too. A bubble sits at the main camera's projection of a point above
// its character. A holder that leaves Active (its character died, it was switched off or
// destroyed with its level) gives its bubble back: hidden, its animation reset, and the holder's
// myEmoji cleared, so a reused bubble never answers for its former character. A holder whose
// content set its own bubble keeps it and gets none from here.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class BallHolder;
class Canvas_Emoji;

class CanvasEmojis final : public engine::Component {
public:
    engine::Ref<engine::GameObject> bubbleTemplate;  // a prefab's template or an object kept off
    engine::Ref<engine::Transform> bubblesRoot;      // where copies go; this object when not set
    engine::Vector3 worldOffset{0, 2.2f, 0};         // above the holder's position

    void Fields(engine::FieldVisitor& v) override;

    // Binds, releases and places the bubbles (LateUpdate runs it every frame).
    void Refresh();
    // The bubble over `holder` now, or null.
    [[nodiscard]] Canvas_Emoji* BubbleOf(const BallHolder* holder) const;
    // Bubbles bound to a character now, and bubbles made so far.
    [[nodiscard]] int BoundCount() const;
    [[nodiscard]] int MadeCount() const { return static_cast<int>(entries_.size()); }

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<BallHolder> holder;
        engine::Ref<engine::GameObject> bubble;
        engine::Ref<Canvas_Emoji> emoji;
        bool bound = false;
        // How far the bubble's pictures reach around the point it is placed at (canvas units):
        // the point is moved in from the screen's edges so that the whole bubble shows.
        engine::Vector2 reachMin{0.0f};
        engine::Vector2 reachMax{0.0f};
    };

    // Fills emojisSorted_ from the entries.
    void IndexEmojis();
    Entry* FreeEntry();
    void Bind(Entry& entry, BallHolder& holder);
    void Release(Entry& entry);
    void Place(Entry& entry, float pixelsPerUnit);

    std::vector<Entry> entries_;
    // Refresh's look-up tables, kept so that a frame allocates nothing: the playing characters,
    // and each bubble's emoji with the character it is bound to (null when free), both sorted.
    std::vector<const BallHolder*> activeSorted_;
    std::vector<std::pair<const engine::Component*, const BallHolder*>> emojisSorted_;
};
