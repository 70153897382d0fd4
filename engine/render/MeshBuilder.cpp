// Primitive generation.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Generates primitive shapes as indexed triangles and offers a few routines that work on whole
// meshes. The builder's shapes pass through AddVertex, which applies the current transform and
// appends to one shared mesh, so several shapes can accumulate in it and indices are offset by the
// vertices already there. Stored positions and normals are therefore in transformed space, and the
// facing test in AddOrientedTriangle needs its outward direction in that space too. Transform,
// colour and detail must be set before the shapes they should affect, and Finish comes after the
// last one. Welding, open edge counting and the fan mesh work on mesh data directly, without the
// builder.
constexpr float kTau = 6.28318531f;

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. An empty outline gives 0, since the
// loop with its modulo never runs.
float SignedArea(std::span<const Vector2> p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of the triangle o, a, b: positive when the path from o through a to b
// turns left, zero when the three points lie on a line.
float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works only for a counter-clockwise triangle, where an inner point is to the left of each edge.
// Points exactly on an edge count as inside, so Triangulate does not cut an ear whose border
// touches another corner.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise (positive area) polygon; returns index triples.
std::vector<uint32_t> Triangulate(std::span<const Vector2> p) {
    std::vector<uint32_t> out;
    // The corners not yet cut off, as indices into p. Cutting an ear removes its middle corner
    // here, while the output keeps referring to the original points.
    std::vector<uint32_t> idx(p.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    // Each pass cuts one ear or ends the loop. For the square (0,0), (1,0), (1,1), (0,1) the first
    // pass emits 3, 0, 1 and drops corner 0; the remaining 1, 2, 3 are emitted after the loop.
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                           ic = idx[(i + 1) % idx.size()];
            // The limit also skips corners on a straight line, which would give triangles without
            // area. It is an absolute value compared with twice the triangle's area, so it does
            // not scale with the outline.
            if (Cross2(p[ia], p[ib], p[ic]) <= 1e-9f) continue;  // reflex corner
            bool inside = false;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase has shifted the list and changed the neighbours, so the search starts
            // again from the first corner.
            break;
        }
        if (!clipped) break;  // degenerate outline: stop rather than loop
    }
    // After an early stop more than three corners remain, so nothing is added here and the result
    // holds just the ears cut so far.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace

// Affects vertices added from now on; those already in the mesh keep their place. Normals use the
// inverse transpose so that they stay perpendicular under uneven scaling: a scale of (2, 1, 1)
// multiplies a normal's x by 0.5. The matrix must be invertible, and the cut to 3x3 keeps
// translation out of the normals.
void MeshBuilder::SetTransform(const Matrix4& m) {
    transform_ = m;
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
}

// Appends one vertex in transformed space with the current colour and returns its index for use in
// triangles. The normal is normalised again because the normal matrix can change its length; one
// of nearly zero length becomes straight up instead of causing a division by zero.
uint32_t MeshBuilder::AddVertex(const Vector3& localPos, const Vector3& localNormal,
                                const Vector2& uv) {
    const auto index = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(Vector3(transform_ * Vector4(localPos, 1.0f)));
    Vector3 n = normalMatrix_ * localNormal;
    const float len = glm::length(n);
    mesh_.normals.push_back(len > 1e-12f ? n / len : Vector3(0, 1, 0));
    // Keep the optional lists in step once any vertex has them.
    if (mesh_.colors.size() + 1 < mesh_.positions.size()) {
        // Fills the entries of earlier vertices only, leaving the new one to the push below. With
        // four uncoloured vertices present, the fifth finds an empty list, pads it to four whites
        // and then brings it to five.
        mesh_.colors.resize(mesh_.positions.size() - 1, Color::White());
    }
    mesh_.colors.push_back(color_);
    if (mesh_.uvs.size() + 1 < mesh_.positions.size()) {
        mesh_.uvs.resize(mesh_.positions.size() - 1, Vector2(0.0f));
    }
    mesh_.uvs.push_back(uv);
    return index;
}

// Picks the index order whose cross product points along outward, swapping the last two indices if
// needed. Shapes thus keep their outer side as the front even when the transform mirrors them. The
// positions read here are already transformed, so outward must be as well; its length does not
// matter, only its direction.
void MeshBuilder::AddOrientedTriangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    const Vector3& pa = mesh_.positions[a];
    const Vector3 n = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    if (glm::dot(n, outward) >= 0.0f) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    } else {
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    }
}

