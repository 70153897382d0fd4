/*
 * Looks a path up in the bank and keeps the missing ones in a set; insert tells whether the path
 * is new and so worth logging.
 */
#include "game/services/audio/SoundEventLookup.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"

bool SoundEventLookup::IsInBank(std::string_view eventPath) {
    if (engine::AudioService::Get().Bank().FindEvent(eventPath) != nullptr) return true;
    if (reported_->insert(std::string(eventPath)).second) {
        engine::Log::Error("Sound event \"" + std::string(eventPath) +
                           "\" is not in the sound bank; playing nothing");
    }
    return false;
}
