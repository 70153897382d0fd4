// The curtain that covers the whole screen while scenes load: two panels that slide in from the
// sides and meet in the middle. It lives in the first scene (the flow covers the screen before
// the interface scene exists), as a scene singleton rather than a screen.
#pragma once

#include <functional>

#include "game/bases/MonoSingleton.h"
#include "game/toolkit/AnimatedContainer.h"

namespace UI::Canvas {

class ScreenTransition : public MonoSingleton<ScreenTransition> {
public:
    using Callback = std::function<void()>;

    engine::Ref<AnimatedContainer> leftContainer;
    engine::Ref<AnimatedContainer> rightContainer;

    void Fields(engine::FieldVisitor& v) override;

    // Covers the screen (both panels open); `callback` runs when the right panel has finished.
    static void Close(Callback callback = nullptr);
    // Uncovers the screen (both panels close); `callback` runs when the right panel has finished.
    static void Open(Callback callback = nullptr);
    // Covers the screen at once.
    static void Initialize();

private:
    static ScreenTransition& Require();
};

}  // namespace UI::Canvas
