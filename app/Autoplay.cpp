#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/characters/Player.h"
#include "game/flow/GameStatesManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/BallTargetMarker.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/states/GameplayState.h"

namespace app {

namespace {

// The buttons the bot presses when they are on screen, first match first: offers are answered
// before the screen under them, the boss offer is accepted, a loss is replayed.
constexpr const char* kButtons[] = {
    "TextWithImageWindow/MainContainer/Panel/OkButton",
    "Canvas/BossLevel/MainContainer/Panel/AcceptButton",
    "Canvas/Win/MainContainer/SkinOfferContainer/Panel/NoThanksButton",
    "Canvas/CanvasSkinUnlocked/MainContainer/ContinueButton",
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
    "Canvas/Lose/MainContainer/ReplayButton",
    "Canvas/MainMenu/MainContainer/PlayButton",
};

// A player's reaction times and distances, in seconds and world units.
constexpr double kSteerInterval = 0.1;    // how often the drag is changed
constexpr double kButtonInterval = 0.5;   // how often the screen is looked at for a button
constexpr float kMonsterDanger = 9.0f;    // a ball is passed on before the monster comes closer
constexpr double kAimGiveUp = 1.5;        // seconds of running at one target before the next
constexpr float kTurnReach = 0.25f;       // part of a full drag that turns without running
constexpr float kPassRange = 6.0f;        // the view cone reaches a little further
constexpr double kLevelTimeout = 900;     // real seconds: a level that never ends stops the run
constexpr float kDragPixels = 90.0f;      // how far the finger is dragged from where it went down
constexpr float kMinPassDistance = 1.0f;  // closer than this a character is not aimed at
constexpr double kStuckPress = 1.0;       // seconds of a drag that moves nothing before a new one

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

// The ground-plane direction from `from` to `to`, or zero when they stand together.
engine::Vector3 Flat(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d{to.x - from.x, 0, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length < 1e-4f) return engine::Vector3(0.0f);
    return d / length;
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

std::string AutoplayLevelJson(int number, const AutoplayLevel& level) {
    std::string deaths;
    for (const std::string& d : level.deaths) {
        deaths += (deaths.empty() ? "\"" : ",\"") + Escaped(d) + "\"";
    }
    return "{\"level\":" + std::to_string(number) + ",\"index\":" + std::to_string(level.index) +
           ",\"kind\":\"" + level.kind + "\",\"result\":\"" + (level.won ? "won" : "lost") +
           "\",\"seconds\":" + Fixed(level.seconds, 2) +
           ",\"passes\":" + std::to_string(level.passes) + ",\"deaths\":[" + deaths + "]}";
}

std::string AutoplaySummaryJson(const std::vector<AutoplayLevel>& levels) {
    int wins = 0;
    for (const AutoplayLevel& l : levels) wins += l.won ? 1 : 0;
    const double rate = levels.empty() ? 0.0 : static_cast<double>(wins) / levels.size();
    return "{\"summary\":true,\"levels\":" + std::to_string(levels.size()) +
           ",\"wins\":" + std::to_string(wins) + ",\"winRate\":" + Fixed(rate, 3) + "}";
}

Autoplay::Autoplay(int levels, std::uint64_t seed, engine::Vector2 screen, std::ostream& out,
                   const std::optional<std::string>& reportFile)
    : target_(levels), screen_(screen), out_(out), random_(seed ^ 0x6175746f706c6179ull) {
    if (reportFile) {
        report_.open(*reportFile, std::ios::trunc);
        if (!report_) throw std::runtime_error("cannot write the autoplay report " + *reportFile);
    }
}

void Autoplay::Subscribe() {
    subscribed_ = true;
    start_ = {GameplayEvents::OnGameplayStart(), [this] { OnLevelStart(); }};
    win_ = {GameplayEvents::OnWin(), [this] { OnLevelEnd(true); }};
    lose_ = {GameplayEvents::OnLose(), [this] { OnLevelEnd(false); }};
    shot_ = {Player::OnShootBall(), [this] {
                 if (level_) ++level_->passes;
             }};
    dead_ = {Killable::OnAnyDead(), [this](Killable* k) {
                 if (level_ && k) level_->deaths.push_back(k->gameObject().GetName());
             }};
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
    openedChests_.clear();
    levelStart_ = engine::Time::time();
    levelStartUnscaled_ = engine::Time::unscaledTime();
    holdingSince_ = aimingSince_ = -1;
    nextSideSwitch_ = 0;
}

void Autoplay::OnLevelEnd(bool won) {
    if (!level_) return;
    Release();
    level_->won = won;
    level_->seconds = engine::Time::time() - levelStart_;
    played_.push_back(std::move(*level_));
    level_.reset();
    const AutoplayLevel& l = played_.back();
    const int number = static_cast<int>(played_.size());
    out_ << "autoplay: level " << number << '/' << target_ << " index " << l.index << ' ' << l.kind
         << ' ' << (l.won ? "won" : "lost") << " in " << Fixed(l.seconds, 1) << " s, passes "
         << l.passes << ", deaths " << l.deaths.size() << std::endl;
    if (report_.is_open()) report_ << AutoplayLevelJson(number, l) << '\n' << std::flush;
    if (number >= target_) {
        if (report_.is_open()) report_ << AutoplaySummaryJson(played_) << '\n' << std::flush;
        out_ << "autoplay: " << AutoplaySummaryJson(played_) << std::endl;
        // A moment for the end screen's saving before the run ends.
        quitAt_ = engine::Time::unscaledTime() + 1.0;
    }
}

void Autoplay::Touch(engine::Vector3 direction, float reach) {
    const engine::Vector2 centre{screen_.x * 0.5f, screen_.y * 0.3f};
    // The joystick maps screen right to world x and screen up to world z.
    const engine::Vector2 finger{centre.x + direction.x * kDragPixels * reach,
                                 centre.y + direction.z * kDragPixels * reach};
    if (!touching_) {
        // The finger goes down in one frame and is dragged from the next on.
        engine::Input::PushTouchDown(centre);
        touching_ = true;
        return;
    }
    engine::Input::PushTouchMove(finger);
}

void Autoplay::Release() {
    if (!touching_) return;
    engine::Input::PushTouchUp();
    touching_ = false;
}

void Autoplay::PressButtons() {
    for (const char* path : kButtons) {
        // An opened chest stays pressable: each chest is pressed once, then the next one.
        const bool chest = std::string_view(path).find("/Grid/Chest") != std::string_view::npos;
        if (chest &&
            std::find(openedChests_.begin(), openedChests_.end(), path) != openedChests_.end()) {
            continue;
        }
        std::string ignored;
        if (engine::ClickButtonAt(path, ignored)) {
            if (chest) openedChests_.push_back(path);
            return;  // one press a look
        }
    }
}

void Autoplay::Steer(double unscaledTime) {
    if (unscaledTime - levelStartUnscaled_ > kLevelTimeout) {
        // The levels played so far stay in the report, closed by their summary.
        if (report_.is_open()) report_ << AutoplaySummaryJson(played_) << '\n' << std::flush;
        throw std::runtime_error("autoplay: level " + std::to_string(level_->index) +
                                 " did not end within " + Fixed(kLevelTimeout, 0) + " s");
    }
    if (engine::Time::timeScale() <= 0) return;  // a message or a pause stands in the way
    const Player* player = Player::Instance();
    const BallHolder* own = BallHolder::PlayerHolder();
    if (!player || !own || !own->IsAlive()) {
        Release();
        return;
    }
    const double now = engine::Time::time();
    const engine::Vector3 here = player->transform().position();
    // A press that no control took (it came down while a closing panel still covered the
    // screen) leaves the character standing: lift the finger and press again, as a player does.
    if (!touching_ || FlatDistance(here, lastAt_) > 0.01f) {
        lastAt_ = here;
        stillSince_ = now;
    } else if (now - stillSince_ > kStuckPress) {
        Release();
        stillSince_ = now;
        return;
    }
    const Monster* monster = Monster::Instance();
    const bool monsterSeen = monster && monster->gameObject().activeInHierarchy();
    const engine::Vector3 monsterAt = monsterSeen ? monster->transform().position() : here;
    const float monsterDistance = monsterSeen ? FlatDistance(here, monsterAt) : 1e9f;

    // The computer-driven characters still in play and how far each stands.
    std::vector<std::pair<float, const BallHolder*>> others;
    for (const BallHolder* h : BallHolder::Active()) {
        if (h == own || !h->IsAlive()) continue;
        others.emplace_back(FlatDistance(here, h->transform().position()), h);
    }
    // The pass target: the character nearest to where the user's character already looks,
    // a little away from it (one standing against it is out of its view), not too far.
    const engine::Vector3 facing = player->transform().forward();
    const BallHolder* nearest = nullptr;
    float bestScore = 0;
    for (const auto& [d, h] : others) {
        if (d < kMinPassDistance) continue;
        if (std::find(skipped_.begin(), skipped_.end(), h) != skipped_.end()) continue;
        const engine::Vector3 toward = Flat(here, h->transform().position());
        const float cosine = toward.x * facing.x + toward.z * facing.z;
        const float score = (1 - cosine) * 3 + d / kPassRange;
        if (!nearest || score < bestScore) {
            nearest = h;
            bestScore = score;
        }
    }
    // While aiming, the target stays until it is given up: turning changes which one is in
    // front, and a target changed every look is never given up.
    if (aimingSince_ >= 0 && aimAt_) {
        for (const auto& [d, h] : others) {
            if (h == aimAt_ && d >= kMinPassDistance) nearest = h;
        }
    }
    if (!nearest && !skipped_.empty()) {
        skipped_.clear();  // every one was tried: start over
        aimingSince_ = -1;
    }
    if (nearest != aimAt_ && aimingSince_ >= 0) aimingSince_ = now;
    aimAt_ = nearest;

    if (own->HasBall() && nearest) {
        if (holdingSince_ < 0) {
            holdingSince_ = now;
            holdFor_ = std::uniform_real_distribution<double>(0.3, 1.2)(random_);
        }
        // Someone is marked in view while the monster comes or the ball has been held long
        // enough: let go now, wherever the finger is.
        const bool due = monsterDistance < kMonsterDanger || now - holdingSince_ > holdFor_;
        if (due && touching_ && BallTargetMarker::Active()) {
            Release();
            return;
        }
        if (aimingSince_ < 0 && due) aimingSince_ = now;
        if (aimingSince_ >= 0) {
            // Run toward the target until it is near, then turn on the spot (a short drag
            // turns the character at a walk) until the view cone holds someone, then lift the
            // finger: the pass goes to the nearest character in view.
            const engine::Vector3 toward = Flat(here, nearest->transform().position());
            const float distance = FlatDistance(here, nearest->transform().position());
            if (now - aimingSince_ > kAimGiveUp) {
                // Not in view after a while (behind an obstacle, or running off): another one.
                skipped_.push_back(nearest);
                aimingSince_ = now;
            } else {
                Touch(toward, distance < kPassRange ? kTurnReach : 1.0f);
            }
            return;
        }
    } else if (!own->HasBall()) {
        holdingSince_ = aimingSince_ = -1;
        aimAt_ = nullptr;
        skipped_.clear();
    }

    // Away from the monster, bent to one side so that a wall does not hold the character, and
    // pulled back toward the middle of the arena the further out it runs.
    if (now >= nextSideSwitch_) {
        side_ = std::bernoulli_distribution(0.5)(random_) ? 1 : -1;
        nextSideSwitch_ = now + std::uniform_real_distribution<double>(1.5, 4.0)(random_);
    }
    engine::Vector3 away = monsterSeen ? Flat(monsterAt, here) : engine::Vector3(0.0f);
    if (away.x == 0 && away.z == 0) away = {0, 0, 1};
    const engine::Vector3 bend{-away.z * side_, 0, away.x * side_};
    const float urgency = monsterDistance < kMonsterDanger * 1.5f ? 1.0f : 0.4f;
    const engine::Vector3 home = Flat(here, engine::Vector3(0.0f));
    const float homeWeight = std::min(1.0f, std::hypot(here.x, here.z) / 12.0f);
    engine::Vector3 drag = away * urgency + bend * 0.7f + home * homeWeight;
    const float length = std::hypot(drag.x, drag.z);
    drag = length < 1e-3f ? bend : drag / length;
    Touch(drag);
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
        if (report_.is_open()) report_ << AutoplaySummaryJson(played_) << '\n' << std::flush;
        throw std::runtime_error("autoplay: no level began within " + Fixed(kLevelTimeout, 0) +
                                 " s after level " + std::to_string(played_.size()));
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
