// Sorting, culling and vertex generation for one frame.
#include "engine/render/FrameEncoder.h"

#include <algorithm>
#include <functional>

#include "engine/render/Material.h"
#include "engine/render/NormalMatrix.h"

namespace engine {

uint32_t PackColor(const Color& c) {
    auto b = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

namespace {

// The six planes of the view volume (a, b, c, d with the normal pointing inwards).
struct Frustum {
    Vector4 planes[6];
    // A point is inside when -w <= x, y, z <= w in clip space. Each of these six conditions is the
    // matrix's last row plus or minus another row, which gives a plane in world space when `m` is
    // the view-projection.
    explicit Frustum(const Matrix4& m) {
        const Matrix4 t = glm::transpose(m);  // rows of m as columns
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the dot product in SphereOutside is a distance in world units,
        // comparable with a radius.
        for (Vector4& p : planes) p /= glm::length(Vector3(p));
    }
    // True only when the sphere lies wholly behind one plane, such as distance -3 with radius 2. A
    // sphere near a corner of the volume may be kept though it is out of view, which costs a draw
    // but never hides a visible mesh.
    [[nodiscard]] bool SphereOutside(const Vector3& c, float r) const {
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), c) + p.w < -r) return true;
        }
        return false;
    }
};

int ShaderOrder(const Material& m) {
    return static_cast<int>(m.kind);
}

}  // namespace

// The camera values must be set before the four steps, because mesh culling, depth and ribbon
// facing read them from `out`. The statistics are reset here since the steps add to them.
void FrameEncoder::Encode(const FrameData& frame, Vector2Int viewport, EncodedFrame& out) {
    out.viewport = viewport;
    out.stats = {};
    const float aspect =
        viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
    out.view = frame.camera.ViewMatrix();
    out.projection = frame.camera.ProjectionMatrix(aspect);
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = frame.camera.position;

    EncodeMeshes(frame, out);
    EncodeRibbons(frame, out);
    EncodeParticles(frame, out);
    EncodeUi(frame, out);
}

