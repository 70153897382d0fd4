/*
 * Ties the pool component classes to the names by which the content loader knows them.
 */
#include "game/toolkit/pool/PoolSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/IndexedPooler.h"
#include "game/toolkit/pool/IntKeyedPooler.h"
#include "game/toolkit/pool/PoolableParticles.h"
#include "game/toolkit/pool/QuickPooler.h"
#include "game/toolkit/pool/SelfPoolable.h"
#include "game/toolkit/pool/SetPooler.h"
#include "game/toolkit/pool/StringKeyedPooler.h"

// Must run before content naming these types is loaded. BasePooler is absent because it is
// abstract, and KeyedPooler because it is a template: only concrete versions such as
// IntKeyedPooler can be registered.
void RegisterPoolTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Poolable>("Poolable");
    ComponentRegistry::Register<GameObjectPoolController>("GameObjectPoolController");
    // The registered name leaves out the C++ namespace, so content says just "SetPooler".
    ComponentRegistry::Register<Pooling::Poolers::SetPooler>("SetPooler");
    ComponentRegistry::Register<IndexedPooler>("IndexedPooler");
    ComponentRegistry::Register<IntKeyedPooler>("IntKeyedPooler");
    ComponentRegistry::Register<StringKeyedPooler>("StringKeyedPooler");
    ComponentRegistry::Register<QuickPooler>("QuickPooler");
    ComponentRegistry::Register<SelfPoolable>("SelfPoolable");
    ComponentRegistry::Register<PoolableParticles>("PoolableParticles");
}
