// The in-world overlays on small fixtures (the cooldown bar, the emoji bubble, the circle layout)
// and the charge bar in a real level over the user's character.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Image.h"
#include "game/characters/Player.h"
#include "game/gameplay/AppearOnRandom.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/BezelArrow.h"
#include "game/gameplay/InstantiateOnCircle.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/markers/CanvasCooldown.h"
#include "game/ui/markers/CanvasPowerShot.h"
#include "game/ui/markers/Canvas_Emoji.h"
#include "tests/support/GameInProcess.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Tests each overlay with the smallest set-up it needs. The charge formula and the random draw are
// plain calls with no engine; the cooldown bar, emoji bubble, circle layout and bezel arrow sit on
// objects built by hand, with their fields wired by the test; the charge bar is found in a loaded
// level. There the test plays the holder's part, setting its hold timer and raising OnBallSet and
// OnShoot itself. Those steps build on one another, so their order matters.
TEST(PowerShotCharge, FromTheHoldTimeWithoutDividingByZero) {
    const struct {
        float hold;
        Vector2 times;
        float charge;
    } cases[] = {
        {2, {3, 7}, -0.25f}, {3, {3, 7}, 0},    {5, {3, 7}, 0.5f}, {7, {3, 7}, 1},
        {9, {3, 7}, 1.5f},   {2.9f, {3, 3}, 0}, {3, {3, 3}, 1},    {4, {3, 2}, 1},
    };
    for (const auto& c : cases) {
        // The charge is linear and not clamped: a hold of 5 in 3..7 gives (5 - 3) / 4 = 0.5, 2
        // gives -0.25 and 9 gives 1.5. An empty range becomes a step at its start: in 3..3, 2.9
        // gives 0 and 3 gives 1. For the reversed 3..2 a hold of 4 gives 1, where the division
        // would give -1.
        const float t = CanvasPowerShot::Charge(c.hold, c.times);
        EXPECT_TRUE(std::isfinite(t));
        EXPECT_FLOAT_EQ(t, c.charge) << c.hold << " in " << c.times.x << ".." << c.times.y;
    }
}

// The engine is a member, so each test gets a new one, built before its body runs and destroyed
// after it.
class Fixture : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60);
    }
    engine::Engine engine_;
};

TEST_F(Fixture, TheCooldownBarFillsOverItsTimeThenHidesAndZeroIsSafe) {
    GameObject& host = GameObject::Create("Cooldown");
    // The host stays inactive while the fields are wired, so that when the component becomes
    // active it already has the bar it must hide.
    host.SetActive(false);
    GameObject& bar = GameObject::Create("Bar");
    auto& fill = bar.AddComponent<engine::Image>();
    auto& cooldown = host.AddComponent<CanvasCooldown>();
    cooldown.cooldownShootContainer = &bar;
    cooldown.cooldownShootBar = &fill;
    host.SetActive(true);
    Frames(1);
    EXPECT_FALSE(bar.activeSelf()) << "hidden when it becomes active";

    cooldown.ShowShootCooldown(1);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
    // 30 frames are half of the one second asked for. The tolerance of 0.02 is just over one
    // frame's share (1/60, about 0.017), so being a frame early or late still passes.
    Frames(30);
    EXPECT_NEAR(fill.fillAmount, 0.5f, 0.02f);
    // 61 frames in all, one past the full second, so rounding in the summed steps cannot leave the
    // bar running.
    Frames(31);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(cooldown.IsRunning());

    // A time of zero or less starts no run: the bar stays hidden and the fill reads as complete.
    for (float zero : {0.0f, -1.0f}) {
        cooldown.ShowShootCooldown(zero);
        EXPECT_FALSE(cooldown.IsRunning());
        EXPECT_FALSE(bar.activeSelf());
        EXPECT_FLOAT_EQ(fill.fillAmount, 1);
    }
}

TEST_F(Fixture, AnEmojiBubbleWithAnEmptyListShowsNothing) {
    GameObject& host = GameObject::Create("Emoji");
    auto& image = host.AddComponent<engine::Image>();
    auto& bubble = host.AddComponent<Canvas_Emoji>();
    bubble.emojiImage = &image;
    // A known value, to show that the empty list leaves the picture untouched rather than blanking
    // it.
    image.sprite = "before";
    bubble.ShowEmoji();
    EXPECT_EQ(image.sprite, "before");
    bubble.emojis = {"ui/a", "ui/b"};
    bubble.ShowEmoji();
    EXPECT_TRUE(image.sprite == "ui/a" || image.sprite == "ui/b") << image.sprite;
}

TEST_F(Fixture, CirclesLayCopiesAndAZeroRingSpacingIsAContentError) {
    GameObject& host = GameObject::Create("Circle");
    GameObject& coin = GameObject::Create("Coin");
    auto& circle = host.AddComponent<InstantiateOnCircle>();
    circle.coinPrefab = &coin;
    circle.height = 0;

    // Eight copies are four rays of two, at 0 and 2 from the centre. Index 1 is the second copy of
    // the first ray, hence the distance of 2.
    circle.InstantiateAsRadial(4, 4, 2);
    ASSERT_EQ(circle.activeObjects.size(), 8u) << "two a ray, the first ones on the centre";
    EXPECT_NEAR(glm::length(circle.activeObjects[1]->transform().position()), 2, 1e-4f);

    // Rings at 0 (no copies), 1 and 2: floor(2 pi) + floor(4 pi) copies at density 1.
    circle.InstantiateAsConcentric(3, 1, 1);
    // A new layout replaces the one before; were the eight radial copies kept, the count would be
    // 26.
    EXPECT_EQ(circle.activeObjects.size(), 6u + 12u);

    // The zero spacing has to be refused before the old copies are cleared, or the 18 would be
    // lost.
    EXPECT_THROW(circle.InstantiateAsConcentric(3, 0, 1), engine::GameError);
    EXPECT_EQ(circle.activeObjects.size(), 18u) << "a refused layout keeps the one there";
    circle.Clear();
    EXPECT_TRUE(circle.activeObjects.empty());
}

