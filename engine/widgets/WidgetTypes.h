// Registers the interface widget components with the content loader, under their type names.
#pragma once

namespace engine {

void RegisterWidgetTypes();

}  // namespace engine
