/*
 * Holds one dealt prize and moves from closed to open once per deal. Initialize stores the prize
 * with its claim and hides it, Pressed reveals it and runs the claim, and ShowPrize lets that
 * claim swap what is shown. The chest checks for a key but does not spend it: that is left to the
 * claim.
 */
#include "game/ui/rewards/UI_Chest.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/progression/inventory/PlayerInventory.h"

namespace UI {

void UI_Chest::Fields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
    v.Field("amountText", amountText);
    v.Field("prizeIcon", prizeIcon);
    v.Field("chestIcon", chestIcon);
    v.Field("bgImage", bgImage);
    v.Field("sfxChestOpen", sfxChestOpen);
    v.Field("rotationShake", rotationShake);
    v.Field("rotationShakeWaitRange", rotationShakeWaitRange);
    v.Field("bgOpen", bgOpen);
    v.Field("bgClose", bgClose);
}

void UI_Chest::Awake() {
    if (btn) click_ = {btn->onClick, [this] { Pressed(); }};
}

void UI_Chest::OnEnable() {
    StartCoroutine(ShakeLoop(), &shake_);
}

engine::Routine UI_Chest::ShakeLoop() {
    // The loop does not end when the chest opens, it only skips the shake. A chest dealt anew
    // therefore shakes again without a restart, after a wait drawn afresh each round.
    while (true) {
        co_await engine::WaitForSecondsRealtime{
            CoreExtentions::GetRandomBetweenXY(rotationShakeWaitRange)};
        if (rotationShake && rotationShake->gameObject().activeInHierarchy() && !isOpen_)
            rotationShake->Shake();
    }
}

void UI_Chest::Initialize(const std::string& icon, int count,
                          std::function<void()> onClaimCallback) {
    transform().SetLocalEulerAngles({0, 0, 0});
    count_ = count;
    if (amountText) {
        amountText->SetText(std::to_string(count));
        amountText->gameObject().SetActive(false);
    }
    if (prizeIcon) {
        prizeIcon->sprite = icon;
        prizeIcon->gameObject().SetActive(false);
    }
    if (chestIcon) chestIcon->gameObject().SetActive(true);
    callback_ = std::move(onClaimCallback);
    isOpen_ = false;
    if (bgImage) bgImage->sprite = bgClose;
}

void UI_Chest::ShowPrize(const std::string& icon, int count) {
    count_ = count;
    if (amountText) {
        amountText->SetText(std::to_string(count));
        // Called from a claim, the chest is already open, so an amount of 40 appears at once while
        // a skin's count of 1 stays hidden.
        amountText->gameObject().SetActive(isOpen_ && count > 1);
    }
    if (prizeIcon) prizeIcon->sprite = icon;
}

void UI_Chest::Pressed() {
    if (isOpen_ || Inventory::PlayerInventory::GetKeys() <= 0) return;
    if (amountText) amountText->gameObject().SetActive(count_ > 1);
    if (chestIcon) chestIcon->gameObject().SetActive(false);
    if (prizeIcon) prizeIcon->gameObject().SetActive(true);
    // Must be set before the claim runs: the room's AllOpen has to count this chest, or the ninth
    // one would not bring the close button. It also makes a second press return early.
    isOpen_ = true;
    if (sfxChestOpen) sfxChestOpen->Play();
    if (bgImage) bgImage->sprite = bgOpen;
    // The claim may deal the room anew; run the claim this press found.
    const std::function<void()> claim = callback_;
    if (claim) claim();
}

}  // namespace UI
