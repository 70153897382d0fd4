// Scene components that add their own draw data to a frame beyond meshes (particles, trails,
// lines): they register while enabled, and the frame builder asks each, in the order they were
// enabled, to add its part after the scene's meshes.
#pragma once

#include <vector>

namespace engine {

struct FrameData;

class FrameContributor {
public:
    virtual ~FrameContributor();
    virtual void AddToFrame(FrameData& frame) const = 0;

    // Call from the component's OnEnable and OnDisable.
    void RegisterContributor();
    void UnregisterContributor();

    [[nodiscard]] static const std::vector<const FrameContributor*>& Registered();

private:
    bool registered_ = false;
};

}  // namespace engine
