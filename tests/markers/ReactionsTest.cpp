// The reactions a player sees in a real level (level 3 of the shipped content): the emoji bubble
// every character gets from the interface, the monster's bubble while it waits to chase, and the
// fireworks of a win.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/FireworksController.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/states/LoseState.h"
#include "game/states/WinState.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/markers/CanvasEmojis.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"
#include "game/ui/markers/CanvasMonsterEmoticon.h"
#include "game/ui/markers/Canvas_Emoji.h"
#include "tests/support/GameInProcess.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class Reactions : public GameInProcess {
protected:
    void PlayLevelThree() {
        PlayLevelAt(2);
        Run(0.5f);
        ASSERT_NE(Player::Instance(), nullptr);
        ASSERT_GE(Enemy::AllActive().size(), 6u);
        engine::Scene* ui = engine::SceneManager::GetSceneByName("Interface");
        ASSERT_NE(ui, nullptr);
        engine::GameObject* bubbles = ui->Find("Canvas/EmojiBubbles");
        ASSERT_NE(bubbles, nullptr);
        emojis = bubbles->GetComponent<CanvasEmojis>();
        ASSERT_NE(emojis, nullptr);
    }
    // The enemies' holders now, as references that outlive their deaths.
    static std::vector<engine::Ref<BallHolder>> EnemyHolders() {
        std::vector<engine::Ref<BallHolder>> out;
        for (Enemy* e : Enemy::AllActive()) out.emplace_back(e->GetComponent<BallHolder>());
        return out;
    }
    static bool ShowWasAsked(const Canvas_Emoji* bubble) {
        return bubble && bubble->anim && bubble->anim->GetBool("showEmoji");
    }
    // Where a bubble over `holder` belongs, in canvas units.
    Vector2 ExpectedPlace(const BallHolder& holder) const {
        Vector3 p;
        EXPECT_TRUE(
            ProjectThroughMainCamera(holder.transform().position() + emojis->worldOffset, p));
        return Vector2(p.x, p.y) / PixelsPerUnit(*emojis);
    }
    static Vector2 PlaceOf(const Canvas_Emoji& bubble) {
        return bubble.GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    CanvasEmojis* emojis = nullptr;
};

TEST_F(Reactions, EveryCharacterGetsItsOwnBubbleThatFollowsItAndGoesWithIt) {
    PlayLevelThree();
    const std::vector<BallHolder*> holders = BallHolder::Active();
    ASSERT_EQ(holders.size(), Enemy::AllActive().size() + 1) << "the user's character and enemies";
    std::set<const engine::Component*> seen;
    for (const BallHolder* holder : holders) {
        Canvas_Emoji* bubble = emojis->BubbleOf(holder);
        ASSERT_NE(bubble, nullptr) << holder->gameObject().GetName();
        EXPECT_EQ(holder->myEmoji.Get(), bubble) << "set where the level's content left it empty";
        EXPECT_FALSE(bubble->emojis.empty());
        seen.insert(bubble);
    }
    EXPECT_EQ(seen.size(), holders.size()) << "one bubble per character";

    // It follows its character on the screen.
    BallHolder& moved = *holders.back();
    moved.transform().SetPosition(moved.transform().position() + Vector3(2, 0, 1.5f));
    engine.Step(1.0f / 60);
    const Vector2 expected = ExpectedPlace(moved);
    const Vector2 placed = PlaceOf(*emojis->BubbleOf(&moved));
    EXPECT_NEAR(placed.x, expected.x, 0.5f);
    EXPECT_NEAR(placed.y, expected.y, 0.5f);

    // A dead character's bubble goes, and its holder no longer points at it.
    BallHolder& dying = *holders[1];
    Canvas_Emoji* gone = emojis->BubbleOf(&dying);
    dying.killable->Kill();
    engine.Step(1.0f / 60);
    EXPECT_EQ(emojis->BubbleOf(&dying), nullptr);
    EXPECT_EQ(dying.myEmoji.Get(), nullptr);
    EXPECT_FALSE(gone->gameObject().activeSelf());
    EXPECT_EQ(emojis->BoundCount(), static_cast<int>(holders.size()) - 1);

    // The next level's characters take the bubbles made for this one.
    const int made = emojis->MadeCount();
    GameStates::MainGameState::Instance()->GoToMainMenu(true);
    ASSERT_TRUE(RunUntil([] { return GameStates::MainMenuState::Instance() != nullptr; }));
    UI::Canvas::MainMenu::Instance()->PlayButtonPressed();
    ASSERT_TRUE(RunUntil([] { return GameStates::GameplayState::Instance() != nullptr; }));
    Run(0.2f);
    EXPECT_EQ(emojis->BoundCount(), static_cast<int>(BallHolder::Active().size()));
    EXPECT_EQ(emojis->MadeCount(), made);
}

