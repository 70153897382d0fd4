/*
 * Settles the graphics quality at start and on each later change. Awake takes the stored level
 * when the key exists and otherwise derives one from the processor; both paths end in SetQuality,
 * which applies the level and stores it.
 */
#include "game/flow/QualityManager.h"

#include <string>

#include "engine/content/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/platform/Application.h"

void QualityManager::Awake() {
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
    if (engine::PlayerPrefs::HasKey(saveKey)) {
        SetQuality(engine::PlayerPrefs::GetInt(saveKey));
    } else {
        SetDefaultValues();
    }
}

void QualityManager::SetDefaultValues() {
    engine::Log::Info("QUALITY MANAGER: Seteo la calidad por default");
    const std::optional<int> mhz = engine::Application::ProcessorFrequencyMHz();
    if (!mhz) engine::Log::Info("QUALITY MANAGER: the processor speed is unknown; medium quality");
    // SetQuality also writes the key, so the next Awake finds a stored level and does not ask the
    // processor again.
    SetQuality(LevelForProcessor(mhz));
}

int QualityManager::LevelForProcessor(std::optional<int> mhz) {
    if (!mhz) return 1;
    if (*mhz < 1300) return 0;
    if (*mhz < 1600) return 1;
    return 2;
}

void QualityManager::SetQuality(int level) {
    if (level < 0 || level >= engine::QualitySettings::kLevelCount) {
        engine::Log::Warning("QUALITY MANAGER: quality level " + std::to_string(level) +
                             " is outside 0-2 and was clamped");
    }
    engine::QualitySettings::SetLevel(level);
    // Stores the level read back from the engine, not the argument, so the preference matches the
    // level in force.
    engine::PlayerPrefs::SetInt(saveKey, engine::QualitySettings::Level());
    engine::PlayerPrefs::Save();
}

int QualityManager::GetCurrentQuality() const {
    return engine::QualitySettings::Level();
}
