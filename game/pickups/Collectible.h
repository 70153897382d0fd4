// A coin or key lying in a level: the user's character takes it by touch, once. It goes into the
// inventory without a save of its own (the level's end saves), a coin also counts toward the
// level's coins, a key starts the main screen's key flight (through OnKeyCollected, which the
// screen listens to), then a pooled burst plays where it lay and it is gone. It may spin.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "engine/physics/TriggerListener.h"
#include "game/progression/inventory/ItemPair.h"

class AudioEventEmitter;
class Poolable;

class Collectible final : public engine::Component, public engine::TriggerListener {
public:
    engine::Event<> OnCollected;
    // A key was taken at this world position.
    static engine::Event<engine::Vector3>& OnKeyCollected() { return *onKeyCollected_; }

    bool spins = true;
    engine::Ref<engine::GameObject> objectRender;  // the visual
    float rotationSpeed = 60;                      // degrees per second
    engine::Ref<AudioEventEmitter> soundEvent;     // found on the same object when not set
    Inventory::ItemPair itemPair;
    bool useRandomOffset = false;  // start at a random yaw (draws from the game's random source)
    engine::Ref<Poolable> poolableParticlePrefab;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] bool Collected() const { return collected_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] std::string ItemName() const;

    bool collected_ = false;
    float yaw_ = 0;  // degrees turned about the vertical since the start
    engine::Quaternion startingRotation_{1, 0, 0, 0};

    static inline engine::Static<engine::Event<engine::Vector3>> onKeyCollected_{};
};
