/*
 * Deals nine prizes to the chests and settles each claim as its chest is opened. OpenWithPrizes
 * waits out an open skin offer, then shows the room and lets Initialize give every chest a
 * callback to ClaimCoins or ClaimSkin. Both claims run the same course: spend a key, grant the
 * prize, decide between the key offer and the close button, save. The chests' own open flags and
 * the inventory's key count are the state these decisions rest on, so a chest must be marked open
 * before its claim runs.
 */
#include "game/ui/rewards/ChestsClaim.h"

#include "engine/content/FieldVisitor.h"

#include <cmath>

#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"
#include "game/services/ads/AdManager.h"
#include "game/toolkit/CoreExtentions.h"
#include "game/ui/rewards/VideoRewardForSkinOffer.h"

namespace UI {

namespace {

std::string CountMessage(std::size_t count) {
    return "holds " + std::to_string(count) + " chests; the chest room needs exactly " +
           std::to_string(ChestsClaim::kChestCount);
}

}  // namespace

void ChestsClaim::Fields(engine::FieldVisitor& v) {
    v.Field("animatedContainer", animatedContainer);
    v.Field("chests", chests);
    v.Field("sfxPopupOpen", sfxPopupOpen);
    v.Field("topPrizeIcon", topPrizeIcon);
    v.Field("closeBtn", closeBtn);
    v.Field("videoRewardOfferContainer", videoRewardOfferContainer);
    v.Field("offerKeysButton", offerKeysButton);
    v.Field("noThanksButton", noThanksButton);
    v.Field("skinOffer", skinOffer);
    // The prizes are dealt one per chest: any other count is a content error, not an index
    // outside the prize list later.
    if (dynamic_cast<engine::JsonFieldReader*>(&v) && chests.size() != kChestCount)
        v.Reject("chests", CountMessage(chests.size()));
}

void ChestsClaim::Awake() {
    // Searches the hierarchy only when the content listed no chests. A list of another wrong
    // length is kept, and CheckChestCount throws on it when the room opens.
    if (chests.empty()) CollectChests();
    if (closeBtn) closeClick_ = {closeBtn->onClick, [this] { Close(); }};
    if (offerKeysButton) offerClick_ = {offerKeysButton->onClick, [this] { VideoRewardForKeys(); }};
    if (noThanksButton) noThanksClick_ = {noThanksButton->onClick, [this] { NoThanks(); }};
}

void ChestsClaim::CollectChests() {
    chests.clear();
    for (UI_Chest* chest : gameObject().GetComponentsInChildren<UI_Chest>(true))
        chests.emplace_back(chest);
}

void ChestsClaim::CheckChestCount() const {
    if (chests.size() != kChestCount)
        throw engine::GameError(gameObject().GetPath() + " " + CountMessage(chests.size()));
}

void ChestsClaim::OpenWithPrizes() {
    CheckChestCount();
    if (skinOffer && skinOffer->IsOpen()) {
        waitingForOffer_ = true;
        // The subscription serves one closing: it is dropped first, so a later offer does not open
        // the room again. The retry runs the whole method, so the locked skins are read after the
        // offer may have unlocked one.
        offerClosed_ = {skinOffer->OnCloseDone, [this] {
                            offerClosed_.Reset();
                            waitingForOffer_ = false;
                            OpenWithPrizes();
                        }};
        return;
    }
    Open();
    const std::vector<CharacterSkin*> locked = Skins::SkinManager::GetNotOwned();
    Initialize(locked.empty() ? nullptr : CoreExtentions::GetRandom(locked));
}

void ChestsClaim::Open() {
    CheckChestCount();
    engine::Log::Info(ToString() + " Open");
    gameObject().SetActive(true);
    if (animatedContainer) animatedContainer->Open();
    if (sfxPopupOpen) sfxPopupOpen->Play();
}

int ChestsClaim::DrawCoinAmount() {
    const float drawn =
        CoreExtentions::GetRandomBetweenXY(GameRewardsManager::Instance().coinRewardRange);
    // nearbyint rounds in the current mode, to nearest with halves to the even neighbour.
    return static_cast<int>(std::nearbyint(drawn)) * 10;
}

void ChestsClaim::Initialize(CharacterSkin* characterSkin) {
    CheckChestCount();
    picturedSkin_ = characterSkin;
    std::vector<int> amounts;
    for (int i = 0; i < kChestCount - 1; ++i) amounts.push_back(DrawCoinAmount());
    const int skinPosition = engine::Random::Range(0, kChestCount);
    // Makes the eight coin amounts nine entries, so that amounts[j] belongs to chest j. With
    // skinPosition 3, entries 0 to 2 stay, the filler 1 lands at 3 and the old entries 3 to 7 move
    // to 4 to 8. The filler itself is not read, because the skin chest is dealt separately.
    amounts.insert(amounts.begin() + skinPosition, 1);
    const std::string& coinIcon = Inventory::PlayerInventory::Instance().coinIcon;
    for (int j = 0; j < kChestCount; ++j) {
        UI_Chest* chest = chests[static_cast<std::size_t>(j)].Get();
        if (!chest)
            throw engine::GameError(gameObject().GetPath() + ": chest " + std::to_string(j) +
                                    " is missing");
        if (j == skinPosition) {
            // Without a skin this chest is still dealt as the special one, with the coin icon and
            // a count of 1. ClaimSkin then finds no pictured skin and puts a drawn coin amount in
            // its place.
            chest->Initialize(characterSkin ? characterSkin->IconBody() : coinIcon, 1,
                              [this, chest] { ClaimSkin(*chest); });
        } else {
            const int amount = amounts[static_cast<std::size_t>(j)];
            chest->Initialize(coinIcon, amount, [this, amount] { ClaimCoins(amount); });
        }
    }
    // A newly dealt room starts with neither way out on show: the key offer and the close button
    // return only through the checks made after a claim.
    HideOfferKeysButton();
    if (closeBtn) closeBtn->gameObject().SetActive(false);
    if (topPrizeIcon) {
        topPrizeIcon->gameObject().SetActive(characterSkin != nullptr);
        if (characterSkin) topPrizeIcon->sprite = characterSkin->IconBody();
    }
}

void ChestsClaim::ClaimCoins(int amount) {
    // The key goes first, because TryOfferKeys below decides by the keys that are left.
    // UI_Chest::Pressed has already made sure there is at least one.
    Inventory::PlayerInventory::ConsumeKeys(1, false);
    Inventory::PlayerInventory::Instance().AddCoins(amount);
    TryOfferKeys();
    TryShowClose();
    GameDataManager::Save(true);
}

void ChestsClaim::ClaimSkin(UI_Chest& chest) {
    Inventory::PlayerInventory::ConsumeKeys(1, false);
    CharacterSkin* skin = picturedSkin_;
    // Ownership is asked again here, since the skin may have been unlocked after the deal. The
    // replacement is drawn from the skins locked at this moment, and an empty list leads to the
    // coins below.
    if (skin && Skins::SkinManager::IsOwned(Skins::SkinManager::Instance().IdToIndex(skin->Id()))) {
        const std::vector<CharacterSkin*> locked = Skins::SkinManager::GetNotOwned();
        skin = locked.empty() ? nullptr : CoreExtentions::GetRandom(locked);
    }
    if (skin) {
        chest.ShowPrize(skin->IconBody(), 1);
        Skins::SkinManager::Unlock(*skin, true);
    } else {
        // Every skin is owned by now: the chest holds coins instead.
        const int amount = DrawCoinAmount();
        chest.ShowPrize(Inventory::PlayerInventory::Instance().coinIcon, amount);
        Inventory::PlayerInventory::Instance().AddCoins(amount);
    }
    TryOfferKeys();
    TryShowClose();
    // Saved last, so that the spent key and the prize are stored together.
    GameDataManager::Save(true);
}

bool ChestsClaim::AllOpen() const {
    for (const auto& chest : chests) {
        // A null reference is passed over, so it counts as open and cannot keep the close button
        // away.
        if (chest && !chest->IsOpen()) return false;
    }
    return true;
}

void ChestsClaim::TryOfferKeys() {
    if (Inventory::PlayerInventory::GetKeys() > 0) return;
    // Spending the last key on the ninth chest brings no offer, only the close button. Spending it
    // on the third leaves six closed, and the offer appears.
    if (!AllOpen()) ShowOfferKeysButton();
}

void ChestsClaim::TryShowClose() {
    if (AllOpen()) ShowCloseButton();
}

void ChestsClaim::ShowCloseButton() {
    if (closeBtn) closeBtn->gameObject().SetActive(true);
}

void ChestsClaim::ShowOfferKeysButton() {
    if (videoRewardOfferContainer) videoRewardOfferContainer->SetActive(true);
}

void ChestsClaim::HideOfferKeysButton() {
    if (videoRewardOfferContainer) videoRewardOfferContainer->SetActive(false);
}

void ChestsClaim::VideoRewardForKeys() {
    engine::Log::Info("Video reward");
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Error("Video reward: no ad service");
        return;
    }
    // The keys are granted in the success callback, not by the press, and the offer stays on show
    // until then.
    ads->ShowVideoReward([this] { OnVideoSuccess(); });
}

void ChestsClaim::OnVideoSuccess() {
    // Three keys open three more chests, after which TryOfferKeys can offer again: someone who
    // enters with three keys needs two videos for all nine.
    Inventory::PlayerInventory::AddKeys(3, false);
    HideOfferKeysButton();
    // Saved now, not with the next claim: leaving the room at once must not lose them.
    GameDataManager::Save(true);
}

void ChestsClaim::Close() {
    if (closeBtn) closeBtn->gameObject().SetActive(false);
    HideOfferKeysButton();
    // OnClosed waits for the container to report that it has closed, or is raised at once without
    // a container. The room's own object is not switched off here.
    auto done = [this] { OnClosed.Invoke(); };
    if (animatedContainer) {
        animatedContainer->Close(done);
    } else {
        done();
    }
}

}  // namespace UI
