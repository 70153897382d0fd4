// Scenes from JSON: objects, transforms, fields of every kind, references by path and to assets,
// survival across scene loads, and loading over frames.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectDump.h"
#include "engine/core/SceneManager.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ErrorCapture.h"

using namespace engine;
using namespace content_test;

namespace {

// Scene JSON is written into a temporary content tree, loaded through SceneManager, and the
// resulting objects are compared with the text. This larger scene is shared by the field-by-field
// test and the dump round trip, so a change to it affects both. It refers to an asset called
// "Main", which each of those tests has to write before Boot(). The other tests use small scenes
// of their own to follow loading over frames, survival of roots, and which paths are accepted.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "World", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "Probe", "fields": {
            "flag": true, "count": -7, "ratio": 0.25, "precise": 1e-9, "label": "hello",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "cell": [4, -5],
            "tint": "#FF000080", "mood": 2,
            "target": "World/Canvas/Play",
            "peer": "Other",
            "anchor": "World/Canvas",
            "settings": "Main",
            "numbers": [3, 1, 2],
            "group": ["Other", null, "World/Canvas"],
            "tuning": { "speed": 4, "steps": [9] },
            "phases": [ { "speed": 5 }, { "steps": [1, 2] } ] } }
      ],
      "children": [
        { "name": "Canvas", "active": false, "children": [
            { "name": "Play", "components": [ { "type": "Spinner", "enabled": false } ] } ] }
      ] },
    { "name": "Other", "components": [ { "type": "Probe", "fields": { "tint": [0, 0.5, 1] } } ] }
  ]
})";

class SceneLoad : public ContentTest {};

TEST_F(SceneLoad, BuildsObjectsFieldsAndReferences) {
    Write("scenes/First.json", kScene);
    Write("assets/Main.json", R"({ "type": "Settings", "fields": { "level": 3 } })");
    Boot();
    Scene& scene = SceneManager::LoadScene("scenes/First");

    ASSERT_EQ(scene.rootCount(), 2);
    GameObject& world = *scene.Find("World");
    EXPECT_EQ(world.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(world.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(world.transform().forward().x, 1.0f, 1e-5f);  // turned 90 degrees about Y
    GameObject& canvas = *scene.Find("World/Canvas");
    GameObject& play = *scene.Find("World/Canvas/Play");
    EXPECT_FALSE(canvas.activeSelf());
    // Play is inactive only because its parent Canvas is; its own flag, checked next, stays true.
    EXPECT_FALSE(play.activeInHierarchy());
    EXPECT_TRUE(play.activeSelf());
    ASSERT_NE(play.GetComponent<Spinner>(), nullptr);
    EXPECT_FALSE(play.GetComponent<Spinner>()->enabled());

    const Probe& p = *world.GetComponent<Probe>();
    const Probe& other = *scene.Find("Other")->GetComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_FLOAT_EQ(p.ratio, 0.25f);
    EXPECT_DOUBLE_EQ(p.precise, 1e-9);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.v2, Vector2(1, 2));
    EXPECT_EQ(p.v3, Vector3(1, 2, 3));
    EXPECT_EQ(p.v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(p.cell, Vector2Int(4, -5));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6f);
    // Enum fields are written as numbers, and 2 is the value of Angry, not its position in the
    // list.
    EXPECT_EQ(p.mood, Mood::Angry);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(other.tint, (Color{0, 0.5f, 1, 1}));
    // A reference may name an object defined later in the file.
    EXPECT_EQ(p.target.Get(), &play);
    // The file names the object "Other" in both kinds of reference, and the field's type decides
    // what is stored: the Probe on it here, the GameObject itself in group. In the same way anchor
    // receives the Transform of Canvas.
    EXPECT_EQ(p.peer.Get(), &other);
    EXPECT_EQ(p.anchor.Get(), &canvas.transform());
    EXPECT_EQ(p.settings.Get(), &AssetDatabase::Load<Settings>("Main"));
    EXPECT_EQ(p.settings->level, 3);
    EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p.group.size(), 3u);
    EXPECT_EQ(p.group[0].Get(), scene.Find("Other"));
    // A null entry keeps its slot as an empty reference, so later elements don't shift.
    EXPECT_EQ(p.group[1].Get(), nullptr);
    EXPECT_EQ(p.group[2].Get(), &canvas);
    EXPECT_FLOAT_EQ(p.tuning.speed, 4);
    EXPECT_EQ(p.tuning.steps, std::vector<int>{9});
    ASSERT_EQ(p.phases.size(), 2u);
    EXPECT_FLOAT_EQ(p.phases[0].speed, 5);
    EXPECT_FLOAT_EQ(p.phases[1].speed, 1);  // absent fields keep their defaults
    EXPECT_EQ(p.phases[1].steps, (std::vector<int>{1, 2}));
    // Fields and references are in place before the creation hook runs.
    EXPECT_EQ(p.awakeCount, 1);
    EXPECT_TRUE(p.peerSetAtAwake);
}

TEST_F(SceneLoad, LoadsOverFramesAndAwakesAtActivation) {
    Write("scenes/Level.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Probe", "fields": { "peer": "B" } } ] },
        { "name": "B", "components": [ { "type": "Probe" } ] } ] })");
    Boot();
    auto op = SceneManager::LoadSceneAsync("scenes/Level");
    // This is set before the first Step, so no frame can activate the scene early.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        engine_->Step(1 / 60.0f);
        progress.push_back(op->progress());
    }
    // The first frame brings progress to half of 0.9 and the second to all of it. It then stays at
    // 0.9 for as long as activation is withheld.
    EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f}));
    Scene* scene = SceneManager::GetSceneByName("Level");
    ASSERT_NE(scene, nullptr);
    Probe& a = *scene->Find("A")->GetComponent<Probe>();
    // The objects already exist and their references are resolved, but Awake has not run. It must
    // wait for activation.
    EXPECT_EQ(a.awakeCount, 0);
    EXPECT_FALSE(scene->isLoaded());
    EXPECT_EQ(a.peer.Get(), scene->Find("B")->GetComponent<Probe>());

    // One more frame is enough to finish. The reference a is still used afterwards, so activation
    // has to keep the same objects and not rebuild them.
    op->allowSceneActivation = true;
    engine_->Step(1 / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(a.awakeCount, 1);
    EXPECT_TRUE(a.peerSetAtAwake);
}

