/*
 * Checks all the content in one pass and gathers what is wrong as lines of text. AuditContent
 * works in stages that append to one list: the general content check, the behaviour trees, the
 * localization tables, the sound bank, and last the names that content uses. For that last stage
 * Uses walks the raw JSON of the content files and notes each localized key and sound event with
 * the Place it was found at. These are then looked up in the tables and the bank, which must
 * therefore be loaded before. Load errors caught along the way become lines in the list, so the
 * later stages still run.
 */
#include "app/ContentAudit.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameError.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/TreeLint.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Where a value sits: the file, the object's path, the component and the field.
struct Place {
    // Places are built from brace lists in this order: file, object, component, field. All four
    // are strings, so swapping members would still compile and put names under the wrong label.
    std::string file;
    std::string object;
    std::string component;
    std::string field;

    // Leaves out the parts that are empty. A full place reads: f.json: object "A/B": component
    // "T": field "k"; an asset without a type has no component part.
    [[nodiscard]] std::string Text() const {
        std::string text = file;
        if (!object.empty()) text += ": object \"" + object + "\"";
        if (!component.empty()) text += ": component \"" + component + "\"";
        if (!field.empty()) text += ": field \"" + field + "\"";
        return text;
    }
};

// One entry per occurrence, not per distinct value, so that each place that names a missing key or
// event gets its own line.
struct Use {
    std::string value;
    Place place;
};

// Every localized text's key and every sound event path in one content file.
class Uses {
public:
    std::vector<Use> keys;
    std::vector<Use> events;

    // `kind` is the content folder the file came from and decides the layout expected: a scene
    // holds an "objects" array, a prefab is itself one object entry, and other files are searched
    // through their "fields". A file without the expected part adds nothing. Localized keys come
    // only from components, so the last branch can find sound events but no keys.
    void File(const fs::path& file, const Json& document, const std::string& kind) {
        const std::string name = engine::ContentPaths::DisplayPath(file);
        if (kind == "scenes") {
            if (const auto objects = document.find("objects");
                objects != document.end() && objects->is_array()) {
                for (const Json& entry : *objects) Entry(name, entry, "");
            }
        } else if (kind == "prefabs") {
            Entry(name, document, "");
        } else if (const auto fields = document.find("fields");
                   fields != document.end() && fields->is_object()) {
            const std::string type = document.value("type", std::string());
            for (const auto& [field, value] : fields->items()) {
                // An asset has no object path, so the file's name without its extension stands in
                // for it.
                Value(value, {name, file.stem().string(), type, field});
            }
        }
    }

private:
    // Walks an object and its descendants depth first, passing the path down: a child "B" of "A"
    // is reported as "A/B". The empty parent marks a top-level object and avoids a leading slash.
    void Entry(const std::string& file, const Json& entry, const std::string& parent) {
        if (!entry.is_object()) return;
        std::string own = entry.value("name", std::string());
        // An entry without a name of its own is shown under the prefab it refers to.
        if (own.empty()) own = entry.value("prefab", std::string());
        const std::string path = parent.empty() ? own : parent + "/" + own;
        if (const auto components = entry.find("components");
            components != entry.end() && components->is_array()) {
            for (const Json& component : *components) {
                if (component.is_object()) Component(file, path, component);
            }
        }
        if (const auto overrides = entry.find("overrides");
            overrides != entry.end() && overrides->is_array()) {
            for (const Json& o : *overrides) {
                if (!o.is_object()) continue;
                const std::string inner = o.value("object", std::string());
                // An override names an object relative to this entry, so its path is appended;
                // with no object named, the override belongs to the entry itself.
                Component(file, inner.empty() ? path : path + "/" + inner, o);
            }
        }
        if (const auto children = entry.find("children");
            children != entry.end() && children->is_array()) {
            for (const Json& child : *children) Entry(file, child, path);
        }
    }

    // A component entry ({"type", "fields"}) or an override ({"component", "fields"}).
    void Component(const std::string& file, const std::string& object, const Json& component) {
        const std::string type = component.contains("type")
                                     ? component.value("type", std::string())
                                     : component.value("component", std::string());
        const auto fields = component.find("fields");
        if (fields == component.end() || !fields->is_object()) return;
        // A missing "changeText" counts as true, so the key is left out only when the field is
        // explicitly false.
        const bool showsKey =
            type == "LocalizedText" && fields->value("changeText", true) && fields->contains("key");
        // showsKey must be tested first: it guarantees that "key" exists, which the lookup by []
        // on constant JSON relies on.
        if (showsKey && (*fields)["key"].is_string()) {
            keys.push_back({(*fields)["key"].get<std::string>(), {file, object, type, "key"}});
        }
        for (const auto& [field, value] : fields->items())
            Value(value, {file, object, type, field});
    }

    // Descends into nested values and extends the field name on the way: for field "a" holding
    // [{"b": "event:/x"}], the array step gives "a[0]" and the object step "a[0].b". Each member
    // gets its own copy of the place, so one sibling's suffix does not leak into the next.
    // Numbers, booleans and nulls are ignored.
    void Value(const Json& value, const Place& place) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // rfind with position 0 matches only at the start of the text, so a string that
            // mentions an event further in is not taken for one.
            if (text.rfind("event:/", 0) == 0) events.push_back({text, place});
        } else if (value.is_object()) {
            for (const auto& [member, inner] : value.items()) {
                Place deeper = place;
                deeper.field += "." + member;
                Value(inner, deeper);
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                Place deeper = place;
                deeper.field += '[';
                deeper.field += std::to_string(i);
                deeper.field += ']';
                Value(value[i], deeper);
            }
        }
    }
};

