/*
 * Ties the names used in content to the level's component classes. One call to
 * RegisterGameplayTypes makes one registry entry per class, with no state kept here and no entry
 * depending on another. The class goes in as the template argument and its content name as a
 * string.
 */
#include "game/gameplay/GameplaySetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/AppearOnRandom.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/BallTargetMarker.h"
#include "game/gameplay/BezelArrow.h"
#include "game/gameplay/DeadParticles.h"
#include "game/gameplay/DogHouse.h"
#include "game/gameplay/FireworksController.h"
#include "game/gameplay/GroundArrow.h"
#include "game/gameplay/InstantiateOnCircle.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/LockRotation.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/MonsterPortal.h"
#include "game/gameplay/OnTriggerComponent.h"
#include "game/gameplay/Portal.h"
#include "game/gameplay/Targetable.h"
#include "game/gameplay/Teleportable.h"
#include "game/gameplay/TeleportableTrail.h"
#include "game/gameplay/Tomb.h"

// A new component needs both its include above and a line below. The string and the class are
// separate: renaming a class while leaving its string keeps existing content readable, while
// changing the string breaks content that still uses the old name. The list runs alphabetically,
// which makes a missing or doubled entry easy to spot.
void RegisterGameplayTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AppearOnRandom>("AppearOnRandom");
    ComponentRegistry::Register<Ball>("Ball");
    ComponentRegistry::Register<BallHolder>("BallHolder");
    ComponentRegistry::Register<BallTargetMarker>("BallTargetMarker");
    ComponentRegistry::Register<BezelArrow>("BezelArrow");
    ComponentRegistry::Register<DeadParticles>("DeadParticles");
    ComponentRegistry::Register<DogHouse>("DogHouse");
    ComponentRegistry::Register<FireworksController>("FireworksController");
    ComponentRegistry::Register<GroundArrow>("GroundArrow");
    ComponentRegistry::Register<InstantiateOnCircle>("InstantiateOnCircle");
    ComponentRegistry::Register<Killable>("Killable");
    ComponentRegistry::Register<LockRotation>("LockRotation");
    ComponentRegistry::Register<Monster>("Monster");
    ComponentRegistry::Register<MonsterPortal>("MonsterPortal");
    ComponentRegistry::Register<OnTriggerComponent>("OnTriggerComponent");
    ComponentRegistry::Register<Portal>("Portal");
    ComponentRegistry::Register<Targetable>("Targetable");
    ComponentRegistry::Register<Teleportable>("Teleportable");
    ComponentRegistry::Register<TeleportableTrail>("TeleportableTrail");
    ComponentRegistry::Register<Tomb>("Tomb");
}
