// Scene singletons: a one-per-game scene component reached through its static Instance (null
// when there is none). A second component of the same type destroys its own object and fails.
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    // Deactivate the component's object at its start.
    bool setInactiveOnStart = false;
    // Keep the component's object alive across scene loads.
    bool dontDestroyOnLoad = false;

    [[nodiscard]] static T* Instance() { return *instance_; }
    // Raised at the instance's start with the instance.
    static engine::Event<T*>& OnInitialized() { return *onInitialized_; }

    static void DestroyInstance() {
        if (T* instance = *instance_) {
            engine::Destroy(instance->gameObject());
            instance_ = nullptr;
        }
    }
    static void SetActive(bool active) {
        if (T* instance = *instance_) instance->gameObject().SetActive(active);
    }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("setInactiveOnStart", setInactiveOnStart);
        v.Field("dontDestroyOnLoad", dontDestroyOnLoad);
    }

protected:
    void Awake() override {
        if (*instance_ && *instance_ != this) {
            engine::Destroy(gameObject());
            throw engine::GameError("Mono Singleton Instance Error " + ToString());
        }
        instance_ = static_cast<T*>(this);
    }
    void Start() override {
        if (setInactiveOnStart) gameObject().SetActive(false);
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        if (onInitialized_->HasSubscribers()) onInitialized_->Invoke(*instance_);
    }
    void OnDestroy() override {
        if (*instance_ == this) instance_ = nullptr;
    }

private:
    static inline engine::Static<T*> instance_{nullptr};
    static inline engine::Static<engine::Event<T*>> onInitialized_{};
};
