// The pass aids in a real level (level 3 of the shipped content): the enemies' target markers,
// the user's ground arrow and its field-of-view trigger, and the arrows at the screen edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/ai/perception/FieldOfViewBallTargetTrigger.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/BallTargetMarker.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/GroundArrow.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"
#include "tests/support/GameInProcess.h"

namespace {

// Feeds each pass aid by hand inside a running level instead of playing the user's input: a marker
// through SetStaticMarker, the trigger through OnTargetsUpdate, the edge arrows through PlaceFor.
// The tests start with PlayLevelThree, which leaves a live user's character and at least three
// enemies to work on. The lit marker is static state shared by all enemies, so it is read back
// through BallTargetMarker::Active. Checks made straight after a call see what that call did at
// once; effects that need time come after Run or engine.Step.
class MarkersInLevel : public GameInProcess {
protected:
    void PlayLevelThree() {
        // Levels count from zero here: index 2 loads the scene that is later looked up as
        // "Level03".
        PlayLevelAt(2);
        Run(0.5f);
        ASSERT_NE(Player::Instance(), nullptr);
        ASSERT_GE(Enemy::AllActive().size(), 3u);
    }
    static BallTargetMarker* MarkerOf(const Enemy& enemy) {
        return enemy.gameObject().GetComponentInChildren<BallTargetMarker>(true);
    }
    static GroundArrow* Arrow() {
        return Player::Instance()->gameObject().GetComponentInChildren<GroundArrow>(true);
    }
};

TEST_F(MarkersInLevel, OneMarkerIsLitAtATimeAndGoesOutWhenItsCharacterGetsTheBall) {
    PlayLevelThree();
    ASSERT_EQ(BallTargetMarker::All().size(), Enemy::AllActive().size());
    BallTargetMarker* a = MarkerOf(*Enemy::AllActive()[0]);
    BallTargetMarker* b = MarkerOf(*Enemy::AllActive()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->IsShown()) << "markers start out";

    // Half a second is long enough for the spawn animation to finish, so the scale read below is
    // its final 1.
    BallTargetMarker::SetStaticMarker(a);
    Run(0.5f);
    EXPECT_TRUE(a->IsShown());
    EXPECT_FLOAT_EQ(a->rendersRoot->localScale().x, 1) << "the spawn animation ran to its end";

    // No frame runs between this call and the check, so an animation started over would be caught
    // at its first scale, before it could grow back to 1.
    BallTargetMarker::SetStaticMarker(a);
    EXPECT_FLOAT_EQ(a->rendersRoot->localScale().x, 1) << "the lit one again replays nothing";

    // Lighting b puts a out within the same call; no frame is needed for the handover.
    BallTargetMarker::SetStaticMarker(b);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(BallTargetMarker::Active(), b);

    // Raises the event of the enemy that owns b without moving a ball. Active must become null
    // too, or the static state would still name a marker that is out.
    Enemy::AllActive()[1]->gameObject().GetComponent<BallHolder>()->OnBallSet.Invoke(true);
    EXPECT_FALSE(b->IsShown());
    EXPECT_EQ(BallTargetMarker::Active(), nullptr);
}

TEST_F(MarkersInLevel, TheFieldOfViewTriggerMarksTheNearestAndTheGroundArrowLiesFlat) {
    PlayLevelThree();
    Player& player = *Player::Instance();
    auto* trigger = player.gameObject().GetComponentInChildren<FieldOfViewBallTargetTrigger>(true);
    GroundArrow* arrow = Arrow();
    ASSERT_TRUE(trigger && arrow);
    Enemy& nearEnemy = *Enemy::AllActive()[0];
    Enemy& farEnemy = *Enemy::AllActive()[1];
    const engine::Vector3 here = player.transform().position();
    nearEnemy.transform().SetPosition(here + engine::Vector3(0, 0, 3));
    farEnemy.transform().SetPosition(here + engine::Vector3(4, 0, 4));

    // The far enemy comes first in the list, so taking the first entry would fail: it is about
    // 5.66 away (4 and 4 on the ground) against 3 for the near one.
    trigger->OnTargetsUpdate({&farEnemy.transform(), &nearEnemy.transform()});
    EXPECT_EQ(BallTargetMarker::Active(), MarkerOf(nearEnemy));
    EXPECT_EQ(arrow->target.Get(), &nearEnemy.transform());

    // A target on a hill: the arrow still lies at the height of its offset.
    nearEnemy.transform().SetPosition(here + engine::Vector3(0, 2.5f, 3));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_NEAR(arrow->arrowHead->position().y, arrow->offset.y, 1e-4f);
    const auto* line = arrow->lineRenderer.Get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->positions[0].y, arrow->offset.y, 1e-4f);
    EXPECT_NEAR(line->positions[1].y, arrow->offset.y, 1e-4f);
    // The length is measured on the ground: 3 ahead, less the stop distance. Were the 2.5 of
    // height counted, the distance to the target would be about 3.9.
    EXPECT_NEAR(line->positions[1].z - line->positions[0].z, 3 - arrow->arrowStopDistance, 1e-3f);

