/*
 * Turns the visual each frame and, on the first touch by a Player, runs the whole pickup in one
 * call: claim, coin count or key event, burst, sound, OnCollected, and destruction last. Other
 * colliders are ignored and leave the pickup in place.
 */
#include "game/pickups/Collectible.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/progression/inventory/ItemId.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/Poolable.h"

void Collectible::Fields(engine::FieldVisitor& v) {
    v.Field("spins", spins);
    v.Field("objectRender", objectRender);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("soundEvent", soundEvent);
    v.Field("itemPair", itemPair);
    v.Field("useRandomOffset", useRandomOffset);
    v.Field("poolableParticlePrefab", poolableParticlePrefab);
}

void Collectible::Awake() {
    if (!soundEvent) soundEvent = gameObject().GetComponent<AudioEventEmitter>();
}

void Collectible::Start() {
    engine::GameObject* visual = objectRender.Get();
    // Without a visual the component still collects; only the turning is skipped.
    if (!visual) return;
    startingRotation_ = visual->transform().localRotation();
    // Turning about the vertical on top of the authored rotation keeps its tilt.
    if (useRandomOffset) yaw_ = static_cast<float>(engine::Random::Range(0, 360));
    visual->transform().SetLocalRotation(engine::EulerDegrees({0, yaw_, 0}) * startingRotation_);
}

void Collectible::Update() {
    if (!spins) return;
    engine::GameObject* visual = objectRender.Get();
    if (!visual) return;
    // Wrapping keeps the angle small however long the item lies there: 350 degrees plus half a
    // second at 60 per second gives 380, stored as 20.
    yaw_ = std::fmod(yaw_ + engine::Time::deltaTime() * rotationSpeed, 360.0f);
    visual->transform().SetLocalRotation(engine::EulerDegrees({0, yaw_, 0}) * startingRotation_);
}

std::string Collectible::ItemName() const {
    // The asset's name wins over the typed id, which serves only when no asset is set.
    if (const Inventory::ItemId* id = itemPair.itemId.Get()) return id->Id();
    return itemPair.id;
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (collected_) return;
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    // Set before the claim and the events, so a further trigger call returns early and nothing is
    // claimed twice.
    collected_ = true;
    itemPair.Claim(false);
    const std::string item = ItemName();
    if (item == "Coin") player->AddCollectedCoins(itemPair.amount);
    const engine::Vector3 at = transform().position();
    // The event carries the player's position, while the burst uses the pickup's own.
    if (item == "Key") OnKeyCollected().Invoke(player->transform().position());
    GameObjectPoolController::DequeueAt(poolableParticlePrefab.Get(), at);
    if (AudioEventEmitter* sound = soundEvent.Get()) sound->Play();
    OnCollected.Invoke();
    engine::Destroy(gameObject());
}
