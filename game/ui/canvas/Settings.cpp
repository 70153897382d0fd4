#include "game/ui/canvas/Settings.h"

#include "engine/platform/Haptics.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/QualityManager.h"

namespace UI::Canvas {

void Settings::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("closeButton", closeButton);
    v.Field("soundToggle", soundToggle);
    v.Field("musicToggle", musicToggle);
    v.Field("vibrationToggle", vibrationToggle);
    v.Field("joystickToggle", joystickToggle);
    v.Field("notificationToggle", notificationToggle);
    v.Field("graphicsSelector", graphicsSelector);
    v.Field("playerNameInputField", playerNameInputField);
}

void Settings::Awake() {
    CanvasSingleton::Awake();
    if (closeButton) closeClick_ = {closeButton->onClick, [this] { CloseButtonPressed(); }};
}

void Settings::Start() {
    CanvasSingleton::Start();
    // The stored quality level (the preference store, or the first start's processor default)
    // wins over the save file's copy: the selector shows the level in force and the save's
    // "GraphicsQuality" follows it and the player's later choices.
    if (graphicsSelector) {
        const int current = QualityManager::Instance()
                                ? QualityManager::Instance()->GetCurrentQuality()
                                : GeneralGameplayManager::GraphicsQuality();
        graphicsSelector->SetWithoutNotification(current);
        GeneralGameplayManager::SetGraphicsQuality(current);
        qualityChosen_ = {graphicsSelector->OnSet,
                          [](int level) { GeneralGameplayManager::SetGraphicsQuality(level); }};
    }
}

void Settings::OpenInstance(Callback callback) {
    // Opened from a level's pause, the settings draw (and take touches) over everything else on
    // their canvas: the tutorial's hints and message, the markers, the gameplay strip.
    transform().SetAsLastSibling();
    CanvasSingleton::OpenInstance(std::move(callback));
    Bind();
}

void Settings::CloseInstance(Callback callback) {
    // Handlers go before the base class starts closing, so a control touched from then on writes
    // nothing.
    Unbind();
    CanvasSingleton::CloseInstance(std::move(callback));
}

void Settings::Bind() {
    Unbind();  // an open without a close in between still binds each handler once
    using GGM = GeneralGameplayManager;
    const auto bind = [this](const engine::Ref<UI::ToggleTick>& toggle, bool stored,
                             std::function<void(bool)> handler) {
        if (!toggle) return;
        toggle->SetWithoutNotification(stored);
        bindings_.emplace_back(toggle->OnToggle(), std::move(handler));
    };
    bind(joystickToggle, GGM::ShowJoystick(), [](bool v) { GGM::SetShowJoystick(v); });
    bind(soundToggle, GGM::Sound(), [](bool v) { GGM::SetSound(v); });
    bind(musicToggle, GGM::Music(), [](bool v) { GGM::SetMusic(v); });
    bind(vibrationToggle, GGM::Vibration(), [](bool v) { OnVibrationToggle(v); });
    bind(notificationToggle, GGM::Notification(), [](bool v) { GGM::SetNotification(v); });
    if (playerNameInputField) {
        playerNameInputField->SetTextWithoutNotify(GGM::PlayerName());
        nameChanged_ = {playerNameInputField->onValueChanged,
                        [](const std::string& name) { GGM::SetPlayerName(name); }};
    }
}

void Settings::OnJoystickSizeChange(float nValue) {
    GeneralGameplayManager::SetJoystickSize(nValue);
}

// The order is mirrored between the branches: the success pattern needs haptics enabled first, and
// the warning pattern must play before they are disabled.
void Settings::OnVibrationToggle(bool nValue) {
    if (nValue) {
        engine::Haptics::Enable();
        engine::Haptics::Play(engine::HapticPattern::Success);
    } else {
        engine::Haptics::Play(engine::HapticPattern::Warning);
        engine::Haptics::Disable();
    }
    GeneralGameplayManager::SetVibration(nValue);
}

}  // namespace UI::Canvas