    // Straight above (a still object there, out of the navigation's reach): nothing drawn.
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level03");
    ASSERT_NE(level, nullptr);
    engine::GameObject* still = level->Find("Level03/Pickups/Coin2");
    ASSERT_NE(still, nullptr);
    arrow->SetTarget(&still->transform());
    still->transform().SetPosition(arrow->transform().position() + engine::Vector3(0, 3, 0));
    arrow->transform().SetPosition(still->transform().position() - engine::Vector3(0, 3, 0));
    engine.Step(1.0f / 60);
    // Placed again from where the arrow stands after a frame, so that the horizontal offset is
    // zero going into the step whose result is checked.
    still->transform().SetPosition(arrow->transform().position() + engine::Vector3(0, 3, 0));
    engine.Step(1.0f / 60);
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_EQ(line->positionCount(), 0);

    // An empty list must clear both aids, the lit marker and the arrow's target.
    trigger->OnTargetsUpdate({});
    EXPECT_EQ(BallTargetMarker::Active(), nullptr);
    EXPECT_EQ(arrow->target.Get(), nullptr);
}

TEST_F(MarkersInLevel, EdgeArrowsFollowTheOffScreenEnemiesAndAreReused) {
    PlayLevelThree();
    engine::Scene* ui = engine::SceneManager::GetSceneByName("Interface");
    ASSERT_NE(ui, nullptr);
    engine::GameObject* holder = ui->Find("Canvas/EnemiesMarkers");
    ASSERT_NE(holder, nullptr);
    auto* canvas = holder->GetComponent<CanvasEnemiesMarkers>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsActive());
    // The placing itself, on points of the world around the user's character.
    const engine::Vector3 centre = Player::Instance()->transform().position();
    const engine::Vector3 left = centre + engine::Vector3(-60, 0, 0);
    const engine::Vector3 right = centre + engine::Vector3(60, 0, 0);
    // Points on screen take no arrow, so two points give a count of 0. No frame runs between the
    // PlaceFor calls, so the counts come from the given points alone.
    canvas->PlaceFor({centre, centre});
    EXPECT_EQ(canvas->ShownCount(), 0);
    canvas->PlaceFor({left, right, left + engine::Vector3(0, 0, 5)});
    EXPECT_EQ(canvas->ShownCount(), 3);
    // Taken after the peak of three arrows, so the two needed next must fit in what was already
    // made.
    const std::size_t made = canvas->Markers().size();
    // One comes back on screen: its arrow hides at once and nothing new is made.
    canvas->PlaceFor({centre, right, left});
    EXPECT_EQ(canvas->ShownCount(), 2);
    EXPECT_EQ(canvas->Markers().size(), made);
    // The level ends: every arrow hides and stays hidden.
    GameplayEvents::OnGameplayEnd().Invoke();
    // PlaceFor is not called again after the event, so the event itself must have hidden the
    // arrows.
    EXPECT_FALSE(canvas->IsActive());
    EXPECT_EQ(canvas->ShownCount(), 0);
}

}  // namespace
