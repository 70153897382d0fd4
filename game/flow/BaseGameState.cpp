/*
 * Derives state names from the runtime type: typeid on the dereferenced object yields the concrete
 * state's class.
 */
#include "game/flow/BaseGameState.h"

#include "engine/core/TypeName.h"

namespace GameStateMachineCore {

std::string BaseGameState::FullName() const {
    return engine::FullTypeName(typeid(*this));
}

std::string BaseGameState::ShortName() const {
    return std::string(engine::ShortTypeName(FullName()));
}

}  // namespace GameStateMachineCore
