// The frame-time label of development builds: the smoothed frame time and rate at the top left
// of the screen ("16.7 ms (60 fps)"). F2 shows and hides it; release builds never draw it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Text.h"

class Framerate : public engine::Component {
public:
    float deltaTime = 0;  // smoothed real frame time, seconds

    // The overlay; made on first use when the scene has none.
    static Framerate& Instance();
    static void Toggle();
    static void Show();
    static void Hide();
    [[nodiscard]] static bool IsShown();

    static constexpr const char* toggleKey = "f2";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    engine::Ref<engine::GameObject> label_;
    engine::Ref<engine::Text> text_;
    static inline engine::Static<Framerate*> instance_{nullptr};
};