TEST_F(Reactions, ABubbleOverACharacterAtTheScreensEdgeShowsWhole) {
    PlayLevelThree();
    BallHolder& holder = *BallHolder::Active().back();
    Canvas_Emoji* bubble = emojis->BubbleOf(&holder);
    ASSERT_NE(bubble, nullptr);
    const engine::Vector2 screen = engine::Canvas::ScreenSize() / PixelsPerUnit(*emojis);
    // The bubble's picture around the point it is placed at.
    const engine::Transform* body = bubble->transform().children().at(0);
    const auto* r = body->gameObject().GetComponent<engine::RectTransform>();
    const Vector2 lo = r->anchoredPosition() + r->rect().min();
    const Vector2 hi = r->anchoredPosition() + r->rect().max();
    // Walk the character toward each side until its head is just inside that edge.
    for (const Vector3 way : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1)}) {
        const Vector3 start = holder.transform().position();
        Vector2 head = ExpectedPlace(holder);
        for (int i = 0; i < 400; ++i) {
            holder.transform().SetPosition(holder.transform().position() + way * 0.1f);
            engine.Step(1.0f / 60);
            head = ExpectedPlace(holder);
            if (head.x < 20 || head.x > screen.x - 20 || head.y > screen.y - 20) break;
        }
        const Vector2 at = PlaceOf(*bubble);
        SCOPED_TRACE(testing::Message() << "toward " << way.x << "," << way.z << ": head at "
                                        << head.x << "," << head.y);
        ASSERT_TRUE(head.x >= 0 && head.x <= screen.x && head.y <= screen.y);
        EXPECT_GE(at.x + lo.x, -1.0f);
        EXPECT_LE(at.x + hi.x, screen.x + 1.0f);
        EXPECT_LE(at.y + hi.y, screen.y + 1.0f);
        holder.transform().SetPosition(start);
    }
}

TEST_F(Reactions, ADeathSoonAfterAPassShowsThePassersBubbleOnlyWithinMaxTimeToEmoji) {
    PlayLevelThree();
    Ball* ball = Ball::Instance();
    ASSERT_NE(ball, nullptr);
    const std::vector<engine::Ref<BallHolder>> enemies = EnemyHolders();
    const struct {
        float heldFor;  // seconds the dying character held the ball, in maxTimeToEmoji
        bool passerDiesFirst;
        bool shows;
    } cases[] = {
        {0.5f, false, true},
        {1.0f, false, false},  // the time is a strict limit
        {0.2f, true, false},   // a dead passer shows nothing
    };
    std::size_t next = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldFor);
        BallHolder* passer = enemies[next++].Get();
        BallHolder* receiver = enemies[next++].Get();
        ASSERT_TRUE(passer && receiver);
        Canvas_Emoji* bubble = emojis->BubbleOf(passer);
        ASSERT_NE(bubble, nullptr);
        if (c.passerDiesFirst) passer->killable->Kill();
        ball->SetPreviousBallHolder(passer);
        receiver->SetBall(ball);
        receiver->SetHoldTimer(c.heldFor * receiver->maxTimeToEmoji);
        receiver->killable->Kill();
        EXPECT_EQ(ShowWasAsked(bubble), c.shows);
        engine.Step(1.0f / 60);
        EXPECT_EQ(bubble->anim->IsInState("Show"), c.shows);
        // Whoever got the ball from the dying pass keeps the level going.
        for (BallHolder* h : BallHolder::Active()) h->SetBall(nullptr);
    }
}

TEST_F(Reactions, WhileAVideoIsRecordedEveryBubbleTakesTheNextPictureOfOneSharedOrder) {
    PlayLevelThree();
    GeneralGameplayManager::Instance().isRecordingVideo = true;
    Canvas_Emoji::ResetRecordingIndex();
    const std::vector<BallHolder*> holders = BallHolder::Active();
    const std::vector<std::string>& order = emojis->BubbleOf(holders[0])->emojisRecordingVideo;
    ASSERT_GE(order.size(), 2u);
    for (std::size_t i = 0; i < order.size() + 2; ++i) {
        Canvas_Emoji* bubble = emojis->BubbleOf(holders[i % holders.size()]);
        bubble->ShowEmoji();
        EXPECT_EQ(bubble->emojiImage->sprite, order[i % order.size()]) << i;
    }
    GeneralGameplayManager::Instance().isRecordingVideo = false;
}

