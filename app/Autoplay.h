// The autoplay bot: plays a number of levels in a row from the saved progress on, through the
// inputs a player has (joystick touches, button presses), and reports each level. It reads only
// what a player sees on screen: where the characters and the monster stand and whether the user's
// character holds the ball. Poll() is called before each frame, as a script's is.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"

class Killable;

namespace app {

// One played level as the report holds it.
struct AutoplayLevel {
    int index = 0;     // the saved level index it was played at
    std::string kind;  // tutorial, normal, boss, bonus or loop
    bool won = false;
    double seconds = 0;               // game time from its start to its end
    int passes = 0;                   // passes by the user's character
    std::vector<std::string> deaths;  // names of the characters that died, in order
};

// One JSON object on one line: the level's report line.
std::string AutoplayLevelJson(int number, const AutoplayLevel& level);
// The closing line: levels played, levels won, win rate.
std::string AutoplaySummaryJson(const std::vector<AutoplayLevel>& levels);

class Autoplay {
public:
    // `levels` > 0; `report` (optional) gets the JSON lines; progress lines go to `out`.
    // `screen` is the virtual screen the touches are given on.
    Autoplay(int levels, std::uint64_t seed, engine::Vector2 screen, std::ostream& out,
             const std::optional<std::string>& reportFile);

    // Plays between frames; false once the levels are played and the run should end.
    bool Poll(double unscaledTime);
    [[nodiscard]] bool Finished() const { return finished_; }
    [[nodiscard]] const std::vector<AutoplayLevel>& Levels() const { return played_; }

private:
    void Subscribe();
    void OnLevelStart();
    void OnLevelEnd(bool won);
    void Steer(double unscaledTime);
    void PressButtons();
    // Drags the finger toward `direction` (on the ground plane), `reach` of a full drag.
    void Touch(engine::Vector3 direction, float reach = 1.0f);
    void Release();

    int target_;
    engine::Vector2 screen_;
    std::ostream& out_;
    std::ofstream report_;
    std::mt19937_64 random_;
    bool subscribed_ = false;
    bool finished_ = false;
    std::optional<double> quitAt_;
    std::optional<double> idleSince_;  // unscaled time since which no level is in play
    double nextButtonTry_ = 0;
    double nextSteer_ = 0;

    // The level in play, if any.
    std::optional<AutoplayLevel> level_;
    double levelStart_ = 0;
    double levelStartUnscaled_ = 0;
    bool touching_ = false;
    bool inBonus_ = false;              // the bonus level's state was up at the last look
    int side_ = 1;                      // which way the flight from the monster bends
    double nextSideSwitch_ = 0;         // game time
    double holdingSince_ = -1;          // game time the ball came, -1 while not holding
    double holdFor_ = 0;                // how long to keep this ball, drawn when it comes
    const void* aimAt_ = nullptr;       // the holder aimed at; only compared, never followed
    std::vector<const void*> skipped_;  // holders given up as targets for this ball
    engine::Vector3 lastAt_{0.0f};      // where the user's character stood at the last look
    double stillSince_ = 0;             // game time since which it stands there while touching
    double aimingSince_ = -1;  // game time the turn toward a target began, -1 when not aiming

    std::vector<const char*> openedChests_;  // chests pressed since the level began

    std::vector<AutoplayLevel> played_;
    engine::ScopedSubscription<> start_;
    engine::ScopedSubscription<> win_;
    engine::ScopedSubscription<> lose_;
    engine::ScopedSubscription<> shot_;
    engine::ScopedSubscription<Killable*> dead_;
};

}  // namespace app
