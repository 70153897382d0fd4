// Shared set-up of the content tests: a running Engine whose content root and data folder are
// in a fresh temporary folder, the test-only component and asset types, and file helpers.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Asset.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBoot.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/TempFolder.h"

namespace content_test {

using ::TempFolder;

using testsupport::WriteFile;

// A file that can't be opened gives an empty string. Binary mode keeps the bytes as they are,
// which comparisons with the written text rely on.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The values leave a gap, so Angry is the second enumerator but has the value 2.
enum class Mood { Calm = 0, Angry = 2 };

// Declared early because Probe refers to Settings, while Settings in turn refers to Spinner, which
// is defined after Probe.
class Settings;

struct Tuning {
    float speed = 1;
    std::vector<int> steps;
    // Tuning has no base class; a Fields method of this form is what lets it be nested in a
    // component. Its field names are joined to the outer one, as in "tuning.speed" or
    // "phases[1].steps[0]".
    void Fields(engine::FieldVisitor& v) {
        v.Field("speed", speed);
        v.Field("steps", steps);
    }
};

// A component with a field of every kind the visitor knows.
class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    engine::Vector2 v2{0};
    engine::Vector3 v3{0};
    engine::Vector4 v4{0};
    engine::Vector2Int cell{0};
    engine::Color tint = engine::Color::White();
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> target;
    // Content gives an object path for a component reference too; the Probe on that object is what
    // the reference points at.
    engine::Ref<Probe> peer;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Settings> settings;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::GameObject>> group;
    Tuning tuning;
    std::vector<Tuning> phases;

    // These two members aren't listed in Fields, so content can't set them. They record only what
    // Awake did on this very object.
    int awakeCount = 0;
    bool peerSetAtAwake = false;

    // The strings are the names used in content files and error messages. A member without a line
    // here is rejected as an unknown field.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("label", label);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("v4", v4);
        v.Field("cell", cell);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("anchor", anchor);
        v.Field("settings", settings);
        v.Field("numbers", numbers);
        v.Field("group", group);
        v.Field("tuning", tuning);
        v.Field("phases", phases);
    }

protected:
    void Awake() override {
        ++awakeCount;
        // True if either reference is set, despite the name. It shows whether references were
        // already resolved when Awake ran.
        peerSetAtAwake = static_cast<bool>(peer) || static_cast<bool>(target);
    }
};

// A second component type, with one reference, for "has no such component" cases.
class Spinner : public engine::Component {
public:
    float speed = 0;
    engine::Ref<engine::GameObject> pivot;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("pivot", pivot);
    }
};

class Settings : public engine::Asset {
public:
    int level = 0;
    engine::Ref<Settings> next;
    std::vector<engine::Ref<engine::Asset>> elements;
    // An asset belongs to no scene, so its object references name a prefab template, optionally
    // with a path inside it.
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<Spinner> spinnerPrefab;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("next", next);
        v.Field("elements", elements);
        v.Field("prefab", prefab);
        v.Field("spinnerPrefab", spinnerPrefab);
    }
};

class OtherAsset : public engine::Asset {
public:
    std::string note;
    void Fields(engine::FieldVisitor& v) override { v.Field("note", note); }
};

// A running engine over a temporary content root ("content/") and data folder ("data/", not
// created). Files are written before Boot() so that the indexes see them.
class ContentTest : public ::testing::Test {
protected:
    // Member initializers run before this body, so the engine already exists when the types are
    // registered.
    ContentTest() { Register(); }

    static void Register() {
        engine::ComponentRegistry::Register<Probe>("Probe");
        engine::ComponentRegistry::Register<Spinner>("Spinner");
        engine::AssetTypes::Register<Settings>("Settings");
        engine::AssetTypes::Register<OtherAsset>("OtherAsset");
    }

    std::filesystem::path Content() const { return temp_.Path() / "content"; }
    std::filesystem::path Data() const { return temp_.Path() / "data"; }
    void Write(const std::string& relative, const std::string& text) const {
        WriteFile(Content() / relative, text);
    }
    void Boot() {
        engine::ContentBoot::Start(Content());
        engine::Engine::Current().config().dataFolder = Data();
    }
    // Tears the engine down and starts a fresh one over the same folders.
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        Register();
        Boot();
    }

    // Declared before engine_ and so destroyed after it: the folder still exists while the engine
    // shuts down.
    TempFolder temp_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

}  // namespace content_test