// The side that faces front follows from the order of the corners, as the indices are stored
// without an orientation test. The flat normal is computed from the local corners, and AddVertex
// then transforms it. Corners on one line get an upward normal.
void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n = glm::cross(b - a, c - a);
    n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
    const uint32_t i0 = AddVertex(a, n, {0, 0});
    const uint32_t i1 = AddVertex(b, n, {0, 1});
    const uint32_t i2 = AddVertex(c, n, {1, 0});
    mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2});
}

// Corners go round the outline in order, and the quad is split along the diagonal from a to c. The
// one normal comes from a, b and c alone, so d should lie in their plane.
void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 n = glm::cross(b - a, c - a);
    n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
    const uint32_t i0 = AddVertex(a, n, {0, 0});
    const uint32_t i1 = AddVertex(b, n, {0, 1});
    const uint32_t i2 = AddVertex(c, n, {1, 1});
    const uint32_t i3 = AddVertex(d, n, {1, 0});
    mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2, i0, i2, i3});
}

// Each face gets its own four vertices, 24 in total, because the three faces meeting at a corner
// need different normals.
void MeshBuilder::AddBox(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    const Vector3 normalsOf[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3& n : normalsOf) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // As n and u are perpendicular unit axes, v is the third axis. For n = (1,0,0), u is Y and
        // v is Z, so the face spans Y and Z.
        const Vector3 v = glm::cross(n, u);
        const Vector3 c = center + n * h;
        const Vector3 du = u * h, dv = v * h;
        const uint32_t i0 = AddVertex(c - du - dv, n, {0, 0});
        const uint32_t i1 = AddVertex(c + du - dv, n, {1, 0});
        const uint32_t i2 = AddVertex(c + du + dv, n, {1, 1});
        const uint32_t i3 = AddVertex(c - du + dv, n, {0, 1});
        const Vector3 outward = normalMatrix_ * n;
        AddOrientedTriangle(i0, i1, i2, outward);
        AddOrientedTriangle(i0, i2, i3, outward);
    }
}

// Scales a subdivision count by the detail factor. Counts below 8 stay as they are, and larger
// ones do not fall below 6: at detail 0.5, 24 becomes 12, but 8 becomes 6 rather than 4.
int MeshBuilder::Detailed(int count) const {
    if (detail_ == 1.0f || count < 8) return count;
    return std::max(6, static_cast<int>(std::lround(static_cast<float>(count) * detail_)));
}

// Builds a grid of rings from the top pole (phi 0) to the bottom pole (phi half a turn). Each ring
// repeats its first vertex at the end so that the texture's u can run to 1 at the seam. With 8
// segments and 6 rings at detail 1 this gives 9 x 7 = 63 vertices and 80 triangles. The radii must
// not be zero, as the normal divides by them.
void MeshBuilder::AddEllipsoid(const Vector3& center, const Vector3& radii, int segments,
                               int rings) {
    segments = std::max(Detailed(segments), 3);
    rings = std::max(Detailed(rings), 2);
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = static_cast<float>(r) / static_cast<float>(rings) * (kTau * 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float th = static_cast<float>(s) / static_cast<float>(segments) * kTau;
            const Vector3 unit(std::sin(phi) * std::sin(th), std::cos(phi),
                               std::sin(phi) * std::cos(th));
            // The normal of an ellipsoid is the unit direction scaled by 1 / radii.
            const Vector3 n = glm::normalize(unit / radii);
            AddVertex(center + unit * radii, n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            const uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // The stored normals are already transformed, so their sum serves as the outward
            // direction without applying the normal matrix again.
            const Vector3 out =
                mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c] + mesh_.normals[d];
            // In the first row a and b both lie on the top pole, and in the last row c and d both
            // lie on the bottom pole. Skipping the triangle that uses such a pair avoids slivers
            // without area.
            if (r > 0) AddOrientedTriangle(a, b, c, out);
            if (r + 1 < rings) AddOrientedTriangle(b, d, c, out);
        }
    }
}

