/*
 * Moves a Teleportable between two pads. The entered pad checks the visitor and hands it to its
 * partner's Receive, which notes the arrival and moves it; the partner's own enter and exit
 * handlers then use that note to tell an arrival from a new visitor. OnActivated is raised on both
 * pads, the receiving one first, but the sound is the entered pad's.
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
    const auto arrived = std::find_if(_teleported.begin(), _teleported.end(),
                                      [&](const auto& t) { return t.Get() == teleportable; });
    if (arrived != _teleported.end()) return;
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
    // Noted before the move, so that the trigger entry the move causes on this pad finds the
    // arrival and does not send it back.
    _teleported.emplace_back(&iCanTeleport);
    iCanTeleport.PreTeleport();
    // Keeps the visitor's world offset: at (10.5, 0, 0.2) on a pad at (10, 0, 0), the offset is
    // (0.5, 0, 0.2), and a partner at (-4, 0, 3) puts it at (-3.5, 0, 3.2).
    const engine::Vector3 offset = otherTransform.position() - portal.transform().position();
    otherTransform.SetPosition(transform().position() + offset);
    iCanTeleport.PostTeleport();
    OnActivated.Invoke();
}

void Portal::OnTriggerExit(engine::Collider& other) {
    const Teleportable* teleportable = other.gameObject().GetComponent<Teleportable>();
    if (!teleportable) return;
    // Also drops references whose object is gone, as those would get no exit of their own.
    std::erase_if(_teleported, [&](const auto& t) { return !t || t.Get() == teleportable; });
}

void Portal::OnDisable() {
    // The trigger's exits are not heard while switched off: start clean when back on.
    _teleported.clear();
}

void Portal::OnDestroy() {
    _teleported.clear();
}

void Portal::Fields(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("clip", clip);
}
