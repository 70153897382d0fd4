#include "game/characters/CharactersSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/characters/JoystickManager.h"

void RegisterCharactersTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<JoystickManager>("JoystickManager");
}