TEST_F(Reactions, TheMonstersBubbleOpensWhileItWaitsAndClosesWhenTheChaseStarts) {
    PlayLevelThree();
    Monster* monster = Monster::Instance();
    ASSERT_NE(monster, nullptr);
    engine::Scene* ui = engine::SceneManager::GetSceneByName("Interface");
    auto* follower = ui->Find("Canvas/MonsterEmoticon")->GetComponent<CanvasMonsterEmoticon>();
    ASSERT_NE(follower, nullptr);
    AnimatedContainer* panel = follower->container.Get();
    EXPECT_EQ(monster->emoticonContainer.Get(), panel) << "handed to the level's monster";
    EXPECT_FALSE(panel->gameObject().activeSelf());

    Monster::InitializeGameplay();
    Run(0.4f);
    EXPECT_FALSE(panel->IsOpen()) << "half a second after the appearance starts";
    Run(0.2f);
    EXPECT_TRUE(panel->IsOpen());
    engine.Step(1.0f / 60);
    Vector3 p;
    // Over the head of a monster still growing out of the ground.
    const Vector3 head = follower->HeadPoint(*monster);
    EXPECT_GT(head.y, monster->transform().position().y);
    EXPECT_LT(head.y - monster->transform().position().y, follower->worldOffset.y);
    ASSERT_TRUE(ProjectThroughMainCamera(head, p));
    const Vector2 placed = follower->GetComponent<engine::RectTransform>()->anchoredPosition();
    // (The monster grows at the end of the frame, after the bubble was placed: a frame's growth.)
    EXPECT_NEAR(placed.x, p.x / PixelsPerUnit(*follower), 2);
    EXPECT_NEAR(placed.y, p.y / PixelsPerUnit(*follower), 2);

    ASSERT_TRUE(RunUntil([monster] { return monster->IsChasing(); }, 5));
    EXPECT_FALSE(panel->IsOpen());
    Run(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Parameter: whether the level is won (every enemy dies) or lost (the user's character dies).
class Fireworks : public Reactions, public ::testing::WithParamInterface<bool> {};

TEST_P(Fireworks, PlayWhereTheWinnerStandsOnAWinOnlyAndNeverIntoTheNextLevel) {
    const bool win = GetParam();
    PlayLevelThree();
    FireworksController* fireworks = FireworksController::Instance();
    ASSERT_NE(fireworks, nullptr);
    ASSERT_FALSE(fireworks->IsPlaying());
    if (win) {
        std::vector<engine::Ref<Killable>> lives;
        for (Enemy* e : Enemy::AllActive()) lives.emplace_back(e->killable.Get());
        for (const auto& life : lives) life->Kill();
        ASSERT_TRUE(RunUntil([] { return GameStates::WinState::Instance() != nullptr; }, 5));
    } else {
        Player::Instance()->GetComponent<Killable>()->Kill();
        ASSERT_TRUE(RunUntil([] { return GameStates::LoseState::Instance() != nullptr; }, 5));
    }
    Run(0.2f);
    EXPECT_EQ(fireworks->IsPlaying(), win);
    if (!win) return;
    const Vector3 at = fireworks->transform().position();
    const Vector3 winner = Player::Instance()->transform().position();
    EXPECT_NEAR(at.x, winner.x, 1e-3f);
    EXPECT_NEAR(at.z, winner.z, 1e-3f);
    // The show goes on while the win screen stays ...
    Run(4);
    EXPECT_TRUE(fireworks->IsPlaying());
    // ... and leaving the win stops it: the last sparks fade out.
    GameplayEvents::OnWinExit().Invoke();
    Run(2);
    EXPECT_FALSE(fireworks->IsPlaying());
    // A show still going when a level starts ends there and then.
    fireworks->Play();
    GameplayEvents::OnGameplayStart().Invoke();
    EXPECT_FALSE(fireworks->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(WinOrLoss, Fireworks, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Win" : "Loss";
                         });

}  // namespace