TEST(AppearOnRandom, KeepsBelowItsProbabilityOnly) {
    AppearOnRandom appear;
    const struct {
        float probability, draw;
        bool kept;
    } cases[] = {{0, 0, false}, {0, 0.5f, false},    {1, 0.999f, true},
                 {1, 1, false}, {0.5f, 0.49f, true}, {0.5f, 0.5f, false}};
    for (const auto& c : cases) {
        appear.probability = c.probability;
        // The draw must be strictly below the probability, so 0 keeps nothing even on a draw of 0,
        // and 0.5 keeps 0.49 but not 0.5.
        EXPECT_EQ(appear.Keeps(c.draw), c.kept) << c.probability << " drawing " << c.draw;
    }
}

TEST_F(Fixture, ABezelArrowTurnsOnTheGroundAndStaysPutWithATargetStraightAbove) {
    GameObject& host = GameObject::Create("Bezel");
    GameObject& target = GameObject::Create("Target");
    auto& bezel = host.AddComponent<BezelArrow>();
    bezel.target = &target.transform();
    target.transform().SetPosition({3, 5, 0});  // to the right and up: the height is dropped
    bezel.Turn();
    const engine::Vector3 forward = host.transform().rotation() * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    const engine::Quaternion before = host.transform().rotation();
    // Straight above the host, the offset without its height is zero. Normalising that would give
    // NaN, so Turn has to leave the rotation alone.
    target.transform().SetPosition({0, 4, 0});
    bezel.Turn();
    const engine::Quaternion after = host.transform().rotation();
    EXPECT_TRUE(std::isfinite(after.w));
    EXPECT_NEAR(glm::dot(before, after), 1, 1e-5f) << "no direction: unchanged";
}

class ChargeBar : public GameInProcess {
protected:
    void PlayLevelThree() {
        PlayLevelAt(2);
        Run(0.2f);
        engine::Scene* ui = engine::SceneManager::GetSceneByName("Interface");
        ASSERT_NE(ui, nullptr);
        GameObject* object = ui->Find("Canvas/PowerShot");
        ASSERT_NE(object, nullptr);
        bar = object->GetComponent<CanvasPowerShot>();
        ASSERT_NE(bar, nullptr);
        holder = BallHolder::PlayerHolder();
        ASSERT_NE(holder, nullptr);
    }
    // Both are null until PlayLevelThree finds them in the loaded scenes, so a test calls it
    // before using either.
    CanvasPowerShot* bar = nullptr;
    BallHolder* holder = nullptr;
};

TEST_F(ChargeBar, FollowsTheUsersHoldAndForgetsAFullChargeLostWithoutAShot) {
    PlayLevelThree();
    EXPECT_EQ(bar->Holder(), holder) << "bound to the user's character of the level";
    // Read from the holder, x being where the bar starts and y where the charge is full, so the
    // checks follow the level's own values.
    const Vector2 times = holder->timeForPowerShot;

    holder->SetHoldTimer(times.x - 0.5f);
    EXPECT_FALSE(bar->IsBarShown()) << "no bar before the power starts";
    EXPECT_FALSE(bar->IsPlayingSfx());
    // Halfway between the two times the charge is 0.5 whatever their values.
    holder->SetHoldTimer((times.x + times.y) / 2);
    EXPECT_TRUE(bar->IsBarShown());
    EXPECT_TRUE(bar->IsPlayingSfx());
    EXPECT_NEAR(bar->fillRenderer->fillAmount, 0.5f, 1e-4f);
    EXPECT_FALSE(bar->IsFullCharge());
    // Reaching the end time exactly already counts as full.
    holder->SetHoldTimer(times.y);
    EXPECT_TRUE(bar->IsFullCharge());

    // The ball leaves without a shot (the holder died, say): the bar and sound stop at once ...
    holder->OnBallSet.Invoke(false);
    EXPECT_FALSE(bar->IsBarShown());
    EXPECT_FALSE(bar->IsPlayingSfx());
    // ... and the next hold starts with no full charge armed: a weak pass plays no charged sound.
    holder->OnBallSet.Invoke(true);
    EXPECT_FALSE(bar->IsFullCharge());
    holder->SetHoldTimer(times.x + 0.1f);
    EXPECT_FALSE(bar->IsFullCharge());

    // A full charge spent by a shot is cleared by it.
    holder->SetHoldTimer(times.y + 1);
    ASSERT_TRUE(bar->IsFullCharge());
    holder->OnShoot.Invoke();
    EXPECT_FALSE(bar->IsFullCharge());

    // A bar left showing by a holder that has no ball (the level left mid-hold) hides next frame.
    ASSERT_TRUE(bar->IsBarShown());
    ASSERT_FALSE(holder->HasBall()) << "the ball is not in play before the first move";
    Run(0.05f);
    EXPECT_FALSE(bar->IsBarShown());
    EXPECT_FALSE(bar->IsPlayingSfx());
}

}  // namespace
