/*
 * Relays the engine's update, fixed-update and late-update callbacks to static events. The event
 * accessors and _StartCoroutine call Initialize first, which builds the host object once and
 * empties the events, so that clearing comes before the first subscription made through an
 * accessor.
 */
#include "game/bases/GlobalUpdate.h"

#include "engine/core/GameObject.h"

engine::Event<>& GlobalUpdate::OnUpdateEvent() {
    Initialize();
    return *_onUpdate;
}

engine::Event<>& GlobalUpdate::OnFixedUpdateEvent() {
    Initialize();
    return *_onFixedUpdate;
}

engine::Event<>& GlobalUpdate::OnLateUpdateEvent() {
    Initialize();
    return *_onLateUpdate;
}

engine::RoutineHandle GlobalUpdate::_StartCoroutine(engine::Routine routine) {
    Initialize();
    return (*_instance)->StartCoroutine(std::move(routine));
}

void GlobalUpdate::Initialize() {
    if (*_initialized) return;
    // Set before the object is built, so a nested call during creation returns at once.
    _initialized = true;
    auto& object = engine::GameObject::Create("New Game Object");
    _instance = &object.AddComponent<GlobalUpdate>();
    engine::DontDestroyOnLoad(object);
    object.SetName("Global Update");
    _onUpdate->Clear();
    _onFixedUpdate->Clear();
    _onLateUpdate->Clear();
}

void GlobalUpdate::Update() {
    if (_onUpdate->HasSubscribers()) _onUpdate->Invoke();
}

void GlobalUpdate::FixedUpdate() {
    if (_onFixedUpdate->HasSubscribers()) _onFixedUpdate->Invoke();
}

void GlobalUpdate::LateUpdate() {
    if (_onLateUpdate->HasSubscribers()) _onLateUpdate->Invoke();
}

void GlobalUpdate::OnDestroy() {
    // Another copy's destruction leaves the registered pointer alone.
    if (*_instance == this) _instance = nullptr;
}
