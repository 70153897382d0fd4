/*
 * Ties each game node class to the string that stands for it in tree data, so it has to run before
 * a tree that uses one of these nodes is loaded.
 */
#include "game/ai/nodes/NodesSetup.h"

#include "game/ai/behaviour/NodeTypes.h"
#include "game/ai/nodes/ChaseBallHolder.h"
#include "game/ai/nodes/ChaseRandomTarget.h"
#include "game/ai/nodes/DistanceToTarget.h"
#include "game/ai/nodes/HasBall.h"
#include "game/ai/nodes/HasTargetsInFOV.h"
#include "game/ai/nodes/IsAliveNode.h"
#include "game/ai/nodes/IsEvadeTarget.h"
#include "game/ai/nodes/IsPlayingNode.h"
#include "game/ai/nodes/NavAgentChaseTargets.h"
#include "game/ai/nodes/NavAgentRandomEvadePosition.h"
#include "game/ai/nodes/NavAgentRandomPosition.h"
#include "game/ai/nodes/SetClosestChaseTargetAsEvadeTarget.h"
#include "game/ai/nodes/ShootBallNode.h"

// The strings are written out apart from the classes, so renaming a class leaves its key alone,
// while changing a key breaks the trees that use it. A new node type needs its own line here.
void RegisterGameNodeTypes() {
    using BehaviourTreeSystem::Runtime::Core::NodeTypes;
    NodeTypes::Register<DistanceToTarget>("DistanceToTarget");
    NodeTypes::Register<IsEvadeTarget>("IsEvadeTarget");
    NodeTypes::Register<IsAliveNode>("IsAliveNode");
    NodeTypes::Register<HasBall>("HasBall");
    NodeTypes::Register<HasTargetsInFOV>("HasTargetsInFOV");
    NodeTypes::Register<IsPlayingNode>("IsPlayingNode");
    NodeTypes::Register<NavAgentChaseTargets>("NavAgentChaseTargets");
    NodeTypes::Register<ChaseRandomTarget>("ChaseRandomTarget");
    NodeTypes::Register<NavAgentRandomPosition>("NavAgentRandomPosition");
    // Registered in its own right although it derives from NavAgentRandomPosition.
    NodeTypes::Register<NavAgentRandomEvadePosition>("NavAgentRandomEvadePosition");
    NodeTypes::Register<SetClosestChaseTargetAsEvadeTarget>("SetClosestChaseTargetAsEvadeTarget");
    NodeTypes::Register<ShootBallNode>("ShootBallNode");
    NodeTypes::Register<ChaseBallHolder>("ChaseBallHolder");
}
