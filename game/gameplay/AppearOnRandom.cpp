/*
 * Draws one random value in Start and deactivates the object, without destroying it, when Keeps
 * turns the value down.
 */
#include "game/gameplay/AppearOnRandom.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void AppearOnRandom::Fields(engine::FieldVisitor& v) {
    v.Field("probability", probability);
}

void AppearOnRandom::Start() {
    gameObject().SetActive(Keeps(engine::Random::Value()));
}
