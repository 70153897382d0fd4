/*
 * Gives the win screen two callbacks, one per reward panel, and reports back when the opened panel
 * closes. Awake registers them. Each call subscribes to its panel's close event before opening it,
 * and the subscription drops itself at the first close. With no panel set, onClosed runs at once,
 * so the win screen can carry on.
 */
#include "game/ui/rewards/WinRewards.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/canvas/Win.h"

namespace UI {

void WinRewards::Fields(engine::FieldVisitor& v) {
    v.Field("skinOffer", skinOffer);
    v.Field("chestRoom", chestRoom);
}

void WinRewards::Awake() {
    auto* win = GetComponent<Canvas::Win>();
    if (!win) {
        engine::Log::Error(gameObject().GetPath() + ": WinRewards needs the win screen");
        return;
    }
    win->SetSkinOfferOpener(
        [this](std::function<void()> onClosed) { OpenSkinOffer(std::move(onClosed)); });
    win->SetChestRoomOpener(
        [this](std::function<void()> onClosed) { OpenChestRoom(std::move(onClosed)); });
}

void WinRewards::OpenSkinOffer(std::function<void()> onClosed) {
    if (!skinOffer) {
        if (onClosed) onClosed();
        return;
    }
    offerClosed_ = {skinOffer->OnCloseDone, [this, onClosed] {
                        // The callback is copied to the stack because Reset drops the subscription
                        // that holds this lambda and its captures.
                        const std::function<void()> done = onClosed;
                        offerClosed_.Reset();
                        if (done) done();
                    }};
    skinOffer->Open();
}

void WinRewards::OpenChestRoom(std::function<void()> onClosed) {
    if (!chestRoom) {
        if (onClosed) onClosed();
        return;
    }
    roomClosed_ = {chestRoom->OnClosed, [this, onClosed] {
                       const std::function<void()> done = onClosed;
                       roomClosed_.Reset();
                       if (done) done();
                   }};
    chestRoom->OpenWithPrizes();
}

}  // namespace UI
