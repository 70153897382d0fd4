/*
 * Gives a character its own copy of a tree and ticks it every frame. Start passes the default tree
 * to Set, and Update drives Tick. A Set made during a tick is parked in the pending fields and
 * swapped in once the tick returns.
 */
#include "game/ai/behaviour/BehaviourTreeRunner.h"

#include "engine/content/FieldVisitor.h"
#include "game/ai/behaviour/BehaviourTree.h"

namespace BehaviourTreeSystem::Runtime::Core {

BehaviourTreeRunner::BehaviourTreeRunner() = default;
BehaviourTreeRunner::~BehaviourTreeRunner() = default;

void BehaviourTreeRunner::Set(const BehaviourTree* newTree) {
    std::unique_ptr<BehaviourTree> copy;
    if (newTree) {
        copy = newTree->Clone();
        copy->Bind(this);
    }
    if (_ticking) {
        _pendingTree = std::move(copy);
        // A separate flag is needed because a null pending tree is a valid request to drop the
        // tree.
        _pendingSet = true;
        return;
    }
    Replace(std::move(copy));
}

void BehaviourTreeRunner::Replace(std::unique_ptr<BehaviourTree> copy) {
    // Cleared because it points into the copy destroyed below.
    _lastNode = nullptr;
    _currentTree = std::move(copy);  // the old copy and its nodes go here
}

std::string BehaviourTreeRunner::lastNodeExecuted() const {
    return _lastNode ? _lastNode->GetName() : std::string();
}

void BehaviourTreeRunner::Tick() {
    if (!_currentTree) return;
    _ticking = true;
    try {
        _currentTree->Update();
    } catch (...) {
        // Left true, it would make a later Set outside a tick wait instead of taking effect.
        _ticking = false;
        throw;
    }
    _ticking = false;
    if (_pendingSet) {
        _pendingSet = false;
        Replace(std::move(_pendingTree));
    }
}

void BehaviourTreeRunner::Start() {
    if (defaultTree) Set(defaultTree.Get());
}

void BehaviourTreeRunner::Update() {
    Tick();
}

void BehaviourTreeRunner::Fields(engine::FieldVisitor& v) {
    v.Field("defaultTree", defaultTree);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
