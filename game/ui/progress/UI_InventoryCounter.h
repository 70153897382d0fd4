// A number that always shows the count of one inventory item (the overlay's coins and keys).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace Inventory {
class ItemId;
}

namespace UI {

class UI_InventoryCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;         // null: the text on the same object
    engine::Ref<Inventory::ItemId> itemId;  // may be absent: then `id`
    std::string id;

    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] std::string Id() const;
    [[nodiscard]] bool HasItemId() const { return static_cast<bool>(itemId); }
    void UpdateText(int newValue);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::ScopedSubscription<const std::string&, int, int> modify_;
};

}  // namespace UI
