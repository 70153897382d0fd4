/*
 * Shows one product and forwards presses on either of its two buttons to a single action.
 * Ownership decides which one is usable: the buy button is hidden once the item is owned, and the
 * picture button works only from then on.
 */
#include "game/ui/shop/UI_ShopButton.h"

#include "engine/content/FieldVisitor.h"

namespace UI {

void UI_ShopButton::Fields(engine::FieldVisitor& v) {
    v.Field("ownedIcon", ownedIcon);
    v.Field("btn", btn);
    v.Field("iconBtn", iconBtn);
    v.Field("iconImage", iconImage);
    v.Field("text", text);
    v.Field("bg", bg);
    v.Field("equippedBg", equippedBg);
    v.Field("notEquippedBg", notEquippedBg);
}

void UI_ShopButton::Awake() {
    if (btn) btnClick_ = {btn->onClick, [this] { Pressed(); }};
    // If both fields name the same button, a second subscription would run the action twice per
    // press.
    if (iconBtn && iconBtn.Get() != btn.Get())
        iconClick_ = {iconBtn->onClick, [this] { Pressed(); }};
}

void UI_ShopButton::Initialize(const std::string& icon, int productCost,
                               std::function<void()> callback) {
    if (iconImage) iconImage->sprite = icon;
    productCost_ = productCost;
    SetText(std::to_string(productCost));
    OnPressed = std::move(callback);
}

void UI_ShopButton::SetOwnership(bool isOwned) {
    owned_ = isOwned;
    if (btn) btn->gameObject().SetActive(!isOwned);
    if (ownedIcon) ownedIcon->SetActive(isOwned);
    if (iconBtn) iconBtn->interactable = isOwned;
}

void UI_ShopButton::SetAsEquipped(bool value) {
    if (bg) bg->sprite = value ? equippedBg : notEquippedBg;
}

// Call this after SetOwnership: while the item is locked, the picture button stays off even when
// value is true.
void UI_ShopButton::SetInteractable(bool value) {
    if (btn) btn->interactable = value;
    if (iconBtn) iconBtn->interactable = owned_ && value;
}

void UI_ShopButton::SetText(const std::string& nText) {
    if (text) text->SetText(nText);
}

void UI_ShopButton::Pressed() {
    if (!OnPressed) return;
    const std::function<void()> action = OnPressed;
    action();
}

}  // namespace UI
