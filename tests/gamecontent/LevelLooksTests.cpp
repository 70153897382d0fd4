// How the levels look: the characters wear the character rig (and the user's character and the
// enemies are wired to it), and every animator's clips name objects that exist below it, so no
// part of a level stands still because a child was renamed or lost. The scenes are built
// without activating them, so no gameplay runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/content/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "game/characters/CharacterInvisibility.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/gameplay/appearance/CharacterSkinController.h"
#include "tests/support/BuiltLevels.h"
#include "tests/support/LevelScenes.h"

namespace {

using engine::GameObject;

// The paths of every clip of the animator's controller that name no object below it.
std::vector<std::string> MissingClipTargets(engine::Animator& animator) {
    std::vector<std::string> missing;
    engine::AnimatorController* controller = animator.controller.Get();
    if (!controller) return {animator.gameObject().GetPath() + ": no controller"};
    controller->Prepare();
    std::vector<engine::AnimationClip*> clips;
    for (const engine::AnimatorStateDef& s : controller->states) {
        clips.push_back(s.clip.Get());
        for (const engine::MotionDef& m : s.motions) clips.push_back(m.clip.Get());
    }
    for (engine::AnimationClip* clip : clips) {
        if (!clip) continue;
        clip->Prepare();
        for (const engine::TransformTrack& t : clip->tracks) {
            if (!t.path.empty() && !animator.transform().Find(t.path)) {
                missing.push_back(animator.gameObject().GetPath() + ": clip " + clip->GetName() +
                                  " names \"" + t.path + "\"");
            }
        }
    }
    return missing;
}

void ExpectClipTargetsExist(GameObject& root) {
    for (engine::Animator* a : root.GetComponentsInChildren<engine::Animator>(true)) {
        for (const std::string& m : MissingClipTargets(*a)) ADD_FAILURE() << m;
    }
}

// The character's look is the rig below it, not a renderer of its own.
void ExpectWearsTheRig(GameObject& character) {
    SCOPED_TRACE(character.GetPath());
    EXPECT_EQ(character.GetComponent<engine::MeshRenderer>(), nullptr);
    engine::Transform* rig = character.transform().Find("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->gameObject().GetComponent<CharacterSkinController>(), nullptr);
    EXPECT_NE(rig->gameObject().GetComponent<CharacterAnimatorController>(), nullptr);
    EXPECT_NE(rig->Find("Body"), nullptr);
}

class LevelLooks : public ::testing::Test {
protected:
    LevelLooks() { app::SetUpGame(engine_, BRISKO_CONTENT_DIR, std::nullopt); }
    engine::Engine engine_;
};

TEST_F(LevelLooks, CharactersWearTheRigAndAnimatorsFindWhatTheirClipsMove) {
    int played = 0;
    test_support::ForEachBuiltLevel([&played](GameObject& root) {
        ExpectClipTargetsExist(root);
        if (engine::Transform* t = root.transform().Find("Characters/Player");
            t && t->gameObject().GetComponent<Player>()) {
            ++played;
            ExpectWearsTheRig(t->gameObject());
            const Player& player = *t->gameObject().GetComponent<Player>();
            EXPECT_TRUE(player.characterSkinController);
            EXPECT_TRUE(player.animatorController);
            const auto* invisibility = t->gameObject().GetComponent<CharacterInvisibility>();
            ASSERT_NE(invisibility, nullptr);
            EXPECT_TRUE(invisibility->renderersIndex);
            // The monster's bodies and the house animate; the portal's visual waits.
            for (const char* animated :
                 {"Monster/Normal", "Monster/Boss", "DogHouse", "MonsterPortal/Visual"}) {
                engine::Transform* a = root.transform().Find(animated);
                ASSERT_NE(a, nullptr) << animated;
                EXPECT_NE(a->gameObject().GetComponent<engine::Animator>(), nullptr) << animated;
            }
            EXPECT_FALSE(root.transform().Find("MonsterPortal/Visual")->gameObject().activeSelf());
        }
    });
    EXPECT_EQ(played, static_cast<int>(LevelScenes::Shipped().All().size()));
}

TEST_F(LevelLooks, TheEnemyPrefabWearsTheRig) {
    GameObject& enemy = engine::Prefabs::Template("Enemy");
    ExpectWearsTheRig(enemy);
    const Enemy* e = enemy.GetComponent<Enemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->characterSkinController);
    EXPECT_TRUE(e->animatorController);
    ExpectClipTargetsExist(enemy);
}

}  // namespace
