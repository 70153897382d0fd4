#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {

// Low drops the outline hulls, halves particles and lights per vertex; medium draws everything
// without multisampling; high adds multisampling where the renderer can afford it (a GPU). Above
// low, lighting is per pixel on a GPU and per vertex on a software rasteriser.
constexpr QualityPreset kPresets[QualitySettings::kLevelCount] = {
    {0, false, 1, 0.5f, true},
    {0, true, -1, 1.0f, true},
    {-1, true, -1, 1.0f, true},
};
constexpr const char* kNames[QualitySettings::kLevelCount] = {"low", "medium", "high"};

int Clamp(int level) {
    return std::clamp(level, 0, QualitySettings::kLevelCount - 1);
}

}  // namespace

void QualitySettings::SetLevel(int level) {
    level = Clamp(level);
    if (level == *level_) return;
    level_ = level;
    changed_->Invoke(level);
}

const QualityPreset& QualitySettings::Preset(int level) {
    return kPresets[Clamp(level)];
}

const char* QualitySettings::Name(int level) {
    return kNames[Clamp(level)];
}

}  // namespace engine
