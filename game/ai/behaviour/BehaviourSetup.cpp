/*
 * Ties the type names written in content files to the C++ classes that load them, through three
 * registries: one for scene components, one for assets and one for tree nodes. The runner goes to
 * the first, the tree and its manager to the second, and the stock nodes a tree file may name to
 * the third. One call to the function makes all of these entries.
 */
#include "game/ai/behaviour/BehaviourSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/BehaviourTreesManager.h"
#include "game/ai/behaviour/Breakpoint.h"
#include "game/ai/behaviour/Failure.h"
#include "game/ai/behaviour/InterruptSelector.h"
#include "game/ai/behaviour/Inverter.h"
#include "game/ai/behaviour/Log.h"
#include "game/ai/behaviour/MoveToPosition.h"
#include "game/ai/behaviour/NodeTypes.h"
#include "game/ai/behaviour/Parallel.h"
#include "game/ai/behaviour/RandomFailure.h"
#include "game/ai/behaviour/RandomPosition.h"
#include "game/ai/behaviour/RandomSelector.h"
#include "game/ai/behaviour/Repeat.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/behaviour/Selector.h"
#include "game/ai/behaviour/Sequencer.h"
#include "game/ai/behaviour/Succeed.h"
#include "game/ai/behaviour/Timeout.h"
#include "game/ai/behaviour/Wait.h"

void RegisterBehaviourTypes() {
    using namespace BehaviourTreeSystem::Runtime;
    using Core::NodeTypes;
    engine::ComponentRegistry::Register<Core::BehaviourTreeRunner>("BehaviourTreeRunner");
    engine::AssetTypes::Register<Core::BehaviourTree>("BehaviourTree");
    engine::AssetTypes::Register<BehaviourTreesManager>("BehaviourTreesManager");
    // Each string from here on is what a node's "type" in a tree file must match, so changing one
    // breaks the trees that use it. A new stock node needs its own line here, while an abstract
    // base such as ConditionalNode, whose Condition is pure virtual, gets none.
    NodeTypes::Register<Core::RootNode>("RootNode");
    NodeTypes::Register<Sequencer>("Sequencer");
    NodeTypes::Register<Selector>("Selector");
    NodeTypes::Register<InterruptSelector>("InterruptSelector");
    NodeTypes::Register<RandomSelector>("RandomSelector");
    NodeTypes::Register<Parallel>("Parallel");
    NodeTypes::Register<Decorators::Inverter>("Inverter");
    NodeTypes::Register<Succeed>("Succeed");
    NodeTypes::Register<Failure>("Failure");
    NodeTypes::Register<Decorators::Repeat>("Repeat");
    NodeTypes::Register<Wait>("Wait");
    NodeTypes::Register<Decorators::Timeout>("Timeout");
    NodeTypes::Register<Log>("Log");
    NodeTypes::Register<RandomFailure>("RandomFailure");
    NodeTypes::Register<Breakpoint>("Breakpoint");
    NodeTypes::Register<RandomPosition>("RandomPosition");
    NodeTypes::Register<MoveToPosition>("MoveToPosition");
}
