// The gameplay overlay shown while a level or bonus level is played: the level title ("Level 4",
// or "Level Bonus"), one head per character that is crossed out when it dies, and the bonus
// countdown panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace engine {
class Text;
struct LanguageInfo;
}  // namespace engine
namespace Pooling::Poolers {
class SetPooler;
}
class BallHolder;

namespace UI {
class UI_IconCharacter;
}

namespace UI::Canvas {

class Canvas_Gameplay : public CanvasSingleton<Canvas_Gameplay> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<AnimatedContainer> timerContainer;  // the bonus countdown panel
    engine::Ref<engine::GameObject> containerPlayers;
    engine::Ref<engine::Transform> iconContainer;
    engine::Ref<Pooling::Poolers::SetPooler> iconsPool;

    void Fields(engine::FieldVisitor& v) override;

    // One icon per holder, in order, each told to the holder; the ordinary level's title.
    void Initialize(const std::vector<BallHolder*>& players);
    // The bonus look: no icon row, the title "Level Bonus".
    static void SetBonusLevel();
    static void SetTimerContainer(AnimatedContainer::Order order);
    static void SetTime(float seconds);
    // "<mspace=48>SS:FF</mspace>": whole seconds (two digits or more) and hundredths, never
    // below zero; NaN reads 00:00.
    [[nodiscard]] static std::string FormatTime(float seconds);

    [[nodiscard]] const std::vector<engine::Ref<UI::UI_IconCharacter>>& Icons() const {
        return characterList_;
    }

protected:
    void Awake() override;

private:
    static Canvas_Gameplay& Require();
    void UpdateTitle();

    std::vector<engine::Ref<UI::UI_IconCharacter>> characterList_;
    bool bonus_ = false;
    engine::ScopedSubscription<const engine::LanguageInfo&> language_;
};

}  // namespace UI::Canvas
