// Number texts of the nodes' display names: fixed two decimals ("1.50") and the shortest text
// that reads back as the same float ("1.5", "-1", "0.1").
#pragma once

#include <string>

namespace BehaviourTreeSystem::Runtime::Core {

std::string FixedText(double value);
std::string FloatText(float value);

}  // namespace BehaviourTreeSystem::Runtime::Core
