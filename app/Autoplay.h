// The autoplay bot: plays a number of levels in a row from the saved progress on (or from a given
// level), through the inputs a player has (joystick touches, button presses), and reports each
// level. It reads only what a player sees on screen: where the characters, the monster, the ball,
// the coins, keys and power-ups stand, the walls, the user's view cone and the lit target marker,
// and the charge bar of the held ball. Poll() is called before each frame, as a script's is.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class BallHolder;
class Collectible;
class Killable;
namespace Gameplay::PowerUps {
class PowerUpPickup;
}

namespace app {

// One played level as the report holds it.
struct AutoplayLevel {
    int index = 0;     // the saved level index it was played at
    std::string kind;  // tutorial, normal, boss, bonus or loop
    bool won = false;
    double seconds = 0;               // game time from its start to its end
    int passes = 0;                   // passes by the user's character
    int superShots = 0;               // of those, the ones above the super-shot threshold
    std::vector<std::string> deaths;  // names of the characters that died, in order
    int coins = 0;                    // coins the user's character picked up
    int keys = 0;                     // keys it picked up
};

// One JSON object on one line: the level's report line.
std::string AutoplayLevelJson(int number, const AutoplayLevel& level);
// What the summaries need of the levels played, kept as counts so that a run of any length
// holds the same memory: per level index and kind (a bonus level shares its index with the next
// level), and over the whole run.
class AutoplayTally {
public:
    void Add(const AutoplayLevel& level);
    [[nodiscard]] int Played() const { return played_; }
    [[nodiscard]] int Wins() const { return wins_; }
    // One line per level index and kind played, in index order: attempts, wins, win rate and
    // mean game time.
    [[nodiscard]] std::vector<std::string> IndexSummaryJson() const;
    // The closing line: levels played, levels won, win rate.
    [[nodiscard]] std::string SummaryJson() const;

private:
    struct Entry {
        int played = 0;
        int wins = 0;
        double seconds = 0;
    };
    std::map<std::pair<int, std::string>, Entry> byIndex_;
    int played_ = 0;
    int wins_ = 0;
};

struct AutoplaySettings {
    int levels = 1;  // > 0
    std::uint64_t seed = 1;
    std::optional<int> fromIndex;  // the saved level index to start at, else the saved one
    int retries = 1;               // replays of a lost level before it is skipped
    std::optional<std::string> reportFile;
    bool progressLine = false;  // a live progress line on standard error (a terminal)
};

class Autoplay {
public:
    // `screen` is the virtual screen the touches are given on; progress lines go to `out`.
    Autoplay(const AutoplaySettings& settings, engine::Vector2 screen, std::ostream& out);

    // Plays between frames; false once the levels are played and the run should end.
    bool Poll(double unscaledTime);
    [[nodiscard]] bool Finished() const { return finished_; }

private:
    // What the bot sees of the level at one look.
    struct View;

    void Subscribe();
    void OnSaveLoaded();
    void OnLevelStart();
    void OnLevelEnd(bool won);
    void WriteSummaries();
    void Steer(double unscaledTime);
    void LookForPickups();
    void PlayWithBall(const View& view);
    void PlayWithoutBall(const View& view);
    // The ground-plane direction to run in: the one of `samples` that keeps furthest from the
    // monster's next position and clear of walls, pulled toward `goal` when there is one.
    engine::Vector3 BestRun(const View& view, const engine::Vector3* goal, float goalWeight);
    // Free run along `direction` from the user's character before a wall or an obstacle, up to
    // `reach`.
    [[nodiscard]] float FreeRun(const View& view, engine::Vector3 direction, float reach) const;
    void PressButtons();
    // Drags the finger toward `direction` (on the ground plane), `reach` of a full drag.
    void Touch(engine::Vector3 direction, float reach = 1.0f);
    void Release();
    void ProgressLine();

    AutoplaySettings settings_;
    engine::Vector2 screen_;
    std::ostream& out_;
    std::ofstream report_;
    std::mt19937_64 random_;
    bool subscribed_ = false;
    bool finished_ = false;
    bool fromApplied_ = false;
    std::optional<double> quitAt_;
    std::optional<double> idleSince_;  // unscaled time since which no level is in play
    double nextButtonTry_ = 0;
    double nextSteer_ = 0;
    std::chrono::steady_clock::time_point runStart_;
    std::vector<const char*> chestsOpened_;  // chest buttons pressed since the level's end
    std::map<int, int> lossesInARow_;        // per level index: losses since its last win or skip

    // The level in play, if any.
    std::optional<AutoplayLevel> level_;
    double levelStart_ = 0;
    double levelStartUnscaled_ = 0;
    bool touching_ = false;
    bool inBonus_ = false;  // the bonus level's state was up at the last look
    std::vector<engine::Ref<Collectible>> collectibles_;
    std::vector<engine::Ref<Gameplay::PowerUps::PowerUpPickup>> powerUps_;
    double nextPickupScan_ = 0;
    std::optional<engine::Vector3> lastMonster_;  // where the monster stood at the last look
    engine::Vector3 lastRun_{0.0f};               // the way BestRun chose last
    double lastMonsterAt_ = 0;                    // game time of that look
    engine::Vector3 monsterVelocity_{0.0f};       // estimated from two looks
    std::optional<engine::Vector3> lastHere_;
    int unseenTouches_ = 0;          // looks in a row the joystick did not show the finger
    double lastMoved_ = 0;           // game time the character last moved
    engine::Vector3 unstick_{0.0f};  // a direction tried to get free
    double unstickUntil_ = 0;
    double holdFor_ = 0;     // seconds to keep this ball, drawn when it comes
    bool charging_ = false;  // this ball is held for a super shot
    bool hadBall_ = false;
    const void* aimAt_ = nullptr;       // the holder aimed at; only compared, never followed
    std::vector<const void*> skipped_;  // holders given up as targets for this ball
    double aimingSince_ = -1;  // game time the turn toward a target began, -1 when not aiming

    AutoplayTally tally_;
    std::optional<AutoplayLevel> last_;  // the level played last
    engine::ScopedSubscription<> loaded_;
    engine::ScopedSubscription<> start_;
    engine::ScopedSubscription<> win_;
    engine::ScopedSubscription<> lose_;
    engine::ScopedSubscription<> shot_;
    engine::ScopedSubscription<Killable*> dead_;
    engine::ScopedSubscription<engine::Vector3> key_;
};

}  // namespace app
