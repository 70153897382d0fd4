#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/ai/behaviour/TreeDump.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"
#include "game/flow/GameStatesManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/BallTargetMarker.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/Targetable.h"
#include "game/gameplay/powerups/PowerUpPickup.h"
#include "game/pickups/Collectible.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"

namespace app {

namespace {

// The buttons the bot presses when they are on screen, first match first. Offers and messages
// over a screen are answered first: the first level's message, the skin offer declined, an
// unlocked skin taken, the boss offer accepted (it opens over the end screen whose Continue or
// Replay asked for it). Then the lose screen's replay or skip (chosen apart), then the win screen:
// chests are opened while keys last (the offer of more keys for a video is declined, which closes
// the room), then Continue; and the main menu's Play.
constexpr const char* kOffers[] = {
    "TextWithImageWindow/MainContainer/Panel/OkButton",
    "Canvas/Win/MainContainer/SkinOfferContainer/Panel/NoThanksButton",
    "Canvas/CanvasSkinUnlocked/MainContainer/ContinueButton",
    "Canvas/BossLevel/MainContainer/Panel/AcceptButton",
};
constexpr const char* kScreens[] = {
    "Canvas/Win/MainContainer/ChestsContainer/KeysOffer/NoThanksButton",
    "Canvas/Win/MainContainer/ChestsContainer/CloseButton",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest1",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest2",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest3",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest4",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest5",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest6",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest7",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest8",
    "Canvas/Win/MainContainer/ChestsContainer/Grid/Chest9",
    "Canvas/Win/MainContainer/ContinueButton",
    "Canvas/MainMenu/MainContainer/PlayButton",
};
constexpr const char* kReplayButton = "Canvas/Lose/MainContainer/ReplayButton";
constexpr const char* kSkipButton = "Canvas/Lose/MainContainer/SkipButton";

// A player's reaction times and distances, in seconds and world units.
constexpr double kSteerInterval = 0.1;    // how often the drag is changed
constexpr double kButtonInterval = 0.5;   // how often the screen is looked at for a button
constexpr double kPickupScan = 1.0;       // how often the field is looked over for pickups
constexpr float kPassDanger = 8.0f;       // a held ball goes before the monster comes closer
constexpr double kContactDanger = 1.5;    // ... or before it would arrive within this time
constexpr float kChargeFrom = 8.0f;       // a ball received with the monster further is charged
constexpr double kChargeChance = 0.65;    // how often such a ball is kept for a super shot
constexpr double kAimGiveUp = 1.5;        // seconds of running at one target before the next
constexpr float kTurnReach = 0.25f;       // part of a full drag that turns without running
constexpr double kLevelTimeout = 900;     // real seconds: a level that never ends stops the run
constexpr float kDragPixels = 90.0f;      // how far the finger is dragged from where it went down
constexpr float kMinPassDistance = 1.0f;  // closer than this a character is not aimed at
constexpr float kPickupSafety = 6.0f;     // a pickup this near the monster is left lying
constexpr float kPickupReach = 14.0f;     // further pickups are not run for
constexpr float kLookAhead = 0.8f;        // seconds of running a direction is judged by
constexpr float kMonsterLead = 0.5f;      // seconds the monster's motion is carried forward
constexpr int kDirections = 16;
constexpr float kKeepOn = 0.35f;     // weight of keeping the last way run
constexpr double kStuckAfter = 1.0;  // seconds of a drag that moves nothing
constexpr double kUnstickFor = 0.6;  // seconds of running another way after that

bool StateActive(const char* type) {
    for (const auto* s : GameStateMachineCore::GameStatesManager::ActiveStates()) {
        if (s->ShortName() == type) return true;
    }
    return false;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

// The ground-plane direction from `from` to `to`, or zero when they stand together.
engine::Vector3 Toward(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d{to.x - from.x, 0, to.z - from.z};
    const float length = std::hypot(d.x, d.z);
    if (length < 1e-4f) return engine::Vector3(0.0f);
    return d / length;
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float Dot(engine::Vector3 a, engine::Vector3 b) {
    return a.x * b.x + a.z * b.z;
}

// Ground-plane distance from `p` to the segment from `a` to `b`.
float SegmentDistance(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 ab = Flat(b - a);
    const float length2 = Dot(ab, ab);
    const float t = length2 > 1e-6f ? std::clamp(Dot(Flat(p - a), ab) / length2, 0.0f, 1.0f) : 0;
    return FlatDistance(p, a + ab * t);
}

}  // namespace

struct Autoplay::View {
    double now = 0;
    const Player* player = nullptr;
    const BallHolder* own = nullptr;
    engine::Vector3 here{0.0f};
    engine::Vector3 facing{0, 0, 1};
    float speed = 5;
    bool monsterOut = false;  // above ground and playing its part
    engine::Vector3 monster{0.0f};
    engine::Vector3 monsterNext{0.0f};  // where it will be shortly, from its motion
    float monsterDistance = 1e9f;
    double monsterArrival = 1e9;  // seconds until it reaches the user's character at its pace
    std::vector<std::pair<float, const BallHolder*>> others;  // alive, with their distance
    bool ballComing = false;  // the ball flies to the user's character
    // Where the monster runs: the ball, or where a flying ball is going (it leaps there).
    engine::Vector3 monsterGoal{0.0f};
    float coneRadius = 7;
    float coneHalfAngle = 0.6f;  // radians
    engine::LayerMask obstacles = engine::LayerMask::Of({"Obstacles"});
};

std::string AutoplayLevelJson(int number, const AutoplayLevel& level) {
    std::string deaths;
    for (const std::string& d : level.deaths) {
        deaths += (deaths.empty() ? "\"" : ",\"") + Escaped(d) + "\"";
    }
    return "{\"level\":" + std::to_string(number) + ",\"index\":" + std::to_string(level.index) +
           ",\"kind\":\"" + level.kind + "\",\"result\":\"" + (level.won ? "won" : "lost") +
           "\",\"seconds\":" + Fixed(level.seconds, 2) +
           ",\"passes\":" + std::to_string(level.passes) +
           ",\"superShots\":" + std::to_string(level.superShots) + ",\"deaths\":[" + deaths +
           "],\"coins\":" + std::to_string(level.coins) +
           ",\"keys\":" + std::to_string(level.keys) + "}";
}

void AutoplayTally::Add(const AutoplayLevel& level) {
    Entry& e = byIndex_[{level.index, level.kind}];
    ++e.played;
    e.wins += level.won ? 1 : 0;
    e.seconds += level.seconds;
    ++played_;
    wins_ += level.won ? 1 : 0;
}

std::vector<std::string> AutoplayTally::IndexSummaryJson() const {
    std::vector<std::string> lines;
    for (const auto& [key, e] : byIndex_) {
        lines.push_back("{\"summary\":\"index\",\"index\":" + std::to_string(key.first) +
                        ",\"kind\":\"" + key.second + "\",\"played\":" + std::to_string(e.played) +
                        ",\"wins\":" + std::to_string(e.wins) +
                        ",\"winRate\":" + Fixed(static_cast<double>(e.wins) / e.played, 3) +
                        ",\"meanSeconds\":" + Fixed(e.seconds / e.played, 2) + "}");
    }
    return lines;
}

std::string AutoplayTally::SummaryJson() const {
    const double rate = played_ == 0 ? 0.0 : static_cast<double>(wins_) / played_;
    return "{\"summary\":true,\"levels\":" + std::to_string(played_) +
           ",\"wins\":" + std::to_string(wins_) + ",\"winRate\":" + Fixed(rate, 3) + "}";
}

Autoplay::Autoplay(const AutoplaySettings& settings, engine::Vector2 screen, std::ostream& out)
    : settings_(settings),
      screen_(screen),
      out_(out),
      random_(settings.seed ^ 0x6175746f706c6179ull) {
    if (settings_.reportFile) {
        report_.open(*settings_.reportFile, std::ios::trunc);
        if (!report_) {
            throw std::runtime_error("cannot write the autoplay report " + *settings_.reportFile);
        }
    }
    // The save is read once the interface has loaded, after this: the start level is set then.
    loaded_ = {GameDataManager::OnLoadDone(), [this] { OnSaveLoaded(); }};
}

void Autoplay::Subscribe() {
    subscribed_ = true;
    runStart_ = std::chrono::steady_clock::now();
    start_ = {GameplayEvents::OnGameplayStart(), [this] { OnLevelStart(); }};
    win_ = {GameplayEvents::OnWin(), [this] { OnLevelEnd(true); }};
    lose_ = {GameplayEvents::OnLose(), [this] { OnLevelEnd(false); }};
    shot_ = {Player::OnShootBall(), [this] {
                 if (!level_) return;
                 ++level_->passes;
                 // The charge bar was past the super mark: the shot curved in as a super shot.
                 const BallHolder* own = BallHolder::PlayerHolder();
                 if (own && own->GetPower() > Ball::SuperBallThreshold()) ++level_->superShots;
             }};
    dead_ = {Killable::OnAnyDead(), [this](Killable* k) {
                 if (level_ && k) level_->deaths.push_back(k->gameObject().GetName());
             }};
    key_ = {Collectible::OnKeyCollected(), [this](engine::Vector3) {
                if (level_) ++level_->keys;
            }};
}

void Autoplay::OnSaveLoaded() {
    if (fromApplied_ || !settings_.fromIndex) return;
    fromApplied_ = true;
    GameDataManager::SetCurrentLevel(*settings_.fromIndex);
    // The bonus level of an earlier index is not owed: play starts at the level asked for.
    GameDataManager::SetBonusLevel(
        std::max(GameDataManager::CurrentBonusLevel(), *settings_.fromIndex));
}

void Autoplay::OnLevelStart() {
    AutoplayLevel level;
    level.index = GameplayEvents::ActiveLevelIndex();
    if (StateActive("BonusLevelState")) {
        level.kind = "bonus";
    } else if (GameplayEvents::IsBossLevel()) {
        level.kind = "boss";
    } else if (GameplayEvents::IsTutorialLevel()) {
        level.kind = "tutorial";
    } else if (GameStates::GameplayState::IsLoopLevel()) {
        level.kind = "loop";
    } else {
        level.kind = "normal";
    }
    level_ = std::move(level);
    chestsOpened_.clear();
    levelStart_ = engine::Time::time();
    levelStartUnscaled_ = engine::Time::unscaledTime();
    hadBall_ = charging_ = false;
    aimingSince_ = -1;
    lastMoved_ = unstickUntil_ = engine::Time::time();
    aimAt_ = nullptr;
    skipped_.clear();
    lastMonster_.reset();
    lastHere_.reset();
    monsterVelocity_ = engine::Vector3(0.0f);
    collectibles_.clear();
    powerUps_.clear();
    nextPickupScan_ = 0;
}

void Autoplay::OnLevelEnd(bool won) {
    if (!level_) return;
    Release();
    level_->won = won;
    level_->seconds = engine::Time::time() - levelStart_;
    // The coin counter on screen shows the level's coins until the next level starts.
    if (const Player* player = Player::Instance()) level_->coins = player->GetCollectedCoins();
    last_ = std::move(level_);
    level_.reset();
    const AutoplayLevel& l = *last_;
    tally_.Add(l);
    if (won) {
        lossesInARow_.erase(l.index);
    } else {
        ++lossesInARow_[l.index];
    }
    const int number = tally_.Played();
    out_ << "autoplay: level " << number << '/' << settings_.levels << " index " << l.index << ' '
         << l.kind << ' ' << (l.won ? "won" : "lost") << " in " << Fixed(l.seconds, 1)
         << " s, passes " << l.passes << ", super shots " << l.superShots << ", deaths "
         << l.deaths.size() << ", coins " << l.coins << ", keys " << l.keys << std::endl;
    if (report_.is_open()) report_ << AutoplayLevelJson(number, l) << '\n' << std::flush;
    ProgressLine();
    if (number >= settings_.levels) {
        WriteSummaries();
        out_ << "autoplay: " << tally_.SummaryJson() << std::endl;
        // A moment for the end screen's saving before the run ends.
        quitAt_ = engine::Time::unscaledTime() + 1.0;
    }
}

void Autoplay::WriteSummaries() {
    if (settings_.progressLine) std::cerr << '\n';
    if (!report_.is_open()) return;
    for (const std::string& line : tally_.IndexSummaryJson()) report_ << line << '\n';
    report_ << tally_.SummaryJson() << '\n' << std::flush;
}

void Autoplay::ProgressLine() {
    if (!settings_.progressLine || !last_) return;
    const int wins = tally_.Wins();
    // Wall time, not the run's clock: what a many-seed run costs.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart_).count();
    const int n = tally_.Played();
    std::cerr << "\rautoplay " << n << '/' << settings_.levels << ": won " << wins << " ("
              << Fixed(100.0 * wins / n, 0) << "%), at index " << last_->index << ", "
              << Fixed(wall / n, 2) << " s a level   " << std::flush;
}

void Autoplay::Touch(engine::Vector3 direction, float reach) {
    const engine::Vector2 centre{screen_.x * 0.5f, screen_.y * 0.3f};
    if (!touching_) {
        // The finger goes down in one frame and is dragged from the next on.
        engine::Input::PushTouchDown(centre);
        touching_ = true;
        return;
    }
    // The drag is measured from the joystick's base, which glides after a finger dragged far.
    const JoystickManager* stick = JoystickManager::Instance();
    const engine::Vector2 base = stick && stick->IsTouched() ? stick->BaseCentre() : centre;
    // The joystick maps screen right to world x and screen up to world z.
    engine::Input::PushTouchMove(
        {base.x + direction.x * kDragPixels * reach, base.y + direction.z * kDragPixels * reach});
}

void Autoplay::Release() {
    if (!touching_) return;
    engine::Input::PushTouchUp();
    touching_ = false;
}

void Autoplay::PressButtons() {
    std::string ignored;
    for (const char* path : kOffers) {
        if (engine::ClickButtonAt(path, ignored)) return;  // one press a look
    }
    if (last_ && !last_->won) {
        // A lost level is replayed up to the retries allowed, then skipped (the skip's video
        // grants at once).
        const auto losses = lossesInARow_.find(last_->index);
        const bool skip = losses != lossesInARow_.end() && losses->second > settings_.retries;
        if (engine::ClickButtonAt(skip ? kSkipButton : kReplayButton, ignored)) {
            if (skip) lossesInARow_.erase(losses);
            return;
        }
    }
    for (const char* path : kScreens) {
        const bool chest = std::string_view(path).find("/Chest") != std::string_view::npos;
        // An opened chest shows its prize and stays a button: each is pressed once a room.
        if (chest &&
            std::find(chestsOpened_.begin(), chestsOpened_.end(), path) != chestsOpened_.end()) {
            continue;
        }
        if (engine::ClickButtonAt(path, ignored)) {
            if (chest) chestsOpened_.push_back(path);
            return;  // one press a look
        }
    }
}

void Autoplay::LookForPickups() {
    const Player* player = Player::Instance();
    if (!player) return;
    collectibles_.clear();
    powerUps_.clear();
    for (engine::GameObject* root : player->gameObject().scene().GetRootGameObjects()) {
        for (Collectible* c : root->GetComponentsInChildren<Collectible>()) {
            if (!c->Collected()) collectibles_.emplace_back(c);
        }
        for (auto* p : root->GetComponentsInChildren<Gameplay::PowerUps::PowerUpPickup>()) {
            powerUps_.emplace_back(p);
        }
    }
}

float Autoplay::FreeRun(const View& view, engine::Vector3 direction, float reach) const {
    engine::RaycastHit hit;
    const engine::Vector3 origin{view.here.x, view.here.y + 0.5f, view.here.z};
    if (engine::Physics::Raycast(origin, direction, hit, reach, view.obstacles,
                                 engine::QueryTriggers::Ignore)) {
        return hit.distance;
    }
    return reach;
}

engine::Vector3 Autoplay::BestRun(const View& view, const engine::Vector3* goal, float goalWeight) {
    const float step = view.speed * kLookAhead;
    const engine::Vector3 toGoal = goal ? Toward(view.here, *goal) : engine::Vector3(0.0f);
    const float safetyWeight = view.monsterOut ? (view.monsterDistance < 10 ? 3.0f : 1.0f) : 0.0f;
    engine::Vector3 best{0, 0, 1};
    float bestScore = -1e9f;
    for (int k = 0; k < kDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kDirections;
        const engine::Vector3 u{std::cos(a), 0, std::sin(a)};
        const float room = FreeRun(view, u, 5.0f);
        const float run = std::clamp(room - 0.5f, 0.0f, step);
        const engine::Vector3 p = view.here + u * run;
        float score = 0.6f * room / 5.0f;
        if (room < 0.8f) score -= 4;  // against a wall: no way through
        if (view.monsterOut) {
            // Away from the monster and from its way to what it runs at: it kills whatever it
            // touches on the way.
            const float d = std::min(FlatDistance(p, view.monsterNext),
                                     SegmentDistance(p, view.monster, view.monsterGoal) + 1.0f);
            score += safetyWeight * std::min(d, 14.0f) / 14.0f;
            if (d < 3.5f) score -= 2 * safetyWeight * (3.5f - d) / 3.5f;
        }
        score += goalWeight * Dot(u, toGoal);
        score += kKeepOn * Dot(u, lastRun_);  // no dithering between two near choices
        if (score > bestScore) {
            bestScore = score;
            best = u;
        }
    }
    lastRun_ = best;
    return best;
}

void Autoplay::PlayWithoutBall(const View& view) {
    charging_ = hadBall_ = false;
    aimingSince_ = -1;
    aimAt_ = nullptr;
    skipped_.clear();
    // The nearest pickup lying away from the monster; a key counts as nearer.
    std::optional<engine::Vector3> goal;
    float goalScore = kPickupReach;
    const auto consider = [&](engine::Vector3 at, float factor) {
        if (view.monsterOut && FlatDistance(at, view.monsterNext) < kPickupSafety) return;
        const float score = FlatDistance(view.here, at) * factor;
        if (score < goalScore) {
            goalScore = score;
            goal = at;
        }
    };
    for (const auto& ref : collectibles_) {
        const Collectible* c = ref.Get();
        if (!c || c->Collected() || !c->gameObject().activeInHierarchy()) continue;
        const bool key = c->itemPair.id == "Key";
        consider(c->transform().position(), key ? 0.6f : 1.0f);
    }
    for (const auto& ref : powerUps_) {
        const auto* p = ref.Get();
        if (!p || !p->IsAvailable() || !p->gameObject().activeInHierarchy()) continue;
        consider(p->transform().position(), 0.8f);
    }
    if (goal) {
        const float weight = !view.monsterOut || view.monsterDistance > 8 ? 1.6f : 0.5f;
        Touch(BestRun(view, &*goal, weight));
        return;
    }
    // Nothing to take: keep away, not far from the others (a pass may come).
    engine::Vector3 centre{0.0f};
    for (const auto& [d, h] : view.others) centre = centre + h->transform().position();
    if (!view.others.empty()) centre = centre / static_cast<float>(view.others.size());
    const float weight = view.others.empty() ? 0.0f : 0.35f;
    Touch(BestRun(view, view.others.empty() ? nullptr : &centre, weight));
}

void Autoplay::PlayWithBall(const View& view) {
    const BallHolder& own = *view.own;
    const double hold = own.HoldTimer();
    const float threshold = Ball::SuperBallThreshold();
    const double superHold = own.timeForPowerShot.x +
                             threshold * (own.timeForPowerShot.y - own.timeForPowerShot.x) + 0.15;
    if (!hadBall_) {
        hadBall_ = true;
        const bool safe = !view.monsterOut || view.monsterDistance > kChargeFrom;
        charging_ = safe && std::bernoulli_distribution(kChargeChance)(random_);
        holdFor_ =
            charging_ ? superHold : std::uniform_real_distribution<double>(0.3, 1.4)(random_);
        aimingSince_ = -1;
        aimAt_ = nullptr;
        skipped_.clear();
    }
    const bool danger = view.monsterOut && (view.monsterDistance < kPassDanger ||
                                            view.monsterArrival < kContactDanger);
    const bool due = danger || hold >= holdFor_;
    if (!due) {
        // Charging: run from the monster, staying near the others for the pass to come.
        engine::Vector3 centre{0.0f};
        for (const auto& [d, h] : view.others) centre = centre + h->transform().position();
        if (!view.others.empty()) centre = centre / static_cast<float>(view.others.size());
        Touch(BestRun(view, view.others.empty() ? nullptr : &centre, 0.5f));
        return;
    }
    // Someone is marked in view: let go now, the pass goes to the marked one.
    if (touching_ && BallTargetMarker::Active()) {
        Release();
        return;
    }
    // The target: in reach of the cone, little to turn, far from the monster (it leaps at
    // whoever receives the pass).
    const BallHolder* target = nullptr;
    float bestScore = 0;
    for (const auto& [d, h] : view.others) {
        if (d < kMinPassDistance) continue;
        if (std::find(skipped_.begin(), skipped_.end(), h) != skipped_.end()) continue;
        const engine::Vector3 at = h->transform().position();
        const float cosine = Dot(Toward(view.here, at), view.facing);
        float score = (1 - cosine) * 1.5f + std::max(0.0f, d - view.coneRadius * 0.9f) * 0.5f;
        if (view.monsterOut) score -= std::min(FlatDistance(at, view.monster), 10.0f) * 0.1f;
        if (!target || score < bestScore) {
            target = h;
            bestScore = score;
        }
    }
    // While aiming, the target stays until it is given up: turning changes which one is in
    // front, and a target changed every look is never given up.
    if (aimingSince_ >= 0 && aimAt_) {
        for (const auto& [d, h] : view.others) {
            if (h == aimAt_ && d >= kMinPassDistance) target = h;
        }
    }
    if (!target) {
        if (!skipped_.empty()) {
            skipped_.clear();  // every one was tried: start over
            aimingSince_ = -1;
            return;
        }
        Touch(BestRun(view, nullptr, 0));
        return;
    }
    if (target != aimAt_ || aimingSince_ < 0) aimingSince_ = view.now;
    aimAt_ = target;
    if (view.now - aimingSince_ > kAimGiveUp) {
        // Not in view after a while (behind an obstacle, or running off): another one.
        skipped_.push_back(target);
        aimingSince_ = view.now;
        return;
    }
    // Run toward a far target; turn on the spot (a short drag turns at a walk) toward a near
    // one, or turn while running when the monster is about to arrive.
    const engine::Vector3 at = target->transform().position();
    const float distance = FlatDistance(view.here, at);
    const bool near = distance < view.coneRadius * 0.9f;
    const bool hurry = view.monsterOut && view.monsterDistance < 3.5f;
    Touch(Toward(view.here, at), near && !hurry ? kTurnReach : 1.0f);
}

namespace {

std::string Describe(engine::Vector3 v) {
    return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ", " + Fixed(v.z, 2) + ")";
}

// What stands on the field when a level does not end: every holder, the ball, the monster and
// every running tree, so that the report of a stuck run says where it stuck.
std::vector<std::string> DescribeStall() {
    std::vector<std::string> lines;
    for (const BallHolder* holder : BallHolder::Active()) {
        const engine::GameObject& object = holder->gameObject();
        const Targetable* targetable = object.GetComponent<Targetable>();
        lines.push_back(
            "holder " + object.GetName() + " at " + Describe(holder->transform().position()) +
            (holder->IsAlive() ? ", alive" : ", dead") +
            (holder->IsAvailable() ? ", available" : ", not available") +
            (targetable && !targetable->IsTargetable() ? ", not targetable" : "") +
            (holder->HasBall() ? ", holds the ball for " + Fixed(holder->HoldTimer(), 1) + " s"
                               : ""));
    }
    if (const Ball* ball = Ball::Instance()) {
        const BallHolder* to = ball->ballHolder.Get();
        lines.push_back("ball at " + Describe(ball->transform().position()) +
                        (ball->IsFlying() ? ", flying" : ", resting") + ", bound to " +
                        (to ? to->gameObject().GetName() : std::string("no one")));
    }
    if (const Monster* monster = Monster::Instance()) {
        const engine::Transform* target = monster->target.Get();
        lines.push_back("monster at " + Describe(monster->transform().position()) +
                        (monster->gameObject().activeInHierarchy() ? "" : ", inactive") +
                        (monster->IsPlaying() ? ", playing" : ", not playing") +
                        (monster->IsChasing() ? ", chasing " : ", not chasing ") +
                        (target ? target->gameObject().GetName() : std::string("no target")) +
                        " toward " + Describe(monster->TargetPosition()) + ", force " +
                        Fixed(monster->Force(), 1) + (monster->IsBossLevel() ? ", boss" : ""));
    }
    using BehaviourTreeSystem::Runtime::Core::AllRunners;
    using BehaviourTreeSystem::Runtime::Core::DescribeTree;
    for (const auto* runner : AllRunners()) {
        for (std::string& line : DescribeTree(*runner)) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

void Autoplay::Steer(double unscaledTime) {
    if (unscaledTime - levelStartUnscaled_ > kLevelTimeout) {
        // The levels played so far stay in the report, closed by their summaries.
        WriteSummaries();
        for (const std::string& line : DescribeStall())
            std::cerr << "autoplay: stuck: " << line << '\n';
        throw std::runtime_error("autoplay: level " + std::to_string(level_->index) +
                                 " did not end within " + Fixed(kLevelTimeout, 0) + " s");
    }
    if (engine::Time::timeScale() <= 0) return;  // a message or a pause stands in the way
    View view;
    view.now = engine::Time::time();
    view.player = Player::Instance();
    view.own = BallHolder::PlayerHolder();
    if (!view.player || !view.own || !view.own->IsAlive()) {
        Release();
        return;
    }
    if (view.now >= nextPickupScan_) {
        nextPickupScan_ = view.now + kPickupScan;
        LookForPickups();
    }
    view.here = view.player->transform().position();
    view.facing = Toward(engine::Vector3(0.0f), Flat(view.player->transform().forward()));
    view.speed = view.player->TotalSpeed();
    // A drag that moves nothing (the character is pinned against something): lift the finger,
    // touch again and try another way for a moment.
    if (!lastHere_ || FlatDistance(*lastHere_, view.here) > 0.02f) lastMoved_ = view.now;
    lastHere_ = view.here;
    const JoystickManager* stick = JoystickManager::Instance();
    if (touching_ && stick && !stick->IsTouched()) {
        // The finger went down on something else (a screen still closing): no base shows.
        if (++unseenTouches_ > 2) {
            unseenTouches_ = 0;
            Release();
            return;
        }
    } else {
        unseenTouches_ = 0;
    }
    if (touching_ && view.now - lastMoved_ > kStuckAfter) {
        Release();
        lastMoved_ = view.now;
        const float a = std::uniform_real_distribution<float>(0, 6.2831853f)(random_);
        unstick_ = {std::cos(a), 0, std::sin(a)};
        unstickUntil_ = view.now + kUnstickFor;
        return;
    }
    if (view.now < unstickUntil_) {
        Touch(unstick_);
        return;
    }
    if (const FieldOfView* cone = view.player->fieldOfView.Get()) {
        view.coneRadius = cone->viewRadius;
        view.coneHalfAngle = cone->viewAngle * 0.5f * 0.0174533f;
        view.obstacles = cone->obstaclesLayer;
    }
    const Monster* monster = Monster::Instance();
    // Before it comes out the monster waits under the ground, out of sight.
    view.monsterOut = monster && monster->gameObject().activeInHierarchy() &&
                      monster->transform().position().y > -1.0f;
    if (view.monsterOut) {
        view.monster = monster->transform().position();
        const auto dt = static_cast<float>(view.now - lastMonsterAt_);
        if (lastMonster_ && dt > 1e-3f) {
            const engine::Vector3 moved = Flat(view.monster - *lastMonster_) / dt;
            monsterVelocity_ = monsterVelocity_ * 0.5f + moved * 0.5f;
        }
        lastMonster_ = view.monster;
        lastMonsterAt_ = view.now;
        view.monsterNext = view.monster + monsterVelocity_ * kMonsterLead;
        view.monsterDistance = FlatDistance(view.here, view.monster);
        const float closing = Dot(monsterVelocity_, Toward(view.monster, view.here));
        if (closing > 0.5f) view.monsterArrival = view.monsterDistance / closing;
    } else {
        lastMonster_.reset();
        monsterVelocity_ = engine::Vector3(0.0f);
    }
    for (const BallHolder* h : BallHolder::Active()) {
        if (h == view.own || !h->IsAlive()) continue;
        view.others.emplace_back(FlatDistance(view.here, h->transform().position()), h);
    }
    view.monsterGoal = view.monster;
    if (const Ball* ball = Ball::Instance(); ball && ball->gameObject().activeInHierarchy()) {
        view.ballComing = ball->IsFlying() && ball->IsHoldByPlayer();
        // The ball's flight shows where it goes: the receiver it curves to.
        const BallHolder* to = ball->ballHolder.Get();
        view.monsterGoal =
            ball->IsFlying() && to ? to->transform().position() : ball->transform().position();
    }
    if (view.own->HasBall() && !view.others.empty()) {
        PlayWithBall(view);
    } else {
        PlayWithoutBall(view);
    }
}

bool Autoplay::Poll(double unscaledTime) {
    if (!subscribed_) Subscribe();
    if (quitAt_) {
        if (unscaledTime < *quitAt_) return true;
        finished_ = true;
        return false;
    }
    // The bonus level raises no gameplay start: its state coming up starts it.
    const bool bonus = StateActive("BonusLevelState");
    if (bonus && !inBonus_ && !level_) OnLevelStart();
    inBonus_ = bonus;
    if (level_) {
        idleSince_.reset();
    } else if (!idleSince_) {
        idleSince_ = unscaledTime;
    } else if (unscaledTime - *idleSince_ > kLevelTimeout) {
        // A screen whose way on the bot does not find would otherwise hold the run for ever.
        WriteSummaries();
        throw std::runtime_error("autoplay: no level began within " + Fixed(kLevelTimeout, 0) +
                                 " s after level " + std::to_string(tally_.Played()));
    }
    if (level_ && unscaledTime >= nextSteer_) {
        nextSteer_ = unscaledTime + kSteerInterval;
        Steer(unscaledTime);
    }
    if (unscaledTime >= nextButtonTry_) {
        nextButtonTry_ = unscaledTime + kButtonInterval;
        PressButtons();
    }
    return true;
}

}  // namespace app
