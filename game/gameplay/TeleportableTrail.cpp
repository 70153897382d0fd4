/*
 * Ties a trail on the same object to a Teleportable's post-teleport event: Awake subscribes,
 * OnDestroy unsubscribes, and enabling also empties the trail.
 */
#include "game/gameplay/TeleportableTrail.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/content/FieldVisitor.h"
#include "game/gameplay/Teleportable.h"

void TeleportableTrail::Awake() {
    _trailRenderer = GetComponent<engine::TrailRenderer>();
    if (Teleportable* t = teleportable.Get()) {
        // Kept apart from the public field, so that OnDestroy unsubscribes from the object that
        // issued the token even if the field has changed since.
        watched_ = t;
        postTeleport_ = t->OnPostTeleport.Subscribe([this] { Clear(); });
    }
}

void TeleportableTrail::OnEnable() {
    Clear();
}

void TeleportableTrail::OnDestroy() {
    // The teleportable may be on another object that went first.
    if (Teleportable* t = watched_.Get()) t->OnPostTeleport.Unsubscribe(postTeleport_);
}

void TeleportableTrail::Clear() {
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
}

void TeleportableTrail::Fields(engine::FieldVisitor& v) {
    v.Field("teleportable", teleportable);
}
