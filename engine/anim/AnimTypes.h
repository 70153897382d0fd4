// Registers the animation module's component and asset types with the content loader.
#pragma once

namespace engine {

void RegisterAnimTypes();

}  // namespace engine
