/*
 * Formats numbers through small stack buffers, independent of any node.
 */
#include "game/ai/behaviour/NodeText.h"

#include <charconv>
#include <cstdio>

namespace BehaviourTreeSystem::Runtime::Core {

std::string FixedText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built up to the end pointer it
    // returns.
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace BehaviourTreeSystem::Runtime::Core
