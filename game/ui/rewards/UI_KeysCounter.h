// The keys held, as a row of key slots (full up to the count, empty after it) and, when set, the
// count as a number. During a level the row changes only when a picked-up key has flown in, so
// the picture follows the flying key; outside a level it follows every change of the keys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/progression/inventory/ItemId.h"

namespace UI {

class UI_KeysCounter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> images;  // the slots, in order
    std::string empty;                               // sprite of an empty slot
    std::string full;                                // sprite of a filled slot
    engine::Ref<Inventory::ItemId> keyItemId;        // null: the inventory's keys
    engine::Ref<engine::Text> countText;             // optional
    bool isPlaying = false;                          // between a level's start and end

    void Fields(engine::FieldVisitor& v) override;

    void UpdateCounter();
    // World position of the first empty slot; the zero vector when every slot is full.
    [[nodiscard]] engine::Vector3 GetKeyPosition() const;
    // Editor step: every slot empty.
    void OnValidate();

protected:
    void Awake() override;
    void OnEnable() override { UpdateCounter(); }

private:
    [[nodiscard]] int Keys() const;

    engine::ScopedSubscription<const std::string&, int, int> modify_;
    engine::ScopedSubscription<> getKey_;
    engine::ScopedSubscription<> gameplayStart_;
    engine::ScopedSubscription<> gameplayEnd_;
};

}  // namespace UI