// Covers cylinders, cones and truncated cones standing on baseCenter along +Y. Side vertices are
// not shared between segments, so the same layout serves both smooth shading and flat facets.
void MeshBuilder::AddCylinder(const Vector3& baseCenter, float radiusBottom, float radiusTop,
                              float height, int segments, bool smooth, bool caps) {
    segments = std::max(Detailed(segments), 3);
    // Upward tilt of the side normal: bottom radius 2, top radius 1 and height 2 give 0.5, while
    // equal radii give 0 and a horizontal normal. The lower limit on height avoids a division by
    // zero.
    const float slope = (radiusBottom - radiusTop) / std::max(height, 1e-6f);
    const auto ringPoint = [&](int s, float y, float radius) {
        const float th = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        return baseCenter + Vector3(std::sin(th) * radius, y, std::cos(th) * radius);
    };
    const auto sideNormal = [&](float th) {
        return glm::normalize(Vector3(std::sin(th), slope, std::cos(th)));
    };
    for (int s = 0; s < segments; ++s) {
        const float th0 = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        const float th1 = static_cast<float>(s + 1) / static_cast<float>(segments) * kTau;
        // Smooth sides take the normal at each edge's own angle, so neighbouring segments agree
        // there. Flat sides use the angle at the middle of the segment for all four vertices.
        const Vector3 n0 = smooth ? sideNormal(th0) : sideNormal((th0 + th1) * 0.5f);
        const Vector3 n1 = smooth ? sideNormal(th1) : n0;
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const uint32_t a = AddVertex(ringPoint(s, 0, radiusBottom), n0, {u0, 0});
        const uint32_t b = AddVertex(ringPoint(s + 1, 0, radiusBottom), n1, {u1, 0});
        const uint32_t c = AddVertex(ringPoint(s, height, radiusTop), n0, {u0, 1});
        const uint32_t d = AddVertex(ringPoint(s + 1, height, radiusTop), n1, {u1, 1});
        const Vector3 outward = normalMatrix_ * sideNormal((th0 + th1) * 0.5f);
        // At a cone's tip the two vertices of that end coincide, so the triangle with its edge on
        // that end would have no area and is left out.
        if (radiusBottom > 1e-6f) AddOrientedTriangle(a, b, c, outward);
        if (radiusTop > 1e-6f) AddOrientedTriangle(b, d, c, outward);
    }
    if (!caps) return;
    for (const bool top : {false, true}) {
        const float radius = top ? radiusTop : radiusBottom;
        if (radius <= 1e-6f) continue;
        const Vector3 n(0, top ? 1.0f : -1.0f, 0);
        const float y = top ? height : 0.0f;
        // Caps have their own centre and rim vertices, because their normals point along the axis
        // and their texture coordinates map the circle instead of the side.
        const uint32_t center = AddVertex(baseCenter + Vector3(0, y, 0), n, {0.5f, 0.5f});
        const auto first = static_cast<uint32_t>(mesh_.positions.size());
        for (int s = 0; s < segments; ++s) {
            const float th = static_cast<float>(s) / static_cast<float>(segments) * kTau;
            AddVertex(ringPoint(s, y, radius), n,
                      {0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
        }
        const Vector3 outward = normalMatrix_ * n;
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(s);
            const uint32_t b = first + static_cast<uint32_t>((s + 1) % segments);
            AddOrientedTriangle(center, a, b, outward);
        }
    }
}

// The ring lies in the XZ plane around Y: th runs along the ring and ph around the tube. Both
// directions repeat their first vertices at the end for the texture seam, so 8 segments and 8
// sides give 81 vertices and 128 triangles.
void MeshBuilder::AddTorus(const Vector3& center, float majorRadius, float minorRadius,
                           int segments, int sides) {
    segments = std::max(Detailed(segments), 3);
    sides = std::max(Detailed(sides), 3);
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float th = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        const Vector3 dir(std::sin(th), 0, std::cos(th));
        for (int k = 0; k <= sides; ++k) {
            const float ph = static_cast<float>(k) / static_cast<float>(sides) * kTau;
            const Vector3 n = dir * std::cos(ph) + Vector3(0, std::sin(ph), 0);
            AddVertex(center + dir * majorRadius + n * minorRadius, n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(k) / static_cast<float>(sides)});
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            const uint32_t a = base + static_cast<uint32_t>(s) * row + static_cast<uint32_t>(k);
            const uint32_t b = a + 1, c = a + row, d = a + row + 1;
            const Vector3 out =
                mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c] + mesh_.normals[d];
            AddOrientedTriangle(a, b, c, out);
            AddOrientedTriangle(b, d, c, out);
        }
    }
}

