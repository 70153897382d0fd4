/*
 * Keeps the list of enabled canvases and takes each root canvas through layout and drawing.
 * Changes mark rectangles as dirty; UpdateLayout first notes a changed root size or language, then
 * rebuilds only the marked branches and clears their marks. BuildAll does this for the roots in
 * sorting order and then walks their object trees to fill the draw list. The screen size, the
 * covered flag and the world projection are shared by all canvases and set from outside.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

namespace {
// The size in use until SetScreenSize is called.
Static<Vector2> g_screen{Vector2{1080, 1920}};
Static<std::function<Vector2(const Vector3&)>> g_worldToScreen{};
Static<std::vector<Canvas*>> g_canvases{};
Static<bool> g_screenCovered{false};
// Refilled by the per-frame passes (layout, drawing), which never nest, so they allocate nothing
// once it has grown.
Static<std::vector<Canvas*>> g_rootScratch{};
Static<std::uint64_t> g_layoutRuns{0};

void FillRootCanvases(std::vector<Canvas*>& out);

// Draws an object's graphics before its children, so children come later in the list than their
// parent. An inactive object ends the walk for its whole branch.
void Draw(GameObject& object, float opacity, UiDrawList& out) {
    if (!object.activeInHierarchy()) return;
    // Walked in place rather than through GetComponents, which would build a list per object.
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // Groups are applied before any graphic of the same object is drawn. Nested alphas
        // multiply, 0.5 inside 0.5 giving 0.25, while a group that ignores its parents starts
        // again from its own alpha.
        opacity = g->ignoreParentGroups ? g->alpha : opacity * g->alpha;
    }
    for (const auto& c : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) {
            graphic->Populate(out, opacity);
        }
    }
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
    // The root canvas decides the mode, so a nested canvas's own renderMode has no effect here.
    // Without a projection, or outside world space, x and y are taken as screen pixels already.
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
    // Also keeps zero and negative sizes away from the logarithms and the division.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the two ratios in log space, so doubling one axis and halving the other cancel out at
    // a match of 0.5. With a reference of 1080 x 1920 and a screen of 2160 x 1920, w is 1 and h is
    // 0: match 0 gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * match);
}

Vector2 Canvas::ReferenceSize() const {
    return ScreenSize() / scaleFactor();
}

bool Canvas::IsRootCanvas() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // The walk goes on after a hit, so the topmost canvas wins; with none above, the canvas is
        // its own root.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}
const Canvas* Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    FillRootCanvases(out);
    return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    FillRootCanvases(out);
}

void Canvas::OnEnable() {
    // Canvases are listed in the order they were enabled, which later settles ties in
    // sortingOrder.
    g_canvases->push_back(this);
    MarkLayoutDirty();
}
void Canvas::OnDisable() {
    std::erase(*g_canvases, this);
}

void Canvas::MarkLayoutDirty() {
    if (auto* r = GetComponent<RectTransform>()) r->MarkLayoutDirty();
}

std::uint64_t Canvas::LayoutRuns() {
    return *g_layoutRuns;
}

void Canvas::LateUpdate() {
    // Nested canvases do nothing here; their rectangles are reached through the root's walk.
    if (IsRootCanvas()) UpdateLayout();
}

// Catches changes that are found by comparison with the last layout: the root's size and the
// selected language. Either one marks the root itself, which forces a full rebuild.
void Canvas::NoteOutsideChanges(RectTransform& root) {
    const Vector2 size = root.size();
    if (size != laidOutSize_) {
        laidOutSize_ = size;
        root.layoutDirty_ = true;
    }
    // Texts without a face of their own take the selected language's.
    if (Localization::IsLoaded()) {
        const std::string& code = Localization::SelectedLanguage().code;
        if (code != laidOutLanguage_) {
            laidOutLanguage_ = code;
            root.layoutDirty_ = true;
        }
    }
}

void Canvas::ClearMarks(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) r->layoutDirty_ = r->branchDirty_ = false;
    for (Transform* child : object.transform().children()) ClearMarks(child->gameObject());
}

// Handles one marked rectangle: an inactive object only has its branch's marks cleared, a dirty
// rectangle is rebuilt together with everything below it, and one flagged only for its branch
// passes the walk on to its children.
void Canvas::LayOutMarked(RectTransform& rect) {
    const bool whole = rect.layoutDirty_;
    rect.layoutDirty_ = rect.branchDirty_ = false;
    GameObject& object = rect.gameObject();
    // A branch that is off is laid out as a whole when it comes on.
    if (!object.activeSelf()) return ClearMarks(object);
    if (whole) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        ++*g_layoutRuns;
        // The rebuild covered the whole branch, so marks further down are dropped instead of
        // causing a second rebuild.
        return ClearMarks(object);
    }
    // Down the flagged paths only; objects without a rectangle carry no flag and are looked
    // through.
    struct Walk {
        static void Children(GameObject& o) {
            for (Transform* child : o.transform().children()) {
                GameObject& c = child->gameObject();
                if (auto* r = c.GetComponent<RectTransform>()) {
                    if (r->layoutDirty_ || r->branchDirty_) LayOutMarked(*r);
                } else if (c.activeSelf()) {
                    Children(c);
                } else {
                    ClearMarks(c);
                }
            }
        }
    };
    Walk::Children(object);
}

void Canvas::RunLayout(RectTransform& root) {
    // Marking is suspended for the rebuild, so that rectangles the layout itself changes do not
    // ask for another one. It has to be resumed on the throwing path too, or later changes would
    // go unnoticed.
    RectTransform::SuspendMarking(true);
    try {
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    } catch (...) {
        RectTransform::SuspendMarking(false);
        throw;
    }
    RectTransform::SuspendMarking(false);
    ++*g_layoutRuns;
    ClearMarks(gameObject());
}

bool Canvas::UpdateLayout() {
    RectTransform* root = GetComponent<RectTransform>();
    if (!root) return false;
    NoteOutsideChanges(*root);
    if (!root->layoutDirty_ && !root->branchDirty_) return false;
    // Comparing the counter tells whether a rebuild really ran: if the only marks were on inactive
    // branches, they are cleared and the result is false.
    const std::uint64_t before = *g_layoutRuns;
    RectTransform::SuspendMarking(true);
    try {
        LayOutMarked(*root);
    } catch (...) {
        RectTransform::SuspendMarking(false);
        throw;
    }
    RectTransform::SuspendMarking(false);
    return *g_layoutRuns != before;
}

void Canvas::BuildDrawList(UiDrawList& out) {
    Draw(gameObject(), 1.0f, out);
}

// Rebuilds each root that has a rectangle, whether marked or not. Noting size and language first
// keeps the next UpdateLayout from seeing them as new and repeating the work.
void Canvas::ForceUpdateCanvases() {
    FillRootCanvases(*g_rootScratch);
    for (Canvas* c : *g_rootScratch) {
        if (RectTransform* root = c->GetComponent<RectTransform>()) {
            c->NoteOutsideChanges(*root);
            c->RunLayout(*root);
        }
    }
}

void Canvas::BuildAll(UiDrawList& out) {
    FillRootCanvases(*g_rootScratch);
    // Layout runs again here for changes made since LateUpdate; a root without marks returns
    // early. Each root is laid out before any is drawn.
    for (Canvas* c : *g_rootScratch) c->UpdateLayout();
    for (Canvas* c : *g_rootScratch) c->BuildDrawList(out);
}

namespace {
// Replaces the contents of `out` with the root canvases, lowest sortingOrder first, so higher ones
// are drawn later.
void FillRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : *g_canvases) {
        if (c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable like the sort it replaces, and it does not allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // The strict comparison leaves equal orders in place: 5, 0, 5 becomes 0, 5, 5 with the two
        // fives still in the order they were enabled.
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}
}  // namespace

}  // namespace engine
