// The game's sounds as recipes: one render function per file of content/audio. The list is the
// single place that says which files the tool writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sfxsynth/Signal.h"

namespace sfxsynth {

struct SoundRecipe {
    std::string file;         // file name inside content/audio, e.g. "coin.wav"
    std::string description;  // one line for the tool's listing
    bool loop = false;        // rendered as a seamless loop (checked at the seam)
    std::function<Signal()> render;
};

// Every sound of the game, in a fixed order.
[[nodiscard]] const std::vector<SoundRecipe>& AllSounds();

// The main theme loop (kept in its own file, it is the largest recipe).
[[nodiscard]] Signal RenderMainTheme();

}  // namespace sfxsynth
