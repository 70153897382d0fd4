// Root of an interface tree. A screen-space canvas covers the screen and scales its canvas units
// to pixels so that a layout authored for the portrait reference resolution (1080x1920) fits any
// screen: the scale factor blends, in log space, the width ratio and the height ratio by
// `matchWidthOrHeight` (0 follows the width, 1 the height). A world-space canvas places its tree
// at its Transform (in-world markers); the camera module supplies the projection to the screen.
//
// Canvases of enabled objects register themselves; drawing and hit testing go through the
// registry in `sortingOrder` (higher is drawn later and hit first). Before drawing, each root
// canvas lays out (layout groups and size fitters) the branches that were marked since it last
// did (see RectTransform.h), in LateUpdate and again in BuildAll for marks made after it; a
// canvas with nothing marked does no layout work. Besides the marks, a root canvas lays out its
// whole branch when its own size (the screen, the scaling) or the selected language changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/widgets/UiDrawList.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode : std::int32_t { ScreenSpace = 0, WorldSpace = 1 };

class Canvas final : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0..1

    void Fields(FieldVisitor& v) override;

    // The screen in pixels (the window, or the virtual screen of a headless run).
    static void SetScreenSize(Vector2 pixels);
    [[nodiscard]] static Vector2 ScreenSize();
    // Projection of world points to screen pixels for world-space canvases (set by the camera
    // side). Without one, x and y are taken as they are.
    static void SetWorldToScreen(std::function<Vector2(const Vector3&)> project);
    [[nodiscard]] static Vector2 WorldToScreen(const RectTransform& on, const Vector3& world);
    // A point of the 3D world as the main camera sees it, through the same projection.
    [[nodiscard]] static Vector2 ProjectToScreen(const Vector3& world);

    // Canvas units to pixels (1 on world-space canvases).
    [[nodiscard]] float scaleFactor() const;
    // The size of the root rectangle in canvas units: the screen divided by the scale factor.
    [[nodiscard]] Vector2 ReferenceSize() const;
    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas();
    [[nodiscard]] const Canvas* rootCanvas() const;

    // Whether the interface covers the whole screen with something opaque (a closed loading
    // curtain), so that the world behind it cannot be seen. Set by whoever covers the screen.
    static void SetScreenCovered(bool covered);
    [[nodiscard]] static bool ScreenCovered();

    // Enabled root canvases, in drawing order (sortingOrder, then registration).
    [[nodiscard]] static std::vector<Canvas*> RootCanvases();
    // The same into `out` (cleared first), which keeps its capacity.
    static void RootCanvases(std::vector<Canvas*>& out);

    // Appends this canvas's widgets in drawing order (its branch, depth first).
    void BuildDrawList(UiDrawList& out);
    // Lays out what is marked in the root canvases, then appends all of them in drawing order.
    static void BuildAll(UiDrawList& out);
    // Runs the layout of every enabled root canvas now, marked or not.
    static void ForceUpdateCanvases();
    // Lays out the marked branches of this root canvas. Returns whether anything was laid out.
    bool UpdateLayout();
    // The next UpdateLayout lays out the whole branch (for inputs outside the branch).
    void MarkLayoutDirty();
    // Branches laid out by canvases since the program started (tests count them).
    [[nodiscard]] static std::uint64_t LayoutRuns();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Lays out the marked branches below `rect` and clears the marks.
    static void LayOutMarked(RectTransform& rect);
    static void ClearMarks(GameObject& object);
    void RunLayout(RectTransform& root);
    // Marks the whole branch when the root's size or the language differs from the last layout.
    void NoteOutsideChanges(RectTransform& root);
    Vector2 laidOutSize_{-1, -1};
    std::string laidOutLanguage_;
};

}  // namespace engine
