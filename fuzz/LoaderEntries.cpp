/*
 * Hands one input to one engine loader per function and turns the outcome into a string through
 * Expect, which separates accepted errors from reported problems. Loaders that read from disk get
 * the bytes as files in the scratch folder; the sound bank, the font manifest and the single
 * localization table are parsed from memory. The preferences and content checks reset the engine's
 * statics before they create an Engine, so that state from an earlier input does not leak in. A
 * check reports a broken property by throwing std::logic_error inside the callable it gives to
 * Expect.
 */
#include "fuzz/LoaderEntries.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/AudioError.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/ContentBoot.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectDefinition.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Statics.h"
#include "engine/widgets/FontManifest.h"
#include "engine/widgets/LocalizationTables.h"
#include "engine/widgets/TextError.h"

namespace fuzzing {

namespace {

namespace fs = std::filesystem;

// One scratch folder per process, emptied before each input.
const fs::path& Scratch() {
    // The initializer runs once, on the first call, so later inputs reuse the same folder. mkdtemp
    // replaces the XXXXXX in the buffer itself, which is why the path is built from the string
    // only after the call.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "brisko-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return fs::path(pattern);
    }();
    return folder;
}

const fs::path& FreshScratch() {
    std::error_code ec;
    // Removes what is inside the folder but not the folder itself, so the path cached by Scratch
    // stays valid.
    for (const auto& entry : fs::directory_iterator(Scratch(), ec)) fs::remove_all(entry, ec);
    return Scratch();
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The explicit length keeps NUL bytes that occur inside the input.
std::string Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs `load`; its own error type `E` is an answer, anything else escaping is a fault.
template <class E, class F>
std::string Expect(const char* loader, F&& load) {
    // The handler for E stands first, since an E that derives from std::exception would otherwise
    // be reported as unexpected. A logic_error thrown by a check lands in the second handler: a
    // clip with no frames gives "wav: unexpected exception: a clip without frames loaded".
    try {
        load();
    } catch (const E& e) {
        if (std::string(e.what()).empty())
            return std::string(loader) + ": an error without a message";
    } catch (const std::exception& e) {
        return std::string(loader) + ": unexpected exception: " + e.what();
    }
    return {};
}

// A settings asset with one field of each kind the readers handle.
struct Tuning {
    float speed = 1;
    std::vector<int> steps;
    void Fields(engine::FieldVisitor& v) {
        v.Field("speed", speed);
        v.Field("steps", steps);
    }
};

class FuzzAsset : public engine::Asset {
public:
    bool flag = false;
    int count = 0;
    double precise = 0;
    std::string label;
    engine::Vector3 v3{};
    engine::Color tint{};
    std::vector<std::string> names;
    Tuning tuning;
    std::vector<Tuning> phases;
    engine::Ref<FuzzAsset> other;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("precise", precise);
        v.Field("label", label);
        v.Field("v3", v3);
        v.Field("tint", tint);
        v.Field("names", names);
        v.Field("tuning", tuning);
        v.Field("phases", phases);
        v.Field("other", other);
    }
};

}  // namespace

std::string CheckPreferencesInput(const uint8_t* data, size_t size) {
    const fs::path& folder = FreshScratch();
    Write(folder / "prefs.json", data, size);
    engine::StaticsRegistry::ResetAll();
    // The preferences live in the run's data folder.
    engine::Engine run;
    run.config().dataFolder = folder;
    // Loading never throws: a bad file is set aside and the store starts empty.
    return Expect<std::runtime_error>("preferences", [&] {
        // Expect accepts a std::runtime_error here, so one thrown by loading would pass as a valid
        // answer. Rethrowing whatever escapes as std::logic_error makes it a reported problem.
        try {
            (void)engine::PlayerPrefs::GetInt("CurrentLanguage");
            (void)engine::PlayerPrefs::GetFloat("Volume");
            (void)engine::PlayerPrefs::GetString("Name");
            engine::PlayerPrefs::SetInt("Written", 1);
            if (!engine::PlayerPrefs::Save()) throw std::logic_error("saving failed");
        } catch (const std::exception& e) {
            throw std::logic_error(std::string("loading threw: ") + e.what());
        }
        // Drops the values held in memory, so that the 1 checked next has to come from the saved
        // file.
        engine::StaticsRegistry::ResetAll();
        if (engine::PlayerPrefs::GetInt("Written") != 1)
            throw std::logic_error("a saved value did not read back");
    });
}