// A flat fan facing local +Y, with no underside. The rim needs no repeated seam vertex, since its
// texture coordinates come from the position on the circle; the modulo closes the last triangle.
void MeshBuilder::AddDisc(const Vector3& center, float radius, int segments) {
    segments = std::max(Detailed(segments), 3);
    const Vector3 n(0, 1, 0);
    const uint32_t c = AddVertex(center, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    for (int s = 0; s < segments; ++s) {
        const float th = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        AddVertex(center + Vector3(std::sin(th), 0, std::cos(th)) * radius, n,
                  {0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
    }
    const Vector3 outward = normalMatrix_ * n;
    for (int s = 0; s < segments; ++s) {
        AddOrientedTriangle(c, first + static_cast<uint32_t>(s),
                            first + static_cast<uint32_t>((s + 1) % segments), outward);
    }
}

// Extrudes an outline in the XY plane along Z, centred on z = 0. Fewer than three points add
// nothing. The outline should not repeat its first point at the end, as edges close by themselves.
void MeshBuilder::AddExtrudedPolygon(std::span<const Vector2> outline, float depth) {
    if (outline.size() < 3) return;
    std::vector<Vector2> poly(outline.begin(), outline.end());
    // Both Triangulate and the side normals below rely on a counter-clockwise outline, so a
    // clockwise one is reversed first.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    const std::vector<uint32_t> tris = Triangulate(poly);
    const float hz = depth * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 n(0, 0, side);
        const auto first = static_cast<uint32_t>(mesh_.positions.size());
        // The front and back faces use the outline's own coordinates as texture coordinates, so
        // these are not limited to 0 to 1.
        for (const Vector2& p : poly) AddVertex({p.x, p.y, hz * side}, n, p);
        const Vector3 outward = normalMatrix_ * n;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            AddOrientedTriangle(first + tris[t], first + tris[t + 1], first + tris[t + 2], outward);
        }
    }
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vector2 e = b - a;
        // Repeated points give an edge without direction, whose normal could not be normalised.
        if (glm::length(e) < 1e-7f) continue;
        // Counter-clockwise outline: the outside is to the right of each edge.
        const Vector3 n = glm::normalize(Vector3(e.y, -e.x, 0));
        // Each side wall has its own four vertices, which keeps the edges of the outline hard. An
        // edge from (0,0) to (1,0) gets the normal (0,-1,0), away from the interior above it.
        const uint32_t i0 = AddVertex({a.x, a.y, -hz}, n, {0, 0});
        const uint32_t i1 = AddVertex({b.x, b.y, -hz}, n, {1, 0});
        const uint32_t i2 = AddVertex({b.x, b.y, hz}, n, {1, 1});
        const uint32_t i3 = AddVertex({a.x, a.y, hz}, n, {0, 1});
        const Vector3 outward = normalMatrix_ * n;
        AddOrientedTriangle(i0, i1, i2, outward);
        AddOrientedTriangle(i0, i2, i3, outward);
    }
}

// The Add methods do not update the bounds, so call this after the last of them, and again if more
// shapes are added.
void MeshBuilder::Finish() {
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
}

// Counts triangle edges with no partner running the opposite way; 0 means a closed surface with
// consistent winding. Edges are matched by vertex index, not position, so duplicated vertices at
// hard edges or seams count as open until welded. A lone quad of two triangles gives 4, since its
// diagonal is used once each way and cancels.
size_t OpenEdgeCount(const MeshData& mesh) {
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = mesh.indices[t + k], b = mesh.indices[t + (k + 1) % 3];
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    size_t open = 0;
    // An unmatched edge leaves +1 under one direction and -1 under the other; counting just the
    // positive entries takes it once.
    for (const auto& [edge, count] : edges) open += count > 0 ? static_cast<size_t>(count) : 0;
    return open;
}