TEST_F(SceneLoad, SurvivingRootsMoveAtActivation) {
    Write("scenes/Boot.json", R"({ "objects": [
        { "name": "Keep", "dontDestroyOnLoad": true, "components": [ { "type": "Probe" } ] },
        { "name": "Drop" } ] })");
    Write("scenes/Next.json", R"({ "objects": [] })");
    Boot();
    SceneManager::LoadScene("scenes/Boot", LoadSceneMode::Single);
    // The root is looked up in the separate scene for survivors, where it must be as soon as the
    // load returns, already active and awake.
    GameObject* keep = SceneManager::DontDestroyOnLoadScene().Find("Keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->activeInHierarchy());
    EXPECT_EQ(keep->GetComponent<Probe>()->awakeCount, 1);
    // The next load could destroy the object, and a Ref can be tested afterwards where a raw
    // pointer could not.
    Ref<GameObject> kept = keep;

    SceneManager::LoadScene("scenes/Next", LoadSceneMode::Single);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::GetSceneByName("Boot"), nullptr);
}

TEST_F(SceneLoad, ADumpedSceneLoadsBackTheSame) {
    Write("scenes/First.json", kScene);
    // The asset only has to exist here so that the scene's "settings" reference resolves; without
    // it the load would fail.
    Write("assets/Main.json", R"({ "type": "Settings" })");
    Boot();
    const Json dump = ObjectDump::Scene(SceneManager::LoadScene("scenes/First"));
    EXPECT_EQ(dump["objects"][0]["rotation"], Json::array({0, 90, 0}));
    Write("scenes/Copy.json", dump.dump(2));
    // The dump is loaded as a scene and dumped again. Comparing the two dumps covers whatever the
    // dump contains without listing the fields here.
    EXPECT_EQ(ObjectDump::Scene(SceneManager::LoadScene("scenes/Copy")), dump);
}

TEST(ObjectDump, EulerAnglesRebuildTheRotation) {
    const std::vector<Vector3> angles = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},  {0, 0, -60},
                                         {10, 20, 30}, {-80, 170, 5}, {90, 30, 0}, {-90, 0, 40}};
    for (const Vector3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        const Quaternion q = EulerDegrees(a);
        // Different angle triples can describe one rotation, so the angles are turned back into a
        // quaternion and the rotations are compared, not the numbers.
        const Quaternion back = EulerDegrees(ObjectDump::EulerAngles(q));
        // For unit quaternions the dot product is 1 or -1 when the rotation is the same, since q
        // and -q turn alike; abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

TEST_F(SceneLoad, AcceptsContentRelativeFilePaths) {
    Write("scenes/sub/Deep.json", R"({ "objects": [ { "name": "X" } ] })");
    Boot();
    // Other tests write the short form "scenes/First"; here the leading "content/" and the
    // extension are given and must lead to the same kind of file.
    EXPECT_NE(SceneManager::LoadScene("content/scenes/sub/Deep.json").Find("X"), nullptr);
}

}  // namespace

TEST_F(SceneLoad, ScenePathsStayInsideTheContentFolder) {
    // A scene outside the content folder, reachable by "..", an absolute path or a symbolic link.
    const std::filesystem::path outside = Content().parent_path() / "Outside.json";
    // The file really exists and is a valid scene, so a refusal must come from the path and not
    // from a missing or broken file.
    WriteFile(outside, R"({ "objects": [ { "name": "Stranger" } ] })");
    // A link can't be created in a folder that doesn't exist, and the first Write into scenes
    // comes only after the links.
    std::filesystem::create_directories(Content() / "scenes");
    std::filesystem::create_symlink(outside, Content() / "scenes/Linked.json");
    // This link leads to the folder above content, so "scenes/up/Outside" reaches the outside file
    // with no ".." in its text. Only resolving the links reveals it.
    std::filesystem::create_directory_symlink(Content().parent_path(), Content() / "scenes/up");
    Write("scenes/Real.json", R"({ "objects": [ { "name": "Here" } ] })");
    std::filesystem::create_symlink(Content() / "scenes/Real.json",
                                    Content() / "scenes/Alias.json");
    Boot();

    const struct {
        std::string path, error;
    } cases[] = {
        {"../Outside", "must not leave the content folder"},
        {"scenes/../../Outside", "must not leave the content folder"},
        {outside.string(), "must be relative to the content folder"},
        {"scenes/Linked", "leads out of the content folder through a symbolic link"},
        {"scenes/up/Outside", "leads out of the content folder through a symbolic link"},
    };
    // In "scenes/../../Outside" the first ".." cancels "scenes" and the second leaves the content
    // folder, so a path must be judged after such steps are worked out, not by how it begins.
    for (const auto& c : cases) {
        const std::string error = testsupport::ErrorOf([&] { SceneManager::LoadScene(c.path); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The message must also repeat the path as the caller wrote it, not only its resolved
        // form.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // A link that stays inside the folder is still fine.
    EXPECT_NE(SceneManager::LoadScene("scenes/Alias").Find("Here"), nullptr);
}