void FrameEncoder::EncodeMeshes(const FrameData& frame, EncodedFrame& out) {
    out.opaque.clear();
    out.transparent.clear();
    const Frustum frustum(out.viewProjection);
    uint32_t order = 0;
    for (const MeshDraw& d : frame.meshes) {
        ++out.stats.meshDraws;
        // The sum is made in size_t so that a huge firstMaterial cannot wrap around and pass the
        // range check.
        if (!d.mesh || d.materialCount == 0 || d.mesh->indices.empty() ||
            static_cast<size_t>(d.firstMaterial) + d.materialCount > frame.materialRefs.size()) {
            ++out.stats.skipped;
            continue;
        }
        const Bounds& b = d.mesh->bounds;
        const Vector3 center = Vector3(d.world * Vector4(b.center, 1.0f));
        // The longest of the three axes keeps the sphere large enough under uneven scale: extents
        // of length 2 scaled by (1, 3, 1) give 2 * 3 + 0.1 = 6.1.
        const float scale =
            std::max({glm::length(Vector3(d.world[0])), glm::length(Vector3(d.world[1])),
                      glm::length(Vector3(d.world[2]))});
        // Outlines push the hull out a little beyond the bounds.
        const float radius = glm::length(b.extents) * scale + 0.1f;
        // Zero extents count as no bounds; such a mesh is never culled, since its sphere would say
        // nothing about its real size.
        const bool hasBounds = b.extents != Vector3(0.0f);
        if (hasBounds && frustum.SphereOutside(center, radius)) {
            ++out.stats.culled;
            continue;
        }
        // Measured once to the centre of the bounds, so all sub-meshes of a draw share it and fall
        // back on `order` among themselves.
        const float depth = glm::length(center - out.cameraPosition);
        // A negative determinant reverses the triangles' winding, so mirrored draws must not share
        // a batch with ordinary ones.
        const bool mirrored = glm::determinant(glm::mat3(d.world)) < 0.0f;
        // Fog grows with the depth along the view; a draw wholly nearer than its start (and
        // any draw without bounds, only when there is no fog) has none.
        const float farthest = -(out.view * Vector4(center, 1.0f)).z + radius;
        const bool fogFree = !frame.fog.enabled || (hasBounds && farthest <= frame.fog.start);
        for (uint32_t i = 0; i < d.materialCount; ++i) {
            const Material* m = frame.materialRefs[d.firstMaterial + i];
            if (!m) continue;
            EncodedDraw e{d.mesh,   m,      d.mesh->GetSubMesh(i), d.world, depth, order++,
                          mirrored, fogFree};
            if (m->kind == ShaderKind::Outline && d.mesh->outlineHull &&
                !d.mesh->outlineHull->indices.empty()) {
                // The outline draws the mesh's cheaper shell, all of it.
                e.mesh = d.mesh->outlineHull.get();
                e.range = {0, static_cast<uint32_t>(e.mesh->indices.size())};
            }
            if (e.range.indexCount == 0) continue;
            (m->IsTransparent() ? out.transparent : out.opaque).push_back(e);
        }
    }
    // The keys run from the costliest state change to the cheapest. std::less compares the
    // material pointers because plain < on unrelated pointers has no specified order; which
    // material comes first does not matter, only that equal ones meet.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const EncodedDraw& a, const EncodedDraw& b) {
        if (a.material->renderQueue != b.material->renderQueue) {
            return a.material->renderQueue < b.material->renderQueue;
        }
        if (ShaderOrder(*a.material) != ShaderOrder(*b.material)) {
            return ShaderOrder(*a.material) < ShaderOrder(*b.material);
        }
        // Equal materials and meshes next to each other, so that they draw as one batch.
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.depth != b.depth) return a.depth < b.depth;  // front to back: early depth rejects
        return a.order < b.order;
    });
    // std::sort with the submission order as the last key: a stable order without the
    // temporary buffer that std::stable_sort allocates.
    std::sort(out.transparent.begin(), out.transparent.end(),
              [](const EncodedDraw& a, const EncodedDraw& b) {
                  if (a.material->renderQueue != b.material->renderQueue) {
                      return a.material->renderQueue < b.material->renderQueue;
                  }
                  // Farthest first, so that nearer surfaces blend over those behind them.
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.order < b.order;
              });
    out.stats.opaque = static_cast<int>(out.opaque.size());
    out.stats.transparent = static_cast<int>(out.transparent.size());
    // Both lists share one instance array, so it is cleared here and not in Batch: the transparent
    // batches' instance indices continue after the opaque ones.
    out.instances.clear();
    Batch(out.opaque, out.opaqueBatches, out.instances);
    Batch(out.transparent, out.transparentBatches, out.instances);
    out.stats.meshBatches =
        static_cast<int>(out.opaqueBatches.size() + out.transparentBatches.size());
}

// Joins a draw only to the batch directly before it, which preserves the sorted order that
// blending relies on. Draws A, A, B, A become three batches starting at instances 0, 2 and 3.
void FrameEncoder::Batch(const std::vector<EncodedDraw>& draws, std::vector<DrawBatch>& batches,
                         std::vector<InstanceData>& instances) {
    batches.clear();
    for (const EncodedDraw& d : draws) {
        InstanceData inst;
        inst.world = d.world;
        const glm::mat3 n = NormalMatrix(d.world);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) inst.normal[c * 3 + r] = n[c][r];
        }
        const auto index = static_cast<uint32_t>(instances.size());
        instances.push_back(inst);
        if (!batches.empty()) {
            DrawBatch& last = batches.back();
            if (last.mesh == d.mesh && last.material == d.material && last.mirrored == d.mirrored &&
                last.range.firstIndex == d.range.firstIndex &&
                last.range.indexCount == d.range.indexCount) {
                ++last.instanceCount;
                // One draw that fog may reach makes the whole batch fogged.
                last.fogFree = last.fogFree && d.fogFree;
                continue;
            }
        }
        batches.push_back({d.mesh, d.material, d.range, index, 1, d.mirrored, d.fogFree});
    }
}

