#include "game/ui/markers/CanvasEmojis.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "game/gameplay/BallHolder.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"
#include "game/ui/markers/Canvas_Emoji.h"

void CanvasEmojis::Fields(engine::FieldVisitor& v) {
    v.Field("bubbleTemplate", bubbleTemplate);
    v.Field("bubblesRoot", bubblesRoot);
    v.Field("worldOffset", worldOffset);
}

void CanvasEmojis::Awake() {
    // A template kept in the scene stays off; a prefab's template never runs.
    engine::GameObject* source = bubbleTemplate.Get();
    if (source && !engine::Prefabs::TemplateOf(*source)) source->SetActive(false);
}

void CanvasEmojis::OnDestroy() {
    // The bubbles go with this object; the characters that outlive it keep no pointer to them.
    for (Entry& entry : entries_) {
        BallHolder* holder = entry.holder.Get();
        if (holder && holder->myEmoji.Get() == entry.emoji.Get()) holder->myEmoji = {};
    }
    entries_.clear();
}

Canvas_Emoji* CanvasEmojis::BubbleOf(const BallHolder* holder) const {
    for (const Entry& entry : entries_) {
        if (entry.bound && entry.holder.Get() == holder) return entry.emoji.Get();
    }
    return nullptr;
}

void CanvasEmojis::IndexEmojis() {
    emojisSorted_.clear();
    for (const Entry& entry : entries_) {
        if (const engine::Component* emoji = entry.emoji.Get())
            emojisSorted_.emplace_back(emoji, entry.bound ? entry.holder.Get() : nullptr);
    }
    std::sort(emojisSorted_.begin(), emojisSorted_.end());
}

int CanvasEmojis::BoundCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.bound; }));
}

CanvasEmojis::Entry* CanvasEmojis::FreeEntry() {
    // Copies destroyed from outside are forgotten.
    std::erase_if(entries_, [](const Entry& e) { return !e.bound && !e.emoji; });
    for (Entry& entry : entries_) {
        if (!entry.bound) return &entry;
    }
    engine::GameObject* source = bubbleTemplate.Get();
    if (!source) return nullptr;
    engine::Transform* root = bubblesRoot ? bubblesRoot.Get() : &transform();
    engine::GameObject& copy = engine::Prefabs::Instantiate(*source, root);
    copy.SetActive(false);
    auto* emoji = copy.GetComponent<Canvas_Emoji>();
    if (!emoji) {
        engine::Destroy(copy);
        return nullptr;
    }
    Entry entry{
        {}, engine::Ref<engine::GameObject>(&copy), engine::Ref<Canvas_Emoji>(emoji), false};
    // The children hang from the bubble's centre (its rectangle is a point).
    bool first = true;
    for (const engine::Transform* child : copy.transform().children()) {
        const auto* r = child->gameObject().GetComponent<engine::RectTransform>();
        if (!r) continue;
        const engine::Rect own = r->rect();
        const engine::Vector2 lo = r->anchoredPosition() + own.min();
        const engine::Vector2 hi = r->anchoredPosition() + own.max();
        entry.reachMin = first ? lo : glm::min(entry.reachMin, lo);
        entry.reachMax = first ? hi : glm::max(entry.reachMax, hi);
        first = false;
    }
    entries_.push_back(entry);
    return &entries_.back();
}

void CanvasEmojis::Bind(Entry& entry, BallHolder& holder) {
    entry.holder = engine::Ref<BallHolder>(&holder);
    entry.bound = true;
    holder.myEmoji = engine::Ref<engine::Component>(entry.emoji.Get());
    engine::GameObject* bubble = entry.bubble.Get();
    if (!bubble) return;
    if (!bubble->activeSelf()) bubble->SetActive(true);
    // A reused bubble starts hidden, not in the middle of its former character's show.
    if (auto* anim = bubble->GetComponent<engine::Animator>(); anim && bubble->activeInHierarchy())
        anim->Restart();
}

void CanvasEmojis::Release(Entry& entry) {
    BallHolder* holder = entry.holder.Get();
    if (holder && holder->myEmoji.Get() == entry.emoji.Get()) holder->myEmoji = {};
    entry.holder = {};
    entry.bound = false;
    engine::GameObject* bubble = entry.bubble.Get();
    if (bubble && bubble->activeSelf()) bubble->SetActive(false);
}

void CanvasEmojis::Place(Entry& entry, float pixelsPerUnit) {
    engine::GameObject* bubble = entry.bubble.Get();
    const BallHolder* holder = entry.holder.Get();
    if (!bubble || !holder) return;
    engine::Vector3 p;
    // Nothing to point at without a camera, or behind it.
    const bool shown =
        ProjectThroughMainCamera(holder->transform().position() + worldOffset, p) && p.z > 0;
    if (bubble->activeSelf() != shown) bubble->SetActive(shown);
    if (!shown) return;
    if (auto* rect = bubble->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        engine::Vector2 at = engine::Vector2(p.x, p.y) / pixelsPerUnit;
        // Over a character on the screen, the whole bubble shows: moved in from the edges as
        // far as it fits. One off the screen keeps its bubble off it too.
        const engine::Vector2 screen = engine::Canvas::ScreenSize() / pixelsPerUnit;
        if (at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) {
            for (int axis = 0; axis < 2; ++axis) {
                const float lo = -entry.reachMin[axis];
                const float hi = screen[axis] - entry.reachMax[axis];
                if (lo <= hi) at[axis] = std::clamp(at[axis], lo, hi);
            }
        }
        rect->SetAnchoredPosition(at);
    }
}

void CanvasEmojis::Refresh() {
    const std::vector<BallHolder*>& active = BallHolder::Active();
    // Sorted copies for the look-ups: a level of many characters would otherwise search the
    // characters and the bubbles once per character, every frame.
    activeSorted_.assign(active.begin(), active.end());
    std::sort(activeSorted_.begin(), activeSorted_.end());
    for (Entry& entry : entries_) {
        if (!entry.bound) continue;
        BallHolder* holder = entry.holder.Get();
        const bool playing = holder && entry.emoji &&
                             std::binary_search(activeSorted_.begin(), activeSorted_.end(), holder);
        if (!playing) Release(entry);
    }
    bool indexed = false;
    for (BallHolder* holder : active) {
        if (const engine::Component* own = holder->myEmoji.Get()) {
            if (!indexed) IndexEmojis();
            indexed = true;
            const auto it = std::lower_bound(
                emojisSorted_.begin(), emojisSorted_.end(), own,
                [](const auto& e, const engine::Component* emoji) { return e.first < emoji; });
            if (it == emojisSorted_.end() || it->first != own) continue;  // content's own bubble
            if (it->second == holder) continue;                           // bound already
        }
        Entry* entry = FreeEntry();
        if (!entry) break;
        Bind(*entry, *holder);
        indexed = false;  // the entries changed
    }
    const float pixelsPerUnit = PixelsPerUnit(*this);
    for (Entry& entry : entries_) {
        if (entry.bound) Place(entry, pixelsPerUnit);
    }
}
