// What a navigation mesh is baked with: the agent's size and reach, and the voxel grid.
#pragma once

namespace engine {

class FieldVisitor;

struct NavBakeSettings {
    float agentRadius = 0.5f;  // world units; the walkable area keeps this far from obstacles
    float agentHeight = 2.0f;  // world units of clearance an agent needs
    float maxClimb = 0.4f;     // world units an agent steps up
    float maxSlope = 45.0f;    // degrees
    float cellSize = 0.2f;     // world units per voxel across
    float cellHeight = 0.1f;   // world units per voxel up

    void Fields(FieldVisitor& visitor);
};

}  // namespace engine
