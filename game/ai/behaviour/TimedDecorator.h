// The timing shared by Wait and Timeout: on start, a length of `duration` plus a random
// variation (never below 0) measured on game time, which stands still while the game is paused.
#pragma once

#include <string>
#include <vector>

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime::Core {

class TimedDecorator : public DecoratorNode {
public:
    float duration = 1;                    // seconds
    engine::Vector2 rangeVariation{0, 0};  // seconds added to duration: random in [x, y]
    double _startTime = 0;                 // game seconds at start
    float _currentDuration = 0;            // seconds, this run

    void OnStart() override;
    // Raises rangeVariation.x to 0, then lowers it to rangeVariation.y, then to duration.
    void OnValidate() override;
    // What OnValidate would change.
    [[nodiscard]] std::vector<std::string> LintIssues() const override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    [[nodiscard]] double Elapsed() const;
    [[nodiscard]] bool TimeIsUp() const { return Elapsed() > _currentDuration; }
    // The class name, " \n ", then `running` (while bound to a runner) or the authored length.
    [[nodiscard]] std::string NameWith(const std::string& running) const;
};

}  // namespace BehaviourTreeSystem::Runtime::Core
