#include "game/gameplay/GameplaySetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/DeadParticles.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Targetable.h"
#include "game/gameplay/Tomb.h"

void RegisterGameplayTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Ball>("Ball");
    ComponentRegistry::Register<BallHolder>("BallHolder");
    ComponentRegistry::Register<DeadParticles>("DeadParticles");
    ComponentRegistry::Register<Killable>("Killable");
    ComponentRegistry::Register<Targetable>("Targetable");
    ComponentRegistry::Register<Tomb>("Tomb");
}
