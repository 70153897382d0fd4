// One product on a shop shelf: its picture, its price on the buy button while it is locked, the
// owned marker once it is owned, and the equipped background while it is in use. The shelf fills
// it; a press runs the action the shelf gave it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace UI {

class UI_ShopButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> ownedIcon;  // shown when owned
    engine::Ref<engine::Button> btn;            // the buy button with the price (locked items)
    engine::Ref<engine::Button> iconBtn;        // the picture button (owned items)
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> text;  // the price
    engine::Ref<engine::Image> bg;
    std::string equippedBg;
    std::string notEquippedBg;
    std::function<void()> OnPressed;

    void Fields(engine::FieldVisitor& v) override;

    // Shows the picture and the price and replaces the press action.
    void Initialize(const std::string& icon, int productCost, std::function<void()> callback);
    void SetOwnership(bool isOwned);
    void SetAsEquipped(bool value);
    void SetInteractable(bool value);
    void SetText(const std::string& nText);
    // Runs a copy of the press action: the action may rebuild the shelf, which gives this button
    // a new action (or parks it) while the press is still running.
    void Pressed();

    [[nodiscard]] int ProductCost() const { return productCost_; }
    [[nodiscard]] bool IsOwnedShown() const { return owned_; }

protected:
    void Awake() override;

private:
    int productCost_ = 0;
    bool owned_ = false;
    engine::ScopedSubscription<> btnClick_;
    engine::ScopedSubscription<> iconClick_;
};

}  // namespace UI
