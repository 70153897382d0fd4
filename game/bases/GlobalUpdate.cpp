/*
 * Turns the engine callbacks of one persistent component into static events. The accessors and
 * _StartCoroutine call Initialize before touching shared state, so the first caller builds the
 * object; after that the engine's Update, FixedUpdate and LateUpdate each raise the matching
 * event.
 */
#include "game/bases/GlobalUpdate.h"

#include "engine/core/GameObject.h"

engine::Event<>& GlobalUpdate::OnUpdateEvent() {
    Initialize();
    return *onUpdate_;
}

engine::Event<>& GlobalUpdate::OnFixedUpdateEvent() {
    Initialize();
    return *onFixedUpdate_;
}

engine::Event<>& GlobalUpdate::OnLateUpdateEvent() {
    Initialize();
    return *onLateUpdate_;
}

engine::RoutineHandle GlobalUpdate::_StartCoroutine(engine::Routine routine) {
    Initialize();
    return (*instance_)->StartCoroutine(std::move(routine));
}

void GlobalUpdate::Initialize() {
    if (*initialized_) return;
    // Set before the object is built, so a nested call made during AddComponent returns at once
    // instead of creating a second object.
    initialized_ = true;
    auto& object = engine::GameObject::Create("New Game Object");
    instance_ = &object.AddComponent<GlobalUpdate>();
    engine::DontDestroyOnLoad(object);
    object.SetName("Global Update");
    onUpdate_->Clear();
    onFixedUpdate_->Clear();
    onLateUpdate_->Clear();
}

void GlobalUpdate::Update() {
    if (onUpdate_->HasSubscribers()) onUpdate_->Invoke();
}

void GlobalUpdate::FixedUpdate() {
    if (onFixedUpdate_->HasSubscribers()) onFixedUpdate_->Invoke();
}

void GlobalUpdate::LateUpdate() {
    if (onLateUpdate_->HasSubscribers()) onLateUpdate_->Invoke();
}

void GlobalUpdate::OnDestroy() {
    if (*instance_ == this) instance_ = nullptr;
}
