// A scene's pool of one template over the registry (GameObjectPoolController): registers the
// pool at creation (or on first use), and gives objects out and back with events around each.
// The kinds below keep their own record of what they handed out.
#pragma once

#include <climits>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/pool/Poolable.h"

class BasePooler : public engine::Component {
public:
    engine::Event<Poolable&> willEnqueue;  // before an object is parked
    engine::Event<Poolable&> didDequeue;   // after an object was taken out

    std::string key;                         // empty: the template's name
    engine::Ref<engine::GameObject> prefab;  // a prefab template
    int prepopulate = 0;                     // objects made when registering
    int maxCount = INT_MAX;                  // parking limit, >= 1
    bool autoRegister = true;                // register at creation
    bool clearOnDestroy = false;             // forget the pool when this component goes

    // Registers once (when autoRegister is set).
    void Initialize();
    void Register();
    void UnRegister();
    [[nodiscard]] bool IsRegistered() const { return isRegistered_; }

    virtual void Enqueue(Poolable* item);
    virtual void EnqueueObject(engine::GameObject* obj);
    virtual void EnqueueScript(engine::Component* script);
    // Null when the pool is not registered (the registry logs its known keys).
    virtual Poolable* Dequeue();
    virtual engine::Component* DequeueScript(const std::type_info& type);
    template <class T>
    T* DequeueScript() {
        Poolable* item = Dequeue();
        return item ? item->gameObject().GetComponent<T>() : nullptr;
    }
    virtual void EnqueueAll() = 0;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Initialize(); }
    void OnDestroy() override;

    bool isRegistered_ = false;
    bool initialized_ = false;
};
