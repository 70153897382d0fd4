/*
 * Applies the default preferences at start-up, exchanges them with the save data, and picks out
 * boss and bonus levels by remainder. InitializeSingleton sets the defaults before it registers
 * with GameDataManager, so that loaded values replace them and not the reverse. Load goes through
 * the same setters as other changes, so the sound and music listeners and the haptics service
 * follow a loaded value too. Sound and music are kept in the instance, the other preferences in
 * statics.
 */
#include "game/flow/GeneralGameplayManager.h"

#include "engine/content/JsonFieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/QualitySettings.h"
#include "engine/platform/Haptics.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"

// Undoes what InitializeSingleton set up, but only while an engine is current. The suppression
// callback captured a raw `this`, so it must be replaced before the object is gone.
GeneralGameplayManager::~GeneralGameplayManager() {
    if (!engine::Engine::HasCurrent()) return;
    GameDataManager::Unregister(*this);
    GameDataManager::SetSavingSuppressed({});
}

void GeneralGameplayManager::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    // Start-up uses the setters instead of writing the fields, so the events are raised and
    // haptics switched for the defaults as well. Graphics quality has no default field here and
    // keeps its static's starting value of 2 until it is set.
    SetSound(defaultSound);
    SetMusic(defaultMusic);
    SetVibration(defaultVibration);
    SetNotification(defaultNotification);
    SetPlayerName(defaultPlayerName);
    SetShowJoystick(defaultShowJoystick);
    SetJoystickSize(defaultJoystickSize);
    GameDataManager::Register(*this);
    // Promotional captures play without touching the player's save file.
    GameDataManager::SetSavingSuppressed([this] { return isRecordingVideo; });
}

void GeneralGameplayManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("isRecordingVideo", isRecordingVideo);
    v.Field("superBallScreenShake", superBallScreenShake);
    v.Field("superBallThreshold", superBallThreshold);
    v.Field("playerSpeed", playerSpeed);
    v.Field("enemiesSpeed", enemiesSpeed);
    v.Field("invulnerableDuringInvisibility", invulnerableDuringInvisibility);
    v.Field("enemiesToSpawn", enemiesToSpawn);
    v.Field("enemyCharacterAcceleration", enemyCharacterAcceleration);
    v.Field("enemyCharacterAngularSpeed", enemyCharacterAngularSpeed);
    v.Field("enemyNickColors", enemyNickColors);
    v.Field("playerCharacterRotation", playerCharacterRotation);
    v.Field("startInvisibilityDuration", startInvisibilityDuration);
    v.Field("probabilityOfSelectingPlayerWhenEnemyDies", probabilityOfSelectingPlayerWhenEnemyDies);
    v.Field("onlyKillCharactersWithBall", onlyKillCharactersWithBall);
    v.Field("monsterWaitBeforeStartChasing", monsterWaitBeforeStartChasing);
    v.Field("bossLevelCycle", bossLevelCycle);
    v.Field("bossMonsterSizeMultiplier", bossMonsterSizeMultiplier);
    v.Field("firstBonusLevelIndex", firstBonusLevelIndex);
    v.Field("bonusLevelCycle", bonusLevelCycle);
    // Must be read before the check that follows, which tests the loaded value. That check is
    // written as a negated `> 0`, so 0, -5 and NaN all fail; visitors other than the JSON reader
    // skip it.
    v.Field("bonusLevelDuration", bonusLevelDuration);
    // A bonus level of no time would never end: its countdown starts completed.
    if (auto* reader = dynamic_cast<engine::JsonFieldReader*>(&v);
        reader && !(bonusLevelDuration > 0)) {
        reader->location().Fail("bonusLevelDuration", "must be greater than 0");
    }
    v.Field("delayToStartPortal", delayToStartPortal);
    v.Field("ballAppearDelay", ballAppearDelay);
    v.Field("delayToMonsterNormal", delayToMonsterNormal);
    v.Field("delayToMonsterBoss", delayToMonsterBoss);
    v.Field("tutorialLevelsCount", tutorialLevelsCount);
    v.Field("defaultSound", defaultSound);
    v.Field("defaultMusic", defaultMusic);
    v.Field("defaultVibration", defaultVibration);
    v.Field("defaultNotification", defaultNotification);
    v.Field("defaultPlayerName", defaultPlayerName);
    v.Field("defaultShowJoystick", defaultShowJoystick);
    v.Field("defaultJoystickSize", defaultJoystickSize);
}

