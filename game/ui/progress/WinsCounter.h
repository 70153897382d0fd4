// The win screen's row of slots towards the next skin offer: the wins still needed are full
// slots, each win empties one more from the left, beside the picture of the skin the offer will
// bring. With every skin owned there is nothing to offer, and the counter hides.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
}
namespace Pooling::Poolers {
class SetPooler;
}

namespace UI {

class WinsCounter : public engine::Component {
public:
    std::string full;                               // sprite of a win still needed
    std::string empty;                              // sprite of a win already counted
    engine::Ref<Pooling::Poolers::SetPooler> pool;  // slot images
    engine::Ref<engine::Transform> buttonsContainer;
    engine::Ref<engine::Image> img;  // the skin to be offered

    void Fields(engine::FieldVisitor& v) override;

    // Rebuilds the slots from the rewards' counter and shows the unlock target's picture.
    void Initialize();
    // The same for given figures: `slots` slots of which the first `counted` are empty, and the
    // picture `sprite`; an empty sprite name hides the counter.
    void Build(int slots, int counted, const std::string& sprite);

    [[nodiscard]] const std::vector<engine::Ref<engine::Image>>& Slots() const { return slots_; }

private:
    std::vector<engine::Ref<engine::Image>> slots_;
};

}  // namespace UI
