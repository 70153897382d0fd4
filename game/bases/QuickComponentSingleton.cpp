/*
 * Keeps two static registries of scene components by type, with opposite answers to a duplicate:
 * QuickComponentSingleton keeps the living first entry, ReplaceableSingleton keeps the newest.
 * Both fill their map in Awake and remove their entry in OnDestroy, but only while it is still
 * theirs.
 */
#include "game/bases/QuickComponentSingleton.h"

#include "engine/core/GameObject.h"

engine::Component& QuickComponentSingleton::Get(const std::type_info& type) {
    const auto it = singletons_->find(type);
    if (it == singletons_->end()) {
        throw engine::GameError("QuickComponentSingleton: no component of type " +
                                engine::FullTypeName(type) + " is published");
    }
    engine::Component* target = it->second.target.Get();
    if (!target) {
        throw engine::GameError("QuickComponentSingleton: the published " +
                                engine::FullTypeName(type) + " has been destroyed");
    }
    return *target;
}

void QuickComponentSingleton::Awake() {
    engine::Component* target = targetComponent.Get();
    if (!target)
        throw engine::GameError("QuickComponentSingleton " + GetName() + " has no targetComponent");
    // The key is the target's run-time type, not its declared one. Get looks up the exact type, so
    // a component published as a derived class is not found by asking for its base.
    const std::type_index key(typeid(*target));
    if (const auto it = singletons_->find(key); it != singletons_->end() && it->second.target) {
        engine::Destroy(gameObject());
        // Leaves key_ empty, so the duplicate's OnDestroy does not touch the first one's entry.
        return;
    }
    // A type whose published component is gone is free for the newcomer.
    (*singletons_)[key] = Published{target, this};
    key_ = key;
}

void QuickComponentSingleton::OnDestroy() {
    if (!key_) return;
    const auto it = singletons_->find(*key_);
    // A newcomer may have taken over the entry after this target died; the publisher check then
    // keeps the newcomer's entry.
    if (it != singletons_->end() && it->second.publisher == this) singletons_->erase(it);
}

void ReplaceableSingleton::Awake() {
    engine::Component* t = target.Get();
    if (!t) throw engine::GameError("ReplaceableSingleton " + GetName() + " has no target");
    id_ = engine::FullTypeName(typeid(*t));
    auto& map = *singletons_;
    if (const auto it = map.find(id_); it != map.end()) {
        if (engine::GameObject* old = it->second.Get()) engine::Destroy(*old);
        it->second = &gameObject();
    } else {
        map.emplace(id_, &gameObject());
    }
}

void ReplaceableSingleton::OnDestroy() {
    auto& map = *singletons_;
    const auto it = map.find(id_);
    if (it != map.end() && it->second == &gameObject()) map.erase(it);
}
