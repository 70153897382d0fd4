// Chooses the graphics quality level: the player's stored choice ("QualitySettings" in the
// preference store, not the save file), or on a first start a level from the processor's speed.
// The stored choice always wins; the settings screen shows and changes the current level.
#pragma once

#include <optional>

#include "game/bases/MonoSingleton.h"

class QualityManager : public MonoSingleton<QualityManager> {
public:
    static constexpr const char* saveKey = "QualitySettings";

    // Sets the engine's quality level (clamped to 0-2; an index outside is logged) and writes it
    // to the preference store at once.
    void SetQuality(int level);
    [[nodiscard]] int GetCurrentQuality() const;
    // The first-start choice by processor speed.
    void SetDefaultValues();

    // Level for a processor of `mhz`: below 1300 low, below 1600 medium, else high. An unknown
    // speed (virtual machines that report none) gets medium: it draws everything but the costly
    // multisampling.
    [[nodiscard]] static int LevelForProcessor(std::optional<int> mhz);

protected:
    void Awake() override;
};
