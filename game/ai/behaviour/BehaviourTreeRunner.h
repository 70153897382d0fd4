// The scene component that gives an AI character its behaviour: it takes a tree asset, keeps a
// deep copy of it for this character alone, binds every node of the copy to itself and ticks the
// copy once per frame. Nodes find the character's components through the runner's cache.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace BehaviourTreeSystem::Runtime::Core {

class BehaviourTree;
class Node;

class BehaviourTreeRunner : public engine::Component {
public:
    // Raised for every node ticked, in any tree: a debugging hook.
    static inline engine::Static<engine::Event<Node&>> OnNodeExecution{};

    engine::Ref<BehaviourTree> defaultTree;  // tree asset set in the scene; may be absent

    BehaviourTreeRunner();
    ~BehaviourTreeRunner() override;

    // The copy this runner owns and ticks; null before the first Set.
    [[nodiscard]] BehaviourTree* CurrentTree() const { return currentTree_.get(); }

    // Replaces the tree with a fresh, bound copy of `newTree` (null drops the tree). Called
    // during this runner's own tick, the replacement waits until the tick has returned, so the
    // tree being walked is never destroyed under its nodes.
    void Set(const BehaviourTree* newTree);
    void Set(const BehaviourTree& newTree) { Set(&newTree); }

    // Called by every node ticked by this runner's tree.
    void NodeExecuted(Node& node) {
        lastNode_ = &node;
        if (OnNodeExecution->HasSubscribers()) OnNodeExecution->Invoke(node);
    }
    // Display name of the last node ticked ("" before the first tick). The name is read when it
    // is asked for, so ticking never builds text.
    [[nodiscard]] std::string lastNodeExecuted() const;
    [[nodiscard]] const Node* LastNode() const { return lastNode_; }

    // Cached component lookups on the character. Each lookup form is cached on its own (the same
    // type on the character itself, among its children or among its parents may be different
    // components), and an answer, found or not, stays for the runner's lifetime.
    template <class T>
    T* GetCacheComponent() {
        return Cached<T>(Lookup::Self, false);
    }
    template <class T>
    T* GetCacheComponentInChildren(bool includeInactive = false) {
        return Cached<T>(Lookup::Children, includeInactive);
    }
    template <class T>
    T* GetCacheComponentInParent() {
        return Cached<T>(Lookup::Parent, false);
    }

    // Ticks the current tree once; the per-frame update does this.
    void Tick();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    enum class Lookup { Self, Children, Parent };
    using CacheKey = std::tuple<std::type_index, Lookup, bool>;
    struct CacheEntry {
        engine::Ref<engine::Component> component;  // null when nothing was found
    };

    template <class T>
    T* Cached(Lookup form, bool includeInactive) {
        const CacheKey key{std::type_index(typeid(T)), form, includeInactive};
        auto it = componentCache_.find(key);
        if (it == componentCache_.end()) {
            T* found = nullptr;
            switch (form) {
                case Lookup::Self:
                    found = gameObject().GetComponent<T>();
                    break;
                case Lookup::Children:
                    found = gameObject().GetComponentInChildren<T>(includeInactive);
                    break;
                case Lookup::Parent:
                    found = gameObject().GetComponentInParent<T>();
                    break;
            }
            it = componentCache_
                     .emplace(key, CacheEntry{engine::Ref<engine::Component>(
                                       dynamic_cast<engine::Component*>(found))})
                     .first;
        }
        return dynamic_cast<T*>(it->second.component.Get());
    }

    void Replace(std::unique_ptr<BehaviourTree> copy);

    std::unique_ptr<BehaviourTree> currentTree_;
    std::unique_ptr<BehaviourTree> pendingTree_;  // set during a tick, swapped in after it
    bool pendingSet_ = false;
    bool ticking_ = false;
    Node* lastNode_ = nullptr;
    std::map<CacheKey, CacheEntry> componentCache_;
};

}  // namespace BehaviourTreeSystem::Runtime::Core
