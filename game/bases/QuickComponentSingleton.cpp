#include "game/bases/QuickComponentSingleton.h"

#include "engine/core/GameObject.h"

engine::Component& QuickComponentSingleton::Get(const std::type_info& type) {
    const auto it = _singletons->find(type);
    if (it == _singletons->end()) {
        throw engine::GameError("QuickComponentSingleton: no component of type " +
                                engine::FullTypeName(type) + " is published");
    }
    return *it->second;
}

void QuickComponentSingleton::Awake() {
    engine::Component* target = targetComponent.Get();
    if (!target)
        throw engine::GameError("QuickComponentSingleton " + GetName() + " has no targetComponent");
    const std::type_index key(typeid(*target));
    if (_singletons->contains(key)) {
        engine::Destroy(gameObject());
        return;
    }
    _singletons->emplace(key, target);
    registered_ = target;
}

void QuickComponentSingleton::OnDestroy() {
    if (!registered_) return;
    const std::type_index key(typeid(*registered_));
    const auto it = _singletons->find(key);
    if (it != _singletons->end() && it->second == registered_) _singletons->erase(it);
}

void ReplaceableSingleton::Awake() {
    engine::Component* t = target.Get();
    if (!t) throw engine::GameError("ReplaceableSingleton " + GetName() + " has no target");
    id_ = engine::FullTypeName(typeid(*t));
    auto& map = *_singletons;
    if (const auto it = map.find(id_); it != map.end()) {
        if (engine::GameObject* old = it->second.Get()) engine::Destroy(*old);
        it->second = &gameObject();
    } else {
        map.emplace(id_, &gameObject());
    }
}

void ReplaceableSingleton::OnDestroy() {
    auto& map = *_singletons;
    const auto it = map.find(id_);
    if (it != map.end() && it->second == &gameObject()) map.erase(it);
}
