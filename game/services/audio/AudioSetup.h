// Registers the sound service's component and asset types with the content loader and its
// start-up hook with the engine (the effect player's pool, after the first scene), and connects
// the sound and music preferences to the volume buses.
//
// The app's order: the engine is made with its audio system (one of the run's services) and
// RegisterAudioStartup(engine) runs before Engine::Boot (the volume buses are looked up while the
// settings assets start).
#pragma once

#include "engine/core/Event.h"

namespace engine {
class Engine;
}

void RegisterAudioTypes();
void RegisterAudioStartup(engine::Engine& engine);

// Switches the effects bus on every `soundChanged` and the music bus on every `musicChanged`
// (each raised with the new state). Subscribe before the settings assets start, so that the
// preferences' start-up defaults reach the buses; the subscriptions end with the engine.
void ConnectAudioPreferences(engine::Event<bool>& soundChanged, engine::Event<bool>& musicChanged);
