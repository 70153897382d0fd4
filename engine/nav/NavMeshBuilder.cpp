/*
 * Turns triangles and obstacles into Detour navigation data with Recast. The triangles are
 * voxelised, filtered and reduced to the open space above each floor; obstacles are carved out and
 * the edges eroded, then regions, contours and polygons are built in turn. Each stage consumes the
 * result of the one before, so their order is fixed. A failing stage throws GameError, while input
 * with nothing to walk on gives a result without data.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"

namespace engine {

void NavBakeSettings::Fields(FieldVisitor& v) {
    v.Field("agentRadius", agentRadius);
    v.Field("agentHeight", agentHeight);
    v.Field("maxClimb", maxClimb);
    v.Field("maxSlope", maxSlope);
    v.Field("cellSize", cellSize);
    v.Field("cellHeight", cellHeight);
}

namespace {

// Recast objects must go back through their matching rcFree function, not delete. These deleters
// let unique_ptr do that, also when a later stage throws.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast and Detour report failure by returning false; this makes it an exception that names the
// stage.
void Require(bool ok, const char* stage) {
    if (!ok) throw GameError(std::string("Navigation bake failed: ") + stage);
}

// Runs before any setting is used, since Bake divides by both cell sizes. A climb of 0 is allowed;
// a slope of exactly 0 or 90 is not.
void CheckSettings(const NavBakeSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(s.agentRadius) || !positive(s.agentHeight) || !positive(s.cellSize) ||
        !positive(s.cellHeight) || !std::isfinite(s.maxClimb) || s.maxClimb < 0 ||
        !std::isfinite(s.maxSlope) || s.maxSlope <= 0 || s.maxSlope >= 90) {
        throw GameError(
            "Navigation bake settings: radius, height and cell sizes above 0, climb 0 or more, "
            "slope between 0 and 90 degrees");
    }
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Bake(const NavBuildInput& input, const NavBakeSettings& s) {
    const auto start = std::chrono::steady_clock::now();
    CheckSettings(s);
    Result result;
    // Too little for one triangle counts as an empty scene, not an error. It also protects the
    // vertices[0] access below.
    if (input.triangles.size() < 3 || input.vertices.empty()) return result;
    for (int index : input.triangles) {
        // Recast uses the indices without checking them, so a bad one would read outside the
        // vertex array.
        if (index < 0 || static_cast<std::size_t>(index) >= input.vertices.size()) {
            throw GameError("Navigation bake: a triangle index is out of range");
        }
    }

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // World units become whole voxels, rounded to the cautious side: height and radius up, climb
    // down. With the defaults, height is 2.0 / 0.1 = 20 voxels, climb 0.4 / 0.1 = 4, and radius
    // 0.5 / 0.2 = 2.5 becomes 3, an actual margin of 0.6 units.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are in cells, so their world size changes with cellSize. At 0.2, 64 cells cover
    // 2.56 square units: smaller isolated regions are dropped. Regions under 400 cells, 16 square
    // units, are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    // Recast wants a flat x, y, z float array, so this relies on Vector3 being three packed
    // floats.
    const float* verts = &input.vertices[0].x;
    const int nverts = static_cast<int>(input.vertices.size());
    const int ntris = static_cast<int>(input.triangles.size() / 3);
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch),
            "heightfield");
    // Every triangle starts as unwalkable because the marking call only sets those within the
    // slope limit and leaves the others untouched.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, input.triangles.data(),
                            ntris, areas.data());
    Require(rcRasterizeTriangles(&ctx, verts, nverts, input.triangles.data(), areas.data(), ntris,
                                 *solid, cfg.walkableClimb),
            "rasterise");
    // This filter can make spans walkable again, such as kerbs within the climb height, so it runs
    // before the two that take ledges and low ceilings away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    Require(
        chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf),
        "compact heightfield");
    // The compact field replaces the solid one from here on; freeing it early lowers peak memory.
    solid.reset();
    // Obstacles first, then erosion: the agents keep their radius from the carved area too.
    std::vector<float> poly;
    for (const NavObstacle& o : input.obstacles) {
        // Fewer than three points enclose no area.
        if (o.footprint.size() < 3) continue;
        poly.clear();
        for (const Vector2& p : o.footprint) {
            // The footprint's y is world z. The height pushed between them is a filler, as Recast
            // takes the vertical range from the minY and maxY arguments.
            poly.push_back(p.x);
            poly.push_back(o.minY);
            poly.push_back(p.y);
        }
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()), o.minY,
                             o.maxY, RC_NULL_AREA, *chf);
    }
    Require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "erosion");
    // rcBuildRegions grows its regions from this distance field, so it must come first. The 0
    // passed there is the border size: the mesh is a single tile with no neighbours to overlap.
    Require(rcBuildDistanceField(&ctx, *chf), "distance field");
    Require(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    Require(contours &&
                rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "contours");
    std::unique_ptr<rcPolyMesh, PolyDeleter> mesh(rcAllocPolyMesh());
    Require(mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh), "polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact field, which is why chf is released only after
    // this.
    Require(detail && rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *detail),
            "detail mesh");
    chf.reset();
    contours.reset();
    // Nothing walkable is left, for example when erosion removed every surface. Detour refuses a
    // mesh without polygons, so returning here keeps this from becoming an error.
    if (mesh->npolys == 0) {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        return result;
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->areas[i] = 0;
        // Detour's default query filter skips polygons whose flags are 0, so each one needs at
        // least one bit.
        mesh->flags[i] = 1;  // area 0, "walkable": bit 0 of an area mask
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, so they come from the settings and not from the
    // voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // The polygon vertices are stored as cell offsets from the mesh's own minimum corner, so
    // bounds and cell sizes must match the mesh.
    std::memcpy(params.bmin, mesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, mesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "navigation data");
    // Detour allocated the buffer, so the bytes are copied into the result and the original goes
    // back through dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    result.polygons = mesh->npolys;
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace engine
