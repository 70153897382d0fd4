// The level strip: the levels of the current cycle numbered from 1, joined by links, completed
// ones, the current one and the locked ones drawn apart, the cycle's last level as the boss
// picture. Numbers and links come from two pools and are laid out again on every open.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Pooling::Poolers {
class SetPooler;
}

namespace UI {

class UI_LevelNumber;

class UI_LevelsCounter : public engine::Component {
public:
    engine::Ref<Pooling::Poolers::SetPooler> numberPool;
    engine::Ref<Pooling::Poolers::SetPooler> linkPool;
    engine::Ref<engine::Transform> container;  // the layout parent of numbers and links

    void Fields(engine::FieldVisitor& v) override;

    // Rebuilds the strip for the saved level and the bonus level cycle.
    void Initialize();
    // The same for a given level index and cycle length: a cycle of 0 or less leaves the strip
    // empty, a negative index counts as the first level.
    void Build(int levelIndex, int cycle);

    [[nodiscard]] const std::vector<engine::Ref<UI_LevelNumber>>& Numbers() const {
        return numbers_;
    }
    [[nodiscard]] int LinkCount() const { return linkCount_; }

protected:
    void OnEnable() override { Initialize(); }

private:
    std::vector<engine::Ref<UI_LevelNumber>> numbers_;
    int linkCount_ = 0;
};

}  // namespace UI
