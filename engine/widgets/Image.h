// A picture or a plain colour filling its rectangle, optionally cut by a fill amount along the
// width, the height, or around the centre (radial fills drive timers and progress rings).
#pragma once

#include <string>

#include "engine/widgets/Graphic.h"

namespace engine {

enum class ImageType : std::int32_t { Simple = 0, Filled = 1 };

class Image final : public Graphic {
public:
    std::string sprite;  // sprite name; empty: a plain colour
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    int fillOrigin = 0;    // see UiDrawItem
    float fillAmount = 1;  // 0..1, clamped on use
    bool fillClockwise = true;

    void Fields(FieldVisitor& v) override;
    void Populate(UiDrawList& out, float opacity) override;
};

// The draw box of a rectangle: unrotated screen box around its centre and its rotation.
UiDrawItem MakeBoxItem(const RectTransform& rect);

}  // namespace engine
