// The settings screen: sound, music, vibration, notifications and joystick toggles, the quality
// chooser, the player's name, the language buttons and the two legal pages. Each control writes
// straight into the player's preferences; opening binds every control's handler and closing
// unbinds it, so however often the screen opens, one press changes a preference once.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "game/ui/canvas/CanvasSingleton.h"
#include "game/ui/settings/ToggleTick.h"
#include "game/ui/settings/UI_GraphicsSelector.h"

namespace UI::Canvas {

class Settings : public CanvasSingleton<Settings> {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<UI::ToggleTick> soundToggle;
    engine::Ref<UI::ToggleTick> musicToggle;
    engine::Ref<UI::ToggleTick> vibrationToggle;
    engine::Ref<UI::ToggleTick> joystickToggle;
    engine::Ref<UI::ToggleTick> notificationToggle;
    engine::Ref<UI::UI_GraphicsSelector> graphicsSelector;
    engine::Ref<engine::InputField> playerNameInputField;

    void Fields(engine::FieldVisitor& v) override;

    static engine::Event<>& OnCloseRequest() { return *onCloseRequest_; }
    void CloseButtonPressed() { onCloseRequest_->Invoke(); }

    void OpenInstance(Callback callback) override;
    void CloseInstance(Callback callback) override;

    // Sets the joystick size preference (a control in content may call it).
    static void OnJoystickSizeChange(float nValue);
    // Vibration on: haptics enabled, success pattern; off: warning pattern, then disabled.
    static void OnVibrationToggle(bool nValue);

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind();
    void Unbind() {
        bindings_.clear();
        nameChanged_.Reset();
    }

    engine::ScopedSubscription<> closeClick_;
    std::vector<engine::ScopedSubscription<bool>> bindings_;
    engine::ScopedSubscription<const std::string&> nameChanged_;
    engine::ScopedSubscription<int> qualityChosen_;

    static inline engine::Static<engine::Event<>> onCloseRequest_{};
};

}  // namespace UI::Canvas
