/*
 * Runs one skin offer from opening to closing. Open fixes the target, Claim or MissOut settles it,
 * and both lead through Exit to CloseDone, which raises OnCloseDone. The chosen index is kept
 * while the offer stands but checked again when the video succeeds, because ownership can change
 * in between.
 */
#include "game/ui/rewards/VideoRewardForSkinOffer.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/SkinManager.h"
#include "game/services/ads/AdManager.h"

namespace UI {

using Skins::SkinManager;

void VideoRewardForSkinOffer::Fields(engine::FieldVisitor& v) {
    v.Field("iconImage", iconImage);
    v.Field("sfxOpen", sfxOpen);
    v.Field("container", container);
    v.Field("claimButton", claimButton);
    v.Field("missOutButton", missOutButton);
}

void VideoRewardForSkinOffer::Awake() {
    if (claimButton) claimClick_ = {claimButton->onClick, [this] { Claim(); }};
    if (missOutButton) missOutClick_ = {missOutButton->onClick, [this] { MissOut(); }};
}

void VideoRewardForSkinOffer::Open(std::function<void()> callback) {
    // Checked before anything is touched, so a refused call leaves the object hidden and the win
    // counter as it was.
    if (!GameRewardsManager::IsVideoRewardSkinReady())
        throw engine::GameError("Video RewardSkin is NOT ready");
    gameObject().SetActive(true);
    if (sfxOpen) sfxOpen->Play();
    GameRewardsManager::ResetVideoRewardSkinCounter();
    selectedSkinIndex_ = SkinManager::CurrentUnlockingSkinIndex();
    if (selectedSkinIndex_ < 0) {
        // Every skin is owned: nothing to offer.
        engine::Log::Warning("Skin offer: every skin is owned");
        // Here OnCloseDone is raised before Open returns, so a listener has to subscribe
        // beforehand to hear it.
        CloseDone();
        return;
    }
    // Set before the container starts to open, so the chest room already waits during the opening.
    isOpen_ = true;
    characterSkin_ = &SkinManager::Get(selectedSkinIndex_);
    if (iconImage) iconImage->sprite = characterSkin_->IconBody();
    if (container) {
        container->Open(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void VideoRewardForSkinOffer::Claim() {
    engine::Log::Info("VIDEO REWARD SKIN CLAIM");
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Error("VIDEO REWARD SKIN CLAIM: no ad service");
        return;
    }
    // Pressing claim changes nothing by itself: the skin is unlocked and the offer closed only
    // when the video reports success.
    ads->ShowVideoReward([this] { OnVideoSuccess(); });
}

void VideoRewardForSkinOffer::OnVideoSuccess() {
    // The shop may have sold the offered skin while the offer stood: offer the new target then,
    // or nothing when every skin is owned.
    if (selectedSkinIndex_ >= 0 && SkinManager::IsOwned(selectedSkinIndex_))
        selectedSkinIndex_ = SkinManager::CurrentUnlockingSkinIndex();
    // Still negative when no skin is left to unlock; the offer then closes without a change.
    if (selectedSkinIndex_ >= 0) {
        SkinManager::Unlock(selectedSkinIndex_);
        SkinManager::SetActiveSkin(selectedSkinIndex_);
    }
    Exit();
}

void VideoRewardForSkinOffer::MissOut() {
    // Done before Exit, so whatever reacts to OnCloseDone comes after the reset.
    SkinManager::ResetCurrentUnlockingSkinIndex();
    Exit();
}

void VideoRewardForSkinOffer::Exit() {
    if (container) {
        container->Close([this] { CloseDone(); });
    } else {
        CloseDone();
    }
}

void VideoRewardForSkinOffer::CloseDone() {
    // Must precede the event: ChestsClaim answers it by calling OpenWithPrizes again, which would
    // go back to waiting if IsOpen were still true.
    isOpen_ = false;
    gameObject().SetActive(false);
    OnCloseDone.Invoke();
}

}  // namespace UI
