// Whether the run's sound bank has an event, for the game's sound players. A path the bank lacks
// (a content typo, or a bank that lost an event) must not end the run in the middle of play: the
// player plays nothing, and the path is logged once per run so the log is not flooded by a sound
// that fires every frame. The content tests check that every path named in content is in the bank.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Statics.h"

class SoundEventLookup {
public:
    // True when the run's bank has `eventPath`; otherwise false, with one error line the first
    // time this path is asked for.
    [[nodiscard]] static bool IsInBank(std::string_view eventPath);

private:
    static inline engine::Static<std::set<std::string, std::less<>>> reported_{};
};
