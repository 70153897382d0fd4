/*
 * Keeps recent positions of the object in a ring and draws them as a trail. LateUpdate expires old
 * points and then records a new one; AddToFrame reads them from newest to oldest. ring_ has
 * maxPoints entries, and the index arithmetic relies on the two staying equal.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("widthStart", widthStart);
    v.Field("widthEnd", widthEnd);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
    v.Field("additive", additive);
    v.Field("emitting", emitting);
    v.Field("offset", offset);
    v.Field("maxPoints", maxPoints);
}

void TrailRenderer::Awake() {
    maxPoints = std::clamp(maxPoints, 2, 512);
    ring_.assign(static_cast<std::size_t>(maxPoints), Point{});
    // One more than the ring holds, for the live head that AddToFrame puts in front.
    drawn_.reserve(static_cast<std::size_t>(maxPoints) + 1);
}

void TrailRenderer::Clear() {
    count_ = 0;
}

void TrailRenderer::LateUpdate() {
    if (ring_.empty()) return;
    const double now = Time::time();
    // Drop the points that have lived their time (the oldest are at the tail).
    while (count_ > 0) {
        // Adding maxPoints keeps the index from going negative: with head 1, count 3 and 48 slots
        // the tail is 47, and the points are 47, 0 and 1.
        const int tail = (head_ - count_ + 1 + maxPoints) % maxPoints;
        if (now - ring_[static_cast<std::size_t>(tail)].born <= time) break;
        --count_;
    }
    // Comes after the expiry, so a trail that stops emitting still runs out.
    if (!emitting) return;
    const Vector3 here = transform().position() + offset;
    if (count_ > 0) {
        const Point& newest = ring_[static_cast<std::size_t>(head_)];
        if (glm::length(here - newest.position) < minVertexDistance) return;
    }
    // In a full ring this lands on the oldest point and overwrites it, while the count stays at
    // maxPoints.
    head_ = (head_ + 1) % maxPoints;
    ring_[static_cast<std::size_t>(head_)] = {here, now};
    count_ = std::min(count_ + 1, maxPoints);
}

void TrailRenderer::AddToFrame(FrameData& frame) const {
    if (count_ == 0) return;
    drawn_.clear();
    // The head follows the object between recorded points, so the trail never lags behind it.
    if (emitting) drawn_.push_back(transform().position() + offset);
    for (int i = 0; i < count_; ++i) {
        drawn_.push_back(
            ring_[static_cast<std::size_t>((head_ - i + maxPoints) % maxPoints)].position);
    }
    if (drawn_.size() < 2) return;
    frame.AddTrail(drawn_, widthStart, widthEnd, colorStart, colorEnd, additive);
}

}  // namespace engine
