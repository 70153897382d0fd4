/*
 * Plays a one-shot from the list after checking its index.
 */
#include "game/services/audio/PlayWithEvent.h"

#include <string>

#include "engine/core/GameError.h"

void PlayWithEvent::PlaySound(int index) {
    // With three clips, 0 to 2 pass; -1 is caught before the unsigned cast, 3 by the size test.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        throw engine::GameError(ToString() + ": no sound at index " + std::to_string(index) + " (" +
                                std::to_string(clips.size()) + " clips)");
    }
    clips[static_cast<std::size_t>(index)].Play();
}
