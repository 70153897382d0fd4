// Bakes navigation mesh data from world geometry with Recast's single-mesh pipeline: rasterise
// the walkable triangles, carve the obstacles' footprints (before the agent-radius erosion, so
// agents keep their radius from them), build regions, contours and polygons, and pack the
// result as Detour tile data. Walkable polygons get area 0 and flag 1 (area mask bit 0).
#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"

namespace engine {

class NavMeshBuilder {
public:
    struct Result {
        std::vector<unsigned char> data;  // Detour tile data; empty when nothing is walkable
        int polygons = 0;
        double milliseconds = 0;  // how long the bake took
    };

    // A GameError naming the failing stage when Recast or Detour refuses.
    [[nodiscard]] static Result Bake(const NavBuildInput& input, const NavBakeSettings& settings);
};

}  // namespace engine
