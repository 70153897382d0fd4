/*
 * Keeps the registry of enabled canvases, lays out the root branches that changed and appends
 * their widgets to a draw list. Layout is tried in LateUpdate and again in BuildAll; a fingerprint
 * of the branch makes the second try do nothing unless something changed in between. Screen size,
 * world projection and the covered flag are statics shared by all canvases.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutFingerprint.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

namespace {
Static<Vector2> g_screen{Vector2{1080, 1920}};
Static<std::function<Vector2(const Vector3&)>> g_worldToScreen{};
Static<std::vector<Canvas*>> g_canvases{};
Static<bool> g_screenCovered{false};
// Refilled by the per-frame passes (layout, drawing), which never nest, so they allocate nothing
// once it has grown.
Static<std::vector<Canvas*>> g_rootScratch{};

void FillRootCanvases(std::vector<Canvas*>& out);

void Draw(GameObject& object, float opacity, UiDrawList& out) {
    if (!object.activeInHierarchy()) return;
    // Walked in place rather than through GetComponents, which would build a list per object.
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // opacity is this call's own copy, so the change reaches this object and its children but
        // not its siblings. Alpha 0.5 inside a group of 0.5 gives 0.25, or 0.5 when parent groups
        // are ignored.
        opacity = g->ignoreParentGroups ? g->alpha : opacity * g->alpha;
    }
    // A second pass, so that a group listed after a graphic on the same object still fades it.
    for (const auto& c : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) {
            graphic->Populate(out, opacity);
        }
    }
    // Children come after their parent's graphics and therefore draw over them.
    for (Transform* child : object.transform().children()) Draw(child->gameObject(), opacity, out);
}
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("sortingOrder", sortingOrder);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::SetScreenSize(Vector2 pixels) {
    g_screen = pixels;
}
Vector2 Canvas::ScreenSize() {
    return *g_screen;
}

void Canvas::SetScreenCovered(bool covered) {
    g_screenCovered = covered;
}
bool Canvas::ScreenCovered() {
    return *g_screenCovered;
}

void Canvas::SetWorldToScreen(std::function<Vector2(const Vector3&)> project) {
    g_worldToScreen = std::move(project);
}

Vector2 Canvas::WorldToScreen(const RectTransform& on, const Vector3& world) {
    const Canvas* c = on.canvas();
    // The outermost canvas decides, whatever mode a nested canvas has.
    const bool worldSpace = c && c->rootCanvas()->renderMode == CanvasRenderMode::WorldSpace;
    if (worldSpace && *g_worldToScreen) return (*g_worldToScreen)(world);
    return {world.x, world.y};
}

Vector2 Canvas::ProjectToScreen(const Vector3& world) {
    if (*g_worldToScreen) return (*g_worldToScreen)(world);
    return {world.x, world.y};
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    const Vector2 screen = ScreenSize();
    // Keeps zero and negative sizes out of the divisions and logarithms below; 1 also keeps
    // ReferenceSize's division valid.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    // On a 2160 by 1920 screen with a 1080 by 1920 reference the ratios are 2 and 1, the logs 1
    // and 0. A match of 0.5 gives 2^0.5, about 1.41. Ratios of 2 and 0.5 would cancel out to 1.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

Vector2 Canvas::ReferenceSize() const {
    return ScreenSize() / scaleFactor();
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent, since starting here would find this canvas itself.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks to the top without stopping early: each canvas found higher up replaces the previous
    // one, so the outermost is returned.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}
const Canvas* Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    // Callers get a list of their own, because the shared scratch list is refilled by the layout
    // and drawing passes.
    std::vector<Canvas*> out;
    FillRootCanvases(out);
    return out;
}

void Canvas::OnEnable() {
    g_canvases->push_back(this);
    // The stored digest may date from before the canvas was disabled, so the next UpdateLayout
    // runs regardless.
    layoutValid_ = false;
}
void Canvas::OnDisable() {
    std::erase(*g_canvases, this);
}

void Canvas::LateUpdate() {
    if (IsRootCanvas()) UpdateLayout();
}

void Canvas::RunLayout() {
    if (auto* r = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    // The digest of the result: the layout writes rectangles, and the next frame compares
    // against what it left.
    layoutDigest_ = LayoutFingerprint::Of(gameObject());
    layoutValid_ = true;
}

bool Canvas::UpdateLayout() {
    // The flag is tested first, so a canvas marked dirty skips the walk that computes the digest.
    if (layoutValid_ && LayoutFingerprint::Of(gameObject()) == layoutDigest_) return false;
    RunLayout();
    return true;
}

void Canvas::BuildDrawList(UiDrawList& out) {
    Draw(gameObject(), 1.0f, out);
}

void Canvas::ForceUpdateCanvases() {
    FillRootCanvases(*g_rootScratch);
    // Goes past the digest test but still records a new digest, so the next UpdateLayout does not
    // repeat the work if nothing changes.
    for (Canvas* c : *g_rootScratch) c->RunLayout();
}

void Canvas::BuildAll(UiDrawList& out) {
    FillRootCanvases(*g_rootScratch);
    // Separate loops: every root is laid out before any widget is appended.
    for (Canvas* c : *g_rootScratch) c->UpdateLayout();
    for (Canvas* c : *g_rootScratch) c->BuildDrawList(out);
}

namespace {
void FillRootCanvases(std::vector<Canvas*>& out) {
    // Clearing keeps the capacity, so a reused list stops allocating once it is large enough.
    out.clear();
    for (Canvas* c : *g_canvases) {
        if (c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable like the sort it replaces, and it does not allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Only a strictly smaller order moves forward, so equal ones keep their registration
        // order: 2a, 0, 2b, 1 ends as 0, 1, 2a, 2b.
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}
}  // namespace

}  // namespace engine