std::string CheckContentJsonInput(const uint8_t* data, size_t size) {
    const fs::path& root = FreshScratch();
    Write(root / "scenes/F.json", data, size);
    Write(root / "prefabs/F.json", data, size);
    Write(root / "assets/F.json", data, size);
    engine::StaticsRegistry::ResetAll();
    engine::AssetTypes::Register<FuzzAsset>("FuzzAsset");
    // The content root is the running engine's.
    std::string problem;
    {
        // The inner block destroys the engine before the final ResetAll runs.
        engine::Engine run;
        problem = Expect<engine::GameError>("content", [&] {
            engine::ContentBoot::Start(root);
            (void)engine::ParseSceneFile(root / "scenes/F.json");
        });
        // An accepted GameError leaves the problem empty, so the prefab and asset steps still run
        // after a scene that was rejected. The first real problem skips the rest and is the one
        // returned.
        if (problem.empty()) {
            problem = Expect<engine::GameError>(
                "prefab", [&] { (void)engine::ParsePrefabFile(root / "prefabs/F.json"); });
        }
        if (problem.empty()) {
            problem = Expect<engine::GameError>("asset", [&] {
                engine::AssetDatabase::Index();
                (void)engine::AssetDatabase::FindAsset("F");
            });
        }
    }
    engine::StaticsRegistry::ResetAll();
    return problem;
}

std::string CheckLocalizationInput(const uint8_t* data, size_t size) {
    std::string problem = Expect<engine::TextError>("localization table", [&] {
        engine::LocalizationTables tables;
        tables.AddLanguage({"es", "Español", "main"}, Text(data, size), "es.json");
    });
    if (!problem.empty()) return problem;
    const fs::path& folder = FreshScratch();
    // Only the list comes from the input. The table beside it is fixed and well formed, so a list
    // that refers to en.json has a file to find.
    Write(folder / "languages.json", data, size);
    const std::string en = R"({"play": "Play"})";
    Write(folder / "en.json", reinterpret_cast<const uint8_t*>(en.data()), en.size());
    return Expect<engine::TextError>("languages list",
                                     [&] { (void)engine::LocalizationTables::LoadFolder(folder); });
}

std::string CheckSoundBankInput(const uint8_t* data, size_t size) {
    return Expect<engine::AudioError>("sound bank", [&] {
        (void)engine::SoundBank::Parse(Text(data, size), "bank.json", "/base");
    });
}

std::string CheckWavInput(const uint8_t* data, size_t size) {
    const fs::path& folder = FreshScratch();
    Write(folder / "f.wav", data, size);
    return Expect<engine::AudioError>("wav", [&] {
        const engine::SoundClip clip = engine::SoundClip::Load(folder / "f.wav");
        // A loaded clip must hold at least one frame. Rendering is limited to clips below 100000
        // frames, so 99999 is rendered and 100000 is not, while the peak is computed for either.
        if (clip.Frames() == 0) throw std::logic_error("a clip without frames loaded");
        // Short clips only: rendering a long one at every input would slow the fuzzer down.
        if (clip.Frames() < 100000) (void)clip.Render(22050, 2, 1.5f);
        (void)clip.Peak();
    });
}

std::string CheckFontManifestInput(const uint8_t* data, size_t size) {
    return Expect<engine::TextError>("font manifest", [&] {
        (void)engine::FontManifest::Parse(Text(data, size), "fonts.json", "/content");
    });
}

}  // namespace fuzzing