void GeneralGameplayManager::SetSound(bool value) {
    // Stored before the event is raised, so a listener that reads Sound() already sees the new
    // value. Setting the same value again still raises the event.
    Instance().sound_ = value;
    onSoundChanged_->Invoke(value);
}

// Calls the haptics service directly, with no event, and does so even when the value is unchanged.
void GeneralGameplayManager::SetVibration(bool value) {
    vibration_ = value;
    if (value) {
        engine::Haptics::Enable();
    } else {
        engine::Haptics::Disable();
    }
}

void GeneralGameplayManager::SetMusic(bool value) {
    Instance().music_ = value;
    onMusicChanged_->Invoke(value);
}

bool GeneralGameplayManager::IsBossLevel(int levelIndex) {
    // 0 % 5 is 0, so without this check level number 0 would count as a boss level.
    if (levelIndex <= 0) return false;
    // With the default cycle of 5, level 10 leaves 0 and is a boss level, while level 7 leaves 2
    // and is not.
    const int cycle = Instance().bossLevelCycle;
    // A cycle of 0 would divide by zero: the remainder is then the number itself, never 0.
    const int remainder = cycle == 0 ? levelIndex : levelIndex % cycle;
    return remainder == 0;
}

bool GeneralGameplayManager::IsBonusLevel(int levelIndex) {
    if (levelIndex <= 0) return false;
    const GeneralGameplayManager& self = Instance();
    // 64-bit: the difference of two ints may not fit in one.
    const long long difference =
        static_cast<long long>(levelIndex) - static_cast<long long>(self.firstBonusLevelIndex);
    // With the defaults 6 and 5, index 1 gives -5 % 5 = 0, a bonus level, and index 4 gives -2,
    // which is not. With a cycle of 0 only firstBonusLevelIndex itself gives 0.
    const long long remainder =
        self.bonusLevelCycle == 0 ? difference : difference % self.bonusLevelCycle;
    return remainder == 0;
}

// These keys must stay the same as the ones Load looks up, or a saved preference would not be
// found again.
GeneralGameplayManager::Json GeneralGameplayManager::GetSave() {
    Json json = Json::object();
    json["Sound"] = Sound();
    json["Music"] = Music();
    json["Vibration"] = Vibration();
    json["Notification"] = Notification();
    json["PlayerName"] = PlayerName();
    json["ShowJoystick"] = ShowJoystick();
    json["JoystickSize"] = JoystickSize();
    json["GraphicsQuality"] = GraphicsQuality();
    return json;
}

// Each key is handled on its own: a missing switch or name, or one of the wrong type, leaves that
// preference as it was and the rest are still read.
void GeneralGameplayManager::Load(const Json& data) {
    auto boolean = [&](const char* key, void (*set)(bool)) {
        if (auto it = data.find(key); it != data.end() && it->is_boolean()) set(it->get<bool>());
    };
    boolean("Sound", &SetSound);
    boolean("Music", &SetMusic);
    boolean("Vibration", &SetVibration);
    boolean("Notification", &SetNotification);
    if (auto it = data.find("PlayerName"); it != data.end() && it->is_string()) {
        SetPlayerName(it->get<std::string>());
    }
    boolean("ShowJoystick", &SetShowJoystick);
    const std::string root = RootKey();
    // Starts from the current size; the setter runs only when the reader reports the value as
    // taken.
    float size = JoystickSize();
    if (SaveSystem::ReadFloat(data, "JoystickSize", {root, "JoystickSize"}, MinJoystickSize,
                              MaxJoystickSize, size) == SaveSystem::MemberRead::Taken) {
        SetJoystickSize(size);
    }
    int quality = GraphicsQuality();
    // Levels count from 0, so the highest one accepted is the level count minus one.
    if (SaveSystem::ReadInteger(data, "GraphicsQuality", {root, "GraphicsQuality"}, 0,
                                engine::QualitySettings::kLevelCount - 1, quality,
                                SaveSystem::IntegerForm::AnyNumber) ==
        SaveSystem::MemberRead::Taken) {
        SetGraphicsQuality(quality);
    }
}

void GeneralGameplayManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}
