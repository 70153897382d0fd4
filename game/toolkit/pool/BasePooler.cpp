/*
 * Forwards to the program-wide registry under one key and adds this component's own events. The
 * object and script variants end in the virtual Enqueue and Dequeue, so a derived pooler that
 * overrides those two also sees the calls made through the others.
 */
#include "game/toolkit/pool/BasePooler.h"

#include "engine/content/FieldVisitor.h"
#include "game/toolkit/pool/GameObjectPoolController.h"

void BasePooler::Initialize() {
    if (initialized_) return;
    // Set even when autoRegister is off, so later calls do nothing and Register must then be
    // called directly.
    initialized_ = true;
    if (autoRegister) Register();
}

void BasePooler::Register() {
    if (key.empty() && prefab) key = prefab->GetName();
    // A key that is already known keeps its first template and limit, as AddEntry ignores the new
    // ones.
    GameObjectPoolController::AddEntry(key, prefab.Get(), prepopulate, maxCount);
    isRegistered_ = true;
}

void BasePooler::UnRegister() {
    GameObjectPoolController::ClearEntry(key);
    isRegistered_ = false;
}

void BasePooler::OnDestroy() {
    if (clearOnDestroy) UnRegister();
}

void BasePooler::Enqueue(Poolable* item) {
    if (!item) return;
    willEnqueue.Invoke(*item);
    GameObjectPoolController::Enqueue(item);
}

void BasePooler::EnqueueObject(engine::GameObject* obj) {
    if (!obj) return;
    if (Poolable* p = obj->GetComponent<Poolable>()) Enqueue(p);
}

void BasePooler::EnqueueScript(engine::Component* script) {
    if (!script) return;
    EnqueueObject(&script->gameObject());
}

Poolable* BasePooler::Dequeue() {
    Poolable* item = GameObjectPoolController::Dequeue(key);
    if (item) didDequeue.Invoke(*item);
    return item;
}

engine::Component* BasePooler::DequeueScript(const std::type_info& type) {
    Poolable* item = Dequeue();
    if (!item) return nullptr;
    for (const auto& c : item->gameObject().components()) {
        // Compares the exact runtime type, so a component of a class derived from the requested
        // one does not match.
        if (typeid(*c) == type) return c.get();
    }
    return nullptr;
}

void BasePooler::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("prefab", prefab);
    v.Field("prepopulate", prepopulate);
    v.Field("maxCount", maxCount);
    v.Field("autoRegister", autoRegister);
    v.Field("clearOnDestroy", clearOnDestroy);
}
