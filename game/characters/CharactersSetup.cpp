/*
 * Ties the component classes of the characters, and of the perception and agents that go with
 * them, to string keys in engine::ComponentRegistry through one plain function.
 */
#include "game/characters/CharactersSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ai/agents/EnemyNavMeshMovement.h"
#include "game/ai/agents/PlayerAgent.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/ai/perception/FieldOfViewBallTargetTrigger.h"
#include "game/characters/CharacterInvisibility.h"
#include "game/characters/EnemiesSpawner.h"
#include "game/characters/Enemy.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"

void RegisterCharactersTypes() {
    using engine::ComponentRegistry;
    // Each key is a literal that repeats the class name, so renaming a class does not rename its
    // key; content that uses a key depends on that text staying the same.
    ComponentRegistry::Register<JoystickManager>("JoystickManager");
    ComponentRegistry::Register<Player>("Player");
    ComponentRegistry::Register<CharacterInvisibility>("CharacterInvisibility");
    ComponentRegistry::Register<FieldOfView>("FieldOfView");
    ComponentRegistry::Register<FieldOfViewBallTargetTrigger>("FieldOfViewBallTargetTrigger");
    ComponentRegistry::Register<EnemiesSpawner>("EnemiesSpawner");
    ComponentRegistry::Register<Enemy>("Enemy");
    ComponentRegistry::Register<EnemyNavMeshMovement>("EnemyNavMeshMovement");
    ComponentRegistry::Register<PlayerAgent>("PlayerAgent");
}
