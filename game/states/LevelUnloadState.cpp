#include "game/states/LevelUnloadState.h"

#include <memory>

#include "game/flow/ScenesManager.h"

namespace GameStates {

void LevelUnloadState::Enter() {
    // The state may be dropped before the unload completes; keep it until then.
    auto self = std::static_pointer_cast<LevelUnloadState>(shared_from_this());
    ScenesManager::Instance().Unload(id_, [self] { self->UnloadDone(); });
}

}  // namespace GameStates