// The JSON files under `folder`, sorted.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list instead of an exception; the error code overload keeps
    // this test from throwing.
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting keeps the report's lines in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

ContentAudit AuditContent() {
    ContentAudit audit;
    auto& problems = audit.problems;
    const fs::path root = engine::ContentPaths::ContentRoot();
    const auto display = [](const fs::path& file) {
        return engine::ContentPaths::DisplayPath(file);
    };

    // Every scene, prefab and asset, with its references.
    for (const std::string& error : engine::ContentCheck::CheckAll()) problems.push_back(error);

    // The behaviour trees load and are what the tree editor would leave them.
    const std::vector<fs::path> trees = JsonFiles(root / "assets" / "ai" / "trees");
    for (const fs::path& file : trees) {
        // The try is inside the loop, so a tree that fails to load costs one line and the trees
        // after it are still checked.
        try {
            const auto& tree =
                engine::AssetDatabase::Load<BehaviourTreeSystem::Runtime::Core::BehaviourTree>(
                    file.stem().string());
            for (const std::string& issue : BehaviourTreeSystem::Runtime::Core::LintTree(tree)) {
                problems.push_back(display(file) + ": " + issue);
            }
        } catch (const std::exception& e) {
            problems.push_back(display(file) + ": " + e.what());
        }
    }

    // The localization tables: one per language of the list.
    std::map<std::string, std::set<std::string>> tables;
    const fs::path localization = root / "localization";
    try {
        const Json list = engine::ReadContentJson(localization / "languages.json");
        for (const Json& language : list.at("languages")) {
            const std::string code = language.at("code").get<std::string>();
            const fs::path file = localization / (code + ".json");
            // Creates the language's entry before its file is read. If the file then fails to
            // load, the set stays empty and each localized text is also listed below as missing
            // from that language.
            auto& keys = tables[code];
            try {
                const Json table = engine::ReadContentJson(file);
                if (!table.is_object()) {
                    problems.push_back(display(file) + ": not a JSON object of keys and texts");
                    continue;
                }
                for (const auto& [key, text] : table.items()) keys.insert(key);
            } catch (const engine::GameError& e) {
                problems.push_back(e.what());  // names the file
            }
        }
    } catch (const engine::GameError& e) {
        problems.push_back(e.what());
    } catch (const std::exception& e) {
        // Reached for errors other than GameError, such as a list without "languages" or an entry
        // without "code". Their text does not name the file, so it is put in front here.
        problems.push_back(display(localization / "languages.json") + ": " + e.what());
    }

    // The sound bank, every sound decoded.
    const fs::path bankFile = root / "audio" / "soundbank.json";
    // Stays empty when the bank does not load, which the event check below tests for.
    std::optional<engine::SoundBank> bank;
    try {
        bank = engine::SoundBank::Load(bankFile);
        // Constructed only for the work its constructor does, and destroyed at once. `bank` is
        // already set by then, so a failure here still leaves the event names to be checked.
        engine::AudioSystem decoded(*bank);
    } catch (const std::exception& e) {
        problems.push_back(display(bankFile) + ": " + e.what());
    }

    // What content names: keys of localized texts and sound events.
    Uses uses;
    std::size_t scenes = 0, prefabs = 0, assets = 0;
    for (const char* kind : {"scenes", "prefabs", "assets", "resources"}) {
        for (const fs::path& file : JsonFiles(root / kind)) {
            Json document;
            try {
                document = engine::ReadContentJson(file);
            } catch (const std::exception&) {
                continue;  // the content check above already names it
            }
            // Counted after the read, so only readable files count. The conditional yields the
            // counter itself, not a copy, and files under "resources" are counted as assets.
            const std::string k = kind;
            (k == "scenes" ? scenes : k == "prefabs" ? prefabs : assets) += 1;
            uses.File(file, document, k);
        }
    }
    // One line for each pair of use and language: a key shown in two places and absent from three
    // tables gives six lines.
    for (const Use& key : uses.keys) {
        for (const auto& [code, keys] : tables) {
            if (!keys.contains(key.value)) {
                problems.push_back(key.place.Text() + ": \"" + key.value +
                                   "\" is missing from the " + code + " localization table");
            }
        }
    }
    // Serves the summary only: an event named in five fields counts as five uses of one sound
    // event.
    std::set<std::string> distinctEvents;
    for (const Use& event : uses.events) {
        distinctEvents.insert(event.value);
        // Without a bank every event would look unknown, so the lookup is skipped and the bank's
        // own error line stands alone.
        if (bank && !bank->FindEvent(event.value)) {
            problems.push_back(event.place.Text() + ": \"" + event.value +
                               "\" is not in the sound bank");
        }
    }

    // The summary stays empty as soon as there is one problem, so its counts are only given for
    // content that passed every stage.
    if (problems.empty()) {
        audit.summary =
            "content ok: " + std::to_string(scenes) + " scenes, " + std::to_string(prefabs) +
            " prefabs, " + std::to_string(assets) + " assets, " + std::to_string(trees.size()) +
            " behaviour trees, " + std::to_string(uses.keys.size()) + " localized texts in " +
            std::to_string(tables.size()) + " languages, " + std::to_string(uses.events.size()) +
            " uses of " + std::to_string(distinctEvents.size()) + " sound events";
    }
    return audit;
}

}  // namespace app
