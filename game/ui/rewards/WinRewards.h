// Hands the win screen its two reward panels: the skin offer (the screen's "offer closed" action
// runs once the offer has closed) and the chest room. Sits on the win screen's object, which is
// active from the start, so the openers are in place before the first win even though both
// panels start hidden.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/rewards/ChestsClaim.h"
#include "game/ui/rewards/VideoRewardForSkinOffer.h"

namespace UI {

class WinRewards : public engine::Component {
public:
    engine::Ref<VideoRewardForSkinOffer> skinOffer;
    engine::Ref<ChestsClaim> chestRoom;

    void Fields(engine::FieldVisitor& v) override;

    void OpenSkinOffer(std::function<void()> onClosed);
    void OpenChestRoom(std::function<void()> onClosed);

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<> offerClosed_;
    engine::ScopedSubscription<> roomClosed_;
};

}  // namespace UI
