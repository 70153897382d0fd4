/*
 * Collects reset functions in one list and runs them last to first.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Created on first use, so objects in other source files can register during static
    // initialization in whatever order.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticsRegistry::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticsRegistry::ResetAll() {
    auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
