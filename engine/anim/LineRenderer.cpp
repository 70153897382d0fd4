/*
 * Hands a point list to the frame as one line, either as stored or converted from object to world
 * space. SetPositionCount has to size the list before SetPosition can fill it, since setting a
 * point never grows it.
 */
#include "engine/anim/LineRenderer.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& v) {
    v.Field("positions", positions);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("widthStart", widthStart);
    v.Field("widthEnd", widthEnd);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list. Growing adds points at the origin, shrinking drops the
    // last ones.
    positions.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::AddToFrame(FrameData& frame) const {
    if (positions.size() < 2) return;
    if (useWorldSpace) {
        frame.AddLine(positions, widthStart, widthEnd, colorStart, colorEnd);
        return;
    }
    // A scratch buffer kept between frames, so its capacity is reused; `positions` itself stays in
    // object space.
    drawn_.clear();
    const Transform& t = transform();
    for (const Vector3& p : positions) drawn_.push_back(t.TransformPoint(p));
    frame.AddLine(drawn_, widthStart, widthEnd, colorStart, colorEnd);
}

}  // namespace engine