void FrameEncoder::EncodeRibbons(const FrameData& frame, EncodedFrame& out) {
    out.ribbonVertices.clear();
    out.ribbonIndices.clear();
    // Each point makes two vertices and at most six indices, so a pool of 1024 points reserves
    // 2048 and 6144. Reserving by capacity rather than size avoids growth as the number of points
    // varies between frames.
    out.ribbonVertices.reserve(2 * frame.ribbonPoints.capacity());
    out.ribbonIndices.reserve(6 * frame.ribbonPoints.capacity());
    additiveIndices_.reserve(6 * frame.ribbonPoints.capacity());
    additiveIndices_.clear();
    for (const RibbonDraw& r : frame.ribbons) {
        if (r.pointCount < 2 ||
            static_cast<size_t>(r.firstPoint) + r.pointCount > frame.ribbonPoints.size()) {
            continue;
        }
        ++out.stats.ribbons;
        const Vector3* pts = frame.ribbonPoints.data() + r.firstPoint;
        // Total length, so width and colour run along the distance rather than the point count.
        float total = 0.0f;
        for (uint32_t i = 1; i < r.pointCount; ++i) total += glm::length(pts[i] - pts[i - 1]);
        // All points coincide: there is no direction to follow, and the division by `total` below
        // would fail.
        if (total <= 1e-6f) continue;
        const auto base = static_cast<uint32_t>(out.ribbonVertices.size());
        float run = 0.0f;
        for (uint32_t i = 0; i < r.pointCount; ++i) {
            if (i > 0) run += glm::length(pts[i] - pts[i - 1]);
            // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. With the width going from 1 to
            // 0, the middle one has half-width 0.5 * 0.75 = 0.375.
            const float t = run / total;
            // The tangent runs between both neighbours, which smooths the bends; an end point
            // stands in for its own missing neighbour.
            const Vector3 prev = pts[i > 0 ? i - 1 : i];
            const Vector3 next = pts[i + 1 < r.pointCount ? i + 1 : i];
            Vector3 tangent = next - prev;
            if (glm::length(tangent) < 1e-6f) tangent = Vector3(1, 0, 0);
            const Vector3 toCamera = out.cameraPosition - pts[i];
            // Perpendicular to both the ribbon and the line to the camera, so the strip shows its
            // face. The product vanishes when the ribbon points straight at the camera, and a
            // fixed direction is used then.
            Vector3 side = glm::cross(tangent, toCamera);
            const float sideLen = glm::length(side);
            side = sideLen > 1e-6f ? side / sideLen : Vector3(0, 1, 0);
            const float halfWidth = 0.5f * LerpUnclamped(r.widthStart, r.widthEnd, t);
            const uint32_t color = PackColor(Lerp(r.colorStart, r.colorEnd, t));
            out.ribbonVertices.push_back({pts[i] + side * halfWidth, {t, 0.0f}, color});
            out.ribbonVertices.push_back({pts[i] - side * halfWidth, {t, 1.0f}, color});
        }
        // Additive indices wait in their own list so that all alpha ribbons come first in the
        // final buffer. Both kinds index the same vertices.
        std::vector<uint32_t>& idx = r.additive ? additiveIndices_ : out.ribbonIndices;
        for (uint32_t i = 0; i + 1 < r.pointCount; ++i) {
            const uint32_t a = base + 2 * i;
            // Two triangles join the vertex pairs of neighbouring points: with base 10 and i = 1,
            // a is 12 and the indices are 12, 14, 13 and 13, 14, 15.
            idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    // Taken before the additive indices are appended, so it marks where they begin.
    out.ribbonAlphaIndexCount = static_cast<uint32_t>(out.ribbonIndices.size());
    out.ribbonIndices.insert(out.ribbonIndices.end(), additiveIndices_.begin(),
                             additiveIndices_.end());
}

void FrameEncoder::EncodeParticles(const FrameData& frame, EncodedFrame& out) {
    out.particleVertices.clear();
    particleOrder_.clear();
    // As much room as the frame made for its particles: no growth at a new high (a no-op once
    // the room is there).
    out.particleVertices.reserve(4 * frame.particles.capacity());
    particleOrder_.reserve(frame.particles.capacity());
    const Vector3 camRight = frame.camera.Right();
    const Vector3 camUp = frame.camera.Up();
    const Vector3 camFwd = frame.camera.Forward();
    uint32_t alphaCount = 0;
    for (uint32_t i = 0; i < frame.particles.size(); ++i) {
        const Particle& p = frame.particles[i];
        if (p.size <= 0.0f) continue;
        // Alpha particles first, farthest first; additive ones after, in any order.
        const float depth = glm::dot(p.position - frame.camera.position, camFwd);
        if (!p.additive) ++alphaCount;
        // Ascending order of -depth puts the farthest first. One additive particle and alpha ones
        // at depths 5 and 9 have keys -1e30, -5 and -9; they sort to additive, 9, 5, and the
        // rotation makes that 9, 5, additive.
        particleOrder_.push_back({p.additive ? -1e30f : -depth, i});
    }
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Reorder: the additive ones (keyed -1e30) sort first, so move the alpha block in front.
    std::rotate(particleOrder_.begin(), particleOrder_.end() - alphaCount, particleOrder_.end());
    for (const auto& [key, index] : particleOrder_) {
        const Particle& p = frame.particles[index];
        // Half the size, turned by the rotation: `ax` and `ay` lead from the centre to the middle
        // of two edges, and the corners are their sums and differences.
        const float c = std::cos(p.rotation) * 0.5f * p.size;
        const float s = std::sin(p.rotation) * 0.5f * p.size;
        const Vector3 ax = camRight * c + camUp * s;
        const Vector3 ay = -camRight * s + camUp * c;
        // The shapes sit in a two-by-two atlas, numbered along u first: Ring is 2, so its cell
        // starts at uv (0, 0.5).
        const auto cell = static_cast<int>(p.shape);
        const Vector2 uv0(static_cast<float>(cell % 2) * 0.5f, static_cast<float>(cell / 2) * 0.5f);
        const Vector2 uv1 = uv0 + Vector2(0.5f);
        const uint32_t color = PackColor(p.color);
        out.particleVertices.push_back({p.position - ax - ay, {uv0.x, uv0.y}, color});
        out.particleVertices.push_back({p.position + ax - ay, {uv1.x, uv0.y}, color});
        out.particleVertices.push_back({p.position - ax + ay, {uv0.x, uv1.y}, color});
        out.particleVertices.push_back({p.position + ax + ay, {uv1.x, uv1.y}, color});
    }
    out.particleAlphaCount = alphaCount;
    out.particleAdditiveCount = static_cast<uint32_t>(particleOrder_.size()) - alphaCount;
    out.stats.particles = static_cast<int>(particleOrder_.size());
}

void FrameEncoder::EncodeUi(const FrameData& frame, EncodedFrame& out) {
    out.uiVertices.clear();
    out.uiBatches.clear();
    for (const UiQuad& q : frame.ui) {
        const float alpha = q.color.a * std::clamp(q.opacity, 0.0f, 1.0f);
        // Empty or inverted rectangles are dropped here, which also keeps the clip division below
        // from dividing by zero.
        if (alpha <= 0.0f || q.max.x <= q.min.x || q.max.y <= q.min.y) continue;
        if (q.fill != UiFill::None && q.fillAmount <= 0.0f) continue;
        const uint32_t color = PackColor({q.color.r, q.color.g, q.color.b, alpha});
        // Two switches packed in one float: 1 for an alpha texture, 2 for clockwise, 3 for both.
        const float flags = (q.alphaTexture ? 1.0f : 0.0f) + (q.fillClockwise ? 2.0f : 0.0f);
        const float fill[4] = {static_cast<float>(q.fill), std::clamp(q.fillAmount, 0.0f, 1.0f),
                               static_cast<float>(q.fillOrigin), flags};
        // The part of the quad inside its clip rectangle, as a range of the quad's own 0..1
        // coordinates (unrotated quads only: a rotated one is drawn whole).
        Vector2 lo(0.0f), hi(1.0f);
        if (q.clip && q.rotation == 0.0f) {
            const Vector2 size = q.max - q.min;
            // A quad spanning x 100 to 300 with a clip from 150 to 400 gives lo.x = 0.25 and hi.x
            // = 1.5, clamped to 1. If nothing is left between the two, the quad is dropped.
            lo = glm::clamp((q.clipMin - q.min) / size, Vector2(0.0f), Vector2(1.0f));
            hi = glm::clamp((q.clipMax - q.min) / size, Vector2(0.0f), Vector2(1.0f));
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
        }
        const float shine = q.shine >= 0.0f ? q.shine : -1.0f;
        const Vector2 center = (q.min + q.max) * 0.5f;
        const Vector2 half = (q.max - q.min) * 0.5f;
        const float c = std::cos(q.rotation), s = std::sin(q.rotation);
        // Takes a corner in the quad's own 0..1 coordinates and interpolates position and uv from
        // the whole quad. A clipped quad therefore shows a cut piece of the image, not a squeezed
        // one, and `lx`, `ly` still measure fill and shine across the full rectangle.
        const auto corner = [&](float lx, float ly) {
            const Vector2 d((lx * 2.0f - 1.0f) * half.x, (ly * 2.0f - 1.0f) * half.y);
            const Vector2 pos = center + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
            // Bitmaps are stored top row first; uv (0, 0) is the image's bottom left.
            const float texV = Lerp(q.uvMin.y, q.uvMax.y, ly);
            const Vector2 uv(Lerp(q.uvMin.x, q.uvMax.x, lx), q.uvFromTop ? texV : 1.0f - texV);
            UiVertex v{pos,
                       uv,
                       {lx, ly},
                       color,
                       {fill[0], fill[1], fill[2], fill[3]},
                       {shine, q.shineWidth}};
            out.uiVertices.push_back(v);
        };
        corner(lo.x, lo.y);
        corner(hi.x, lo.y);
        corner(lo.x, hi.y);
        corner(hi.x, hi.y);
        // The four vertices are already in the list: after the second quad it holds 8, and 8 / 4 -
        // 1 gives index 1.
        const auto quadIndex = static_cast<uint32_t>(out.uiVertices.size() / 4 - 1);
        // A whole fill cuts nothing away.
        const bool effects = (q.fill != UiFill::None && q.fillAmount < 1.0f) || shine >= 0.0f;
        // Only neighbours with the same texture are joined, since later quads must be drawn over
        // earlier ones. The batch's flags tell whether at least one of its quads needs them; the
        // vertices carry each quad's own values.
        if (!out.uiBatches.empty() && out.uiBatches.back().texture == q.texture) {
            ++out.uiBatches.back().quadCount;
            out.uiBatches.back().effects |= effects;
            out.uiBatches.back().alphaTexture |= q.alphaTexture;
        } else {
            out.uiBatches.push_back({q.texture, quadIndex, 1, effects, q.alphaTexture});
        }
        ++out.stats.uiQuads;
    }
    out.stats.uiBatches = static_cast<int>(out.uiBatches.size());
}

}  // namespace engine
