/*
 * Keeps a shared list of contributors in registration order. A flag in each object makes repeated
 * calls harmless, and the destructor removes an object that is still registered.
 */
#include "engine/scene/FrameContributor.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<std::vector<const FrameContributor*>> registered{};
}  // namespace

FrameContributor::~FrameContributor() {
    UnregisterContributor();
}

void FrameContributor::RegisterContributor() {
    if (registered_) return;
    registered_ = true;
    registered->push_back(this);
}

void FrameContributor::UnregisterContributor() {
    if (!registered_) return;
    registered_ = false;
    std::erase(*registered, this);
}

// Returns the list itself, so registering during a loop over it can invalidate the iterators.
const std::vector<const FrameContributor*>& FrameContributor::Registered() {
    return *registered;
}

}  // namespace engine