// Builds a hull in which vertices at the same place are merged and share one averaged normal, so
// that pushing it out along the normals does not tear it open at hard edges. Colours and texture
// coordinates are not carried over.
MeshData WeldForOutline(const MeshData& mesh, float tolerance) {
    MeshData out;
    out.name = mesh.name + ".hull";
    const float cell = std::max(tolerance, 1e-9f);
    // Vertices are keyed by their position rounded to the tolerance grid; a vertex near a cell
    // border may miss its twin in the neighbouring cell, so the neighbours are searched too.
    std::unordered_map<uint64_t, std::vector<uint32_t>> grid;
    // Packs 21 bits per axis into one key. Distant cells can wrap round to the same key, which is
    // harmless because the distance test below decides on the match.
    const auto key = [](int64_t x, int64_t y, int64_t z) {
        const auto h = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1FFFFF; };
        return h(x) | (h(y) << 21) | (h(z) << 42);
    };
    std::vector<uint32_t> remap(mesh.positions.size());
    std::vector<std::vector<Vector3>> normalsAt;  // the distinct normals met at each vertex
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 p = mesh.positions[i];
        const auto cx = static_cast<int64_t>(std::floor(p.x / cell));
        const auto cy = static_cast<int64_t>(std::floor(p.y / cell));
        const auto cz = static_cast<int64_t>(std::floor(p.z / cell));
        uint32_t found = UINT32_MAX;
        // A cell is at least as wide as the tolerance, so a match is at most one cell away on each
        // axis. With tolerance 0.01, x = 0.0099 and x = 0.0101 fall in cells 0 and 1 but still
        // meet.
        for (int64_t dx = -1; dx <= 1 && found == UINT32_MAX; ++dx) {
            for (int64_t dy = -1; dy <= 1 && found == UINT32_MAX; ++dy) {
                for (int64_t dz = -1; dz <= 1 && found == UINT32_MAX; ++dz) {
                    const auto it = grid.find(key(cx + dx, cy + dy, cz + dz));
                    if (it == grid.end()) continue;
                    for (const uint32_t v : it->second) {
                        // Compares with the first vertex kept at that place, whose position does
                        // not move as others join it, so a chain of close vertices cannot drift.
                        if (glm::length(out.positions[v] - p) <= tolerance) {
                            found = v;
                            break;
                        }
                    }
                }
            }
        }
        if (found == UINT32_MAX) {
            found = static_cast<uint32_t>(out.positions.size());
            out.positions.push_back(p);
            normalsAt.emplace_back();
            grid[key(cx, cy, cz)].push_back(found);
        }
        // Each distinct normal at a place counts once, so a box corner (three faces) and a
        // sphere's pole (a ring of vertices with one normal) both average evenly.
        if (i < mesh.normals.size()) {
            const Vector3 n = mesh.normals[i];
            auto& at = normalsAt[found];
            // A dot product above 0.9999 means less than about one degree apart, given unit
            // normals. At a box corner the three face normals sum to (1,1,1), which normalises to
            // about 0.577 on each axis.
            const bool seen = std::any_of(
                at.begin(), at.end(), [&](const Vector3& m) { return glm::dot(m, n) > 0.9999f; });
            if (!seen) at.push_back(n);
        }
        remap[i] = found;
    }
    out.normals.reserve(normalsAt.size());
    for (const auto& at : normalsAt) {
        Vector3 n(0.0f);
        for (const Vector3& m : at) n += m;
        const float len = glm::length(n);
        // Opposite normals can cancel out, and a vertex may have none at all; both cases fall back
        // to straight up.
        out.normals.push_back(len > 1e-6f ? n / len : Vector3(0, 1, 0));
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]],
                       c = remap[mesh.indices[t + 2]];
        // Welding can bring two corners of a small triangle together; such a triangle has no area
        // left and is dropped.
        if (a == b || b == c || a == c) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    out.RecalculateBounds();
    return out;
}

// Rebuilds out as a flat fan in the XZ plane, with its tip at the origin and centred on +Z. It has
// rays triangles and rays + 2 vertices: 90 degrees with 3 rays puts rim points at -45, -15, 15 and
// 45 degrees. A ray count below 1 is treated as 1.
void BuildFanMesh(MeshData& out, float angleDegrees, float radius, int rays) {
    rays = std::max(rays, 1);
    out.Clear();
    out.positions.reserve(static_cast<size_t>(rays) + 2);
    out.positions.push_back(Vector3(0.0f));
    const float step = angleDegrees / static_cast<float>(rays);
    for (int i = 0; i <= rays; ++i) {
        const float a = (-angleDegrees * 0.5f + step * static_cast<float>(i)) * kDeg2Rad;
        out.positions.push_back(Vector3(std::sin(a), 0.0f, std::cos(a)) * radius);
    }
    for (uint32_t i = 0; i + 2 < out.positions.size(); ++i) {
        // Successive rim points turn from +Z towards +X for a positive angle, so this order makes
        // the cross product of each triangle point up.
        out.indices.insert(out.indices.end(), {0, i + 1, i + 2});
    }
    out.RecalculateNormals();
    out.RecalculateBounds();
}

}  // namespace engine
