/*
 * Holds the single input listener and passes it each fed input at once; with no listener set, the
 * input is dropped.
 */
#include "engine/core/InputTap.h"

#include <utility>

#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<InputTap::Listener> g_listener;
}  // namespace

void InputTap::Listen(Listener listener) {
    *g_listener = std::move(listener);
}

bool InputTap::Listening() {
    return static_cast<bool>(*g_listener);
}

void InputTap::Feed(const TappedInput& input) {
    if (*g_listener) (*g_listener)(input);
}

}  // namespace engine
