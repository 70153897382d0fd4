/*
 * Runs the two shelves, the coin count and the free coins video. The tabs and OpenShelf both lead
 * to SetShelf, which swaps the panels, repaints the tabs and rebuilds the chosen shelf. The coin
 * count is redrawn on opening and on the inventory's change event.
 */
#include "game/ui/canvas/Shop.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/widgets/Localization.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalMessage.h"

namespace UI::Canvas {

void Shop::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("backButton", backButton);
    v.Field("coinsReward", coinsReward);
    v.Field("skinsContainer", skinsContainer);
    v.Field("petsContainer", petsContainer);
    v.Field("skinsShelf", skinsShelf);
    v.Field("petsShelf", petsShelf);
    v.Field("skinsTab", skinsTab);
    v.Field("petsTab", petsTab);
    v.Field("freeCoinsButton", freeCoinsButton);
    v.Field("coinsText", coinsText);
    v.Field("activeTabSprite", activeTabSprite);
    v.Field("inactiveTabSprite", inactiveTabSprite);
}

void Shop::Awake() {
    CanvasSingleton::Awake();
    if (backButton) backClick_ = {backButton->onClick, [this] { ExitButton(); }};
    if (skinsTab) skinsClick_ = {skinsTab->onClick, [this] { SetSkinsShelf(); }};
    if (petsTab) petsClick_ = {petsTab->onClick, [this] { SetPetsShelf(); }};
    if (freeCoinsButton) freeCoinsClick_ = {freeCoinsButton->onClick, [this] { AdsForCoins(); }};
    // If the inventory is not initialized by now, no change handler is tied and the count is
    // refreshed only when the shop opens.
    if (Inventory::PlayerInventory::IsInitialized()) {
        inventoryChange_ = {Inventory::PlayerInventory::OnModify(),
                            [this](const std::string&, int, int) { RefreshCoins(); }};
    }
}

void Shop::OpenShelf(ShelfName shelf) {
    Open();
    // Built at once rather than once open, so the buttons are there while the panel slides in.
    Instance()->SetShelf(shelf);
}

void Shop::OpenInstance(Callback callback) {
    CanvasSingleton::OpenInstance(std::move(callback));
    RefreshCoins();
}

// With the default sprites, asking for Pet closes the skins panel if it was current, opens the
// pets panel, and leaves skinsTab on "ui/button_grey" and petsTab on "ui/button_blue".
void Shop::SetShelf(ShelfName shelf) {
    CurrentShelfName = shelf;
    const bool pets = shelf == ShelfName::Pet;
    if (pets) {
        OpenSubContainer(petsContainer.Get());
        activeShelf_ = petsShelf;
    } else {
        OpenSubContainer(skinsContainer.Get());
        activeShelf_ = skinsShelf;
    }
    if (auto* image = skinsTab ? skinsTab->GetComponent<engine::Image>() : nullptr)
        image->sprite = pets ? inactiveTabSprite : activeTabSprite;
    if (auto* image = petsTab ? petsTab->GetComponent<engine::Image>() : nullptr)
        image->sprite = pets ? activeTabSprite : inactiveTabSprite;
    // This runs even when the shelf was already the active one, so pressing the current tab
    // rebuilds its buttons while its panel stays open.
    if (activeShelf_) activeShelf_->Initialize();
}

// Asking for the current panel never closes it, and opens it only if it is not open. A null panel
// closes the current one and opens nothing.
void Shop::OpenSubContainer(AnimatedContainer* nCurrent) {
    if (currentSubContainer_ && currentSubContainer_.Get() != nCurrent)
        currentSubContainer_->Close();
    currentSubContainer_ = nCurrent;
    if (nCurrent && !nCurrent->IsOpen()) nCurrent->Open();
}

void Shop::CloseInstance(Callback callback) {
    CanvasSingleton::CloseInstance(std::move(callback));
    if (currentSubContainer_) currentSubContainer_->Close();
    // Forgetting the panel keeps the next OpenSubContainer from closing it a second time when the
    // shop reopens on the other shelf.
    currentSubContainer_ = nullptr;
}

void Shop::AdsForCoins() {
    engine::Log::Info("Ad for coins");
    AdManager* ads = AdManager::Instance();
    // A missing ad service is logged and the press ignored; no coins are given.
    if (!ads) {
        engine::Log::Error("Ad for coins: no ad service");
        return;
    }
    ads->ShowVideoReward([this] { OnVideoRewardSuccess(); });
}

void Shop::OnVideoRewardSuccess() {
    // The coin text is not touched here; it follows through the inventory's change event.
    Inventory::PlayerInventory::Instance().AddCoins(coinsReward);
    // The amount and the translated word for coins are passed as arguments, so the translated
    // sentence decides where they stand.
    const std::string text = engine::Localization::Format(
        "currency_obtained", {std::to_string(coinsReward), engine::Localization::Get("coins")});
    ModalWindows::Core::ModalWindowsController::Enqueue(
        std::make_shared<ModalWindows::Messages::TextOnlyModalMessage>(text, nullptr));
}

void Shop::RefreshCoins() {
    if (coinsText && Inventory::PlayerInventory::IsInitialized())
        coinsText->SetText(std::to_string(Inventory::PlayerInventory::GetCoin()));
}

}  // namespace UI::Canvas
