/*
 * Moves a Teleportable between two pads: the entered pad calls Receive on its partner, which
 * records the arrival and then moves the transform. The record belongs to the receiving pad, whose
 * enter callback finds it and returns, and whose exit callback removes it, after which the object
 * can travel again. Both pads raise OnActivated for one trip, the receiver first.
 */
#include "game/gameplay/Portal.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Teleportable.h"
#include "game/services/audio/AudioEventEmitter.h"

void Portal::OnTriggerEnter(engine::Collider& other) {
    if (!enabled()) return;
    Teleportable* teleportable = other.gameObject().GetComponent<Teleportable>();
    if (!teleportable) return;
    const auto arrived = std::find_if(teleported_.begin(), teleported_.end(),
                                      [&](const auto& t) { return t.Get() == teleportable; });
    if (arrived != teleported_.end()) return;
    Portal* partner = target.Get();
    if (!partner) {
        if (!warnedNoTarget_) {
            engine::Log::Warning("Portal " + gameObject().GetPath() + " has no partner pad");
            warnedNoTarget_ = true;
        }
        return;
    }
    if (AudioEventEmitter* sound = clip.Get()) sound->Play();
    partner->Receive(*teleportable, other.transform(), *this);
    OnActivated.Invoke();
}

void Portal::Receive(Teleportable& iCanTeleport, engine::Transform& otherTransform,
                     Portal& portal) {
    // Recorded before the move, so an enter contact that the move causes on this pad already finds
    // the entry.
    teleported_.emplace_back(&iCanTeleport);
    iCanTeleport.PreTeleport();
    // With the entered pad at x 10, the object at x 11 and this pad at x 50, the object lands at x
    // 51.
    const engine::Vector3 offset = otherTransform.position() - portal.transform().position();
    otherTransform.SetPosition(transform().position() + offset);
    iCanTeleport.PostTeleport();
    OnActivated.Invoke();
}

void Portal::OnTriggerExit(engine::Collider& other) {
    const Teleportable* teleportable = other.gameObject().GetComponent<Teleportable>();
    if (!teleportable) return;
    // References that have gone null are swept out too, since no exit could match them.
    std::erase_if(teleported_, [&](const auto& t) { return !t || t.Get() == teleportable; });
}

void Portal::OnDisable() {
    // The trigger's exits are not heard while switched off: start clean when back on.
    teleported_.clear();
}

void Portal::OnDestroy() {
    teleported_.clear();
}

void Portal::Fields(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("clip", clip);
}
