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

    [[nodiscard]] static T* Instance() { return *_instance; }
    // Raised at the instance's start with the instance.
    static engine::Event<T*>& OnInitialized() { return *_onInitialized; }

    static void DestroyInstance() {
        if (T* instance = *_instance) {
            engine::Destroy(instance->gameObject());
            _instance = nullptr;
        }
    }
    static void SetActive(bool active) {
        if (T* instance = *_instance) instance->gameObject().SetActive(active);
    }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("setInactiveOnStart", setInactiveOnStart);
        v.Field("dontDestroyOnLoad", dontDestroyOnLoad);
    }

protected:
    void Awake() override {
        if (*_instance && *_instance != this) {
            engine::Destroy(gameObject());
            throw engine::GameError("Mono Singleton Instance Error " + ToString());
        }
        _instance = static_cast<T*>(this);
    }
    void Start() override {
        if (setInactiveOnStart) gameObject().SetActive(false);
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        if (_onInitialized->HasSubscribers()) _onInitialized->Invoke(*_instance);
    }
    void OnDestroy() override {
        if (*_instance == this) _instance = nullptr;
    }

private:
    static inline engine::Static<T*> _instance{nullptr};
    static inline engine::Static<engine::Event<T*>> _onInitialized{};
};
