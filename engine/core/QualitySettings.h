// The engine's graphics quality level (0 low, 1 medium, 2 high) and what each level means for
// drawing. The game chooses the level; the window run applies the level's preset to the renderer
// and effects read it (particle counts). Headless runs keep the level but draw nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"

namespace engine {

struct QualityPreset {
    // Multisampling of the window's frame; 0: off; -1: the renderer's choice (4x on a GPU, off
    // on a software rasteriser, where it costs about half again the frame time).
    int msaaSamples = 0;
    bool outlines = true;  // characters' outline hulls
    // Lit colours worked out per vertex rather than per pixel; -1: the renderer's choice (per
    // vertex on a software rasteriser, whose frame is mostly pixel shading).
    int vertexLighting = -1;
    float particleScale = 1;  // fraction of each particle system's emission, 0..1
    bool shadowBlobs = true;  // the soft blob under each character
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    [[nodiscard]] static int Level() { return *level_; }
    // Clamps to the known levels; raises OnChanged when the level changes.
    static void SetLevel(int level);
    [[nodiscard]] static const QualityPreset& Preset(int level);
    [[nodiscard]] static const QualityPreset& Current() { return Preset(Level()); }
    // "low", "medium", "high": also the localization keys of the level names.
    [[nodiscard]] static const char* Name(int level);
    static Event<int>& OnChanged() { return *changed_; }

private:
    static inline Static<int> level_{2};
    static inline Static<Event<int>> changed_{};
};

}  // namespace engine
