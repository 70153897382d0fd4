// The game's tunables (speeds, delays, level cycles, spawn counts, thresholds) and the user's
// preferences. The tunables are fixed for a build; the preferences start from the defaults below
// at start-up, are replaced from the save file when it loads, and are saved under the root key
// "GeneralGameplay". Also answers the flow's two level-kind questions (boss level, bonus level).
// Initialised last of all settings assets (priority -1), after the audio buses exist.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/saving/ISaveLoadAsJson.h"

class GeneralGameplayManager : public RuntimeScriptableSingleton<GeneralGameplayManager>,
                               public SaveSystem::ISaveLoadAsJson {
public:
    using Json = SaveSystem::Json;

    // Tunables.
    bool isRecordingVideo = false;     // promo capture: no tutorial, no bonus levels, no saving
    bool superBallScreenShake = true;  // the super shot shakes the camera
    float superBallThreshold = 0.75f;  // charge fraction from which a shot is super (0..1)
    float playerSpeed = 5;             // metres per second
    float enemiesSpeed = 4;            // metres per second
    bool invulnerableDuringInvisibility = false;
    engine::Vector2Int enemiesToSpawn{6, 10};                // range of the random enemy count
    float enemyCharacterAcceleration = 20;                   // metres per second squared
    float enemyCharacterAngularSpeed = 280;                  // degrees per second
    std::vector<engine::Color> enemyNickColors;              // name-tag colours, handed out in turn
    float playerCharacterRotation = 5;                       // turning rate
    float startInvisibilityDuration = 25;                    // seconds
    float probabilityOfSelectingPlayerWhenEnemyDies = 0.2f;  // 0..1
    bool onlyKillCharactersWithBall = false;
    float monsterWaitBeforeStartChasing = 0.5f;  // seconds
    int bossLevelCycle = 5;                      // every n-th level number is a boss level
    float bossMonsterSizeMultiplier = 2;
    int firstBonusLevelIndex = 6;    // anchor of the bonus level cycle
    int bonusLevelCycle = 5;         // distance between bonus level indices
    float bonusLevelDuration = 30;   // seconds
    float delayToStartPortal = 2;    // seconds
    float ballAppearDelay = 2;       // seconds
    float delayToMonsterNormal = 2;  // seconds
    float delayToMonsterBoss = 2;    // seconds
    int tutorialLevelsCount = 2;     // level indices below this are tutorials

    // Preference defaults, applied at start-up.
    bool defaultSound = true;
    bool defaultMusic = true;
    bool defaultVibration = true;
    bool defaultNotification = true;
    std::string defaultPlayerName = "Player";
    bool defaultShowJoystick = true;
    float defaultJoystickSize = 1;

    ~GeneralGameplayManager() override;

    [[nodiscard]] int InitializationPriority() const override { return -1; }
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    // Current preferences. Sound and Music also switch their audio bus: the audio mixer listens
    // to OnSoundChanged and OnMusicChanged.
    [[nodiscard]] static bool Sound() { return Instance().sound_; }
    static void SetSound(bool value);
    [[nodiscard]] static bool Music() { return Instance().music_; }
    static void SetMusic(bool value);
    [[nodiscard]] static bool Vibration() { return *vibration_; }
    // Also switches the haptics service, so a player who turned vibration off feels none.
    static void SetVibration(bool value);
    [[nodiscard]] static bool Notification() { return *notification_; }
    static void SetNotification(bool value) { notification_ = value; }
    [[nodiscard]] static bool ShowJoystick() { return *showJoystick_; }
    static void SetShowJoystick(bool value) { showJoystick_ = value; }
    [[nodiscard]] static const std::string& PlayerName() { return *playerName_; }
    static void SetPlayerName(std::string value) { playerName_ = std::move(value); }
    // The joystick sizes a save file may hold (a scale of the default size).
    static constexpr double MinJoystickSize = 0.1;
    static constexpr double MaxJoystickSize = 10.0;
    [[nodiscard]] static float JoystickSize() { return *joystickSize_; }
    static void SetJoystickSize(float value) { joystickSize_ = value; }
    [[nodiscard]] static int GraphicsQuality() { return *graphicsQuality_; }
    static void SetGraphicsQuality(int value) { graphicsQuality_ = value; }
    [[nodiscard]] static bool InvulnerableDuringInvisibility() {
        return Instance().invulnerableDuringInvisibility;
    }

    static engine::Event<bool>& OnSoundChanged() { return *onSoundChanged_; }
    static engine::Event<bool>& OnMusicChanged() { return *onMusicChanged_; }

    // Every bossLevelCycle-th level number; the flow passes the coming level's number (index + 1).
    [[nodiscard]] static bool IsBossLevel(int levelIndex);
    // Level indices firstBonusLevelIndex + k * bonusLevelCycle (k of any sign) above 0; the flow
    // passes the current index. With the defaults: 1, 6, 11, 16, ...
    [[nodiscard]] static bool IsBonusLevel(int levelIndex);

    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "GeneralGameplay"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    bool sound_ = true;
    bool music_ = true;

    static inline engine::Static<bool> vibration_{true};
    static inline engine::Static<bool> notification_{true};
    static inline engine::Static<bool> showJoystick_{true};
    static inline engine::Static<std::string> playerName_{std::string("Player")};
    static inline engine::Static<float> joystickSize_{1.0f};
    static inline engine::Static<int> graphicsQuality_{2};
    static inline engine::Static<engine::Event<bool>> onSoundChanged_{};
    static inline engine::Static<engine::Event<bool>> onMusicChanged_{};
};
