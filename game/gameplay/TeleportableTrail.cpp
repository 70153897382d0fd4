/*
 * Empties the trail renderer of its own object on enabling and after each teleport of the
 * referenced Teleportable, which announces the finished move through OnPostTeleport.
 */
#include "game/gameplay/TeleportableTrail.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/content/FieldVisitor.h"
#include "game/gameplay/Teleportable.h"

void TeleportableTrail::Awake() {
    trailRenderer_ = GetComponent<engine::TrailRenderer>();
    // Without a teleportable nothing is subscribed, and the trail is cleared just on enabling.
    if (Teleportable* t = teleportable.Get())
        postTeleport_ = {t->OnPostTeleport, [this] { Clear(); }};
}

void TeleportableTrail::OnEnable() {
    Clear();
}

void TeleportableTrail::OnDestroy() {
    // The teleportable may be on another object that went first; the subscription knows.
    postTeleport_.Reset();
}

void TeleportableTrail::Clear() {
    if (engine::TrailRenderer* trail = trailRenderer_.Get()) trail->Clear();
}

void TeleportableTrail::Fields(engine::FieldVisitor& v) {
    v.Field("teleportable", teleportable);
}
