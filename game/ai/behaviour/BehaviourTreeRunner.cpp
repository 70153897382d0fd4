/*
 * Gives a character its own bound copy of a tree and ticks it every frame. Cloning and binding
 * happen at once, but a swap requested mid-tick is parked until the walk returns.
 */
#include "game/ai/behaviour/BehaviourTreeRunner.h"

#include "engine/content/FieldVisitor.h"
#include "game/ai/behaviour/BehaviourTree.h"

namespace BehaviourTreeSystem::Runtime::Core {

// Defaulted here because the header only forward-declares BehaviourTree, and unique_ptr needs the
// complete type to delete it.
BehaviourTreeRunner::BehaviourTreeRunner() = default;
BehaviourTreeRunner::~BehaviourTreeRunner() = default;

void BehaviourTreeRunner::Set(const BehaviourTree* newTree) {
    std::unique_ptr<BehaviourTree> copy;
    if (newTree) {
        copy = newTree->Clone();
        copy->Bind(this);
    }
    if (ticking_) {
        pendingTree_ = std::move(copy);
        // Separate flag, since a null pendingTree_ may mean "drop the tree".
        pendingSet_ = true;
        return;
    }
    Replace(std::move(copy));
}

void BehaviourTreeRunner::Replace(std::unique_ptr<BehaviourTree> copy) {
    // Points into the old copy, so it must not outlive it.
    lastNode_ = nullptr;
    currentTree_ = std::move(copy);  // the old copy and its nodes go here
}

std::string BehaviourTreeRunner::lastNodeExecuted() const {
    return lastNode_ ? lastNode_->GetName() : std::string();
}

void BehaviourTreeRunner::Tick() {
    if (!currentTree_) return;
    ticking_ = true;
    try {
        currentTree_->Update();
    } catch (...) {
        ticking_ = false;
        throw;
    }
    ticking_ = false;
    if (pendingSet_) {
        pendingSet_ = false;
        Replace(std::move(pendingTree_));
    }
}

void BehaviourTreeRunner::Start() {
    // Without a default, a tree set earlier stays.
    if (defaultTree) Set(defaultTree.Get());
}

void BehaviourTreeRunner::Update() {
    Tick();
}

void BehaviourTreeRunner::Fields(engine::FieldVisitor& v) {
    v.Field("defaultTree", defaultTree);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
