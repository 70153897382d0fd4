/*
 * Maps asset names to files and creates each asset on its first lookup. Index() fills the table
 * with names and paths only; FindAsset() goes through Get(), which indexes when needed, and hands
 * an entry without an asset to Create(), which parses the file, fills the fields and validates.
 * Reading fields can look up further assets, so loads nest. The shared State tracks that nesting,
 * and a failure in the outermost load empties every entry filled since it began.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/content/AssetTypes.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct Entry {
    std::filesystem::path file;
    bool resource = false;
    std::unique_ptr<Asset> asset;  // null until first lookup
};

struct State {
    bool indexed = false;
    // Loading fills entries but never inserts or erases them, so the Entry reference held by an
    // outer load stays valid through nested ones. The transparent comparator lets a string_view be
    // looked up without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    int loading = 0;                      // depth of nested loads
    std::vector<std::string> createdNow;  // created by the outermost load in progress
};

Static<std::shared_ptr<State>> g_state;

State& Get() {
    if (!*g_state) g_state = std::make_shared<State>();
    State& s = **g_state;
    // Index() assigns into the same State object, so s stays valid. If it throws, indexed stays
    // false and the next lookup scans again.
    if (!s.indexed) AssetDatabase::Index();
    return s;
}

std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting makes a duplicate-name error list the
    // same two files in the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}

void ReadFields(Asset& asset, const Json& fields, const ContentLocation& where) {
    // Called for reference values: asset slots are resolved from the value itself, while other
    // slots accept only an object describing a prefab target.
    JsonFieldReader reader(
        fields, where, [&](const Json& value, ReferenceSlot slot, const std::string& field) {
            if (slot.kind == ReferenceSlot::Kind::Asset) {
                ObjectTreeBuilder::AssignAsset(value, slot, where, field);
            } else if (value.is_object()) {
                ObjectTreeBuilder::Assign(
                    slot, ObjectTreeBuilder::PrefabTarget(value, where, field), where, field);
            } else {
                where.Fail(field,
                           "an asset can reference objects only in "
                           "prefabs: {\"prefab\": name[, \"path\": "
                           "inside]}");
            }
        });
    asset.Fields(reader);
    reader.Finish();
}

// Parses and checks the file before touching the entry, so an error up to the type lookup leaves
// nothing to undo. Later errors leave a partly read asset in the entry, which FindAsset() removes.
Asset& Create(const std::string& name, Entry& entry) {
    const std::string display = ContentPaths::DisplayPath(entry.file);
    const Json j = ReadContentJson(entry.file);
    if (!j.is_object())
        throw GameError(display + ": expected an object with \"type\" and \"fields\"");
    for (const auto& [key, value] : j.items()) {
        if (key != "type" && key != "fields") {
            throw GameError(display + ": unknown member \"" + key + "\" (expected type, fields)");
        }
    }
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        throw GameError(display + ": \"type\" must name an asset type");
    }
    auto asset = AssetTypes::Create(type->get<std::string>());
    if (!asset) {
        throw GameError(display + ": unknown asset type \"" + type->get<std::string>() + "\"");
    }
    asset->SetName(name);
    Asset& ref = *asset;
    entry.asset = std::move(asset);  // listed before its fields are read, for cycles
    State& s = **g_state;
    // Recorded before the fields are read, so the rollback also covers an asset whose own fields
    // fail.
    s.createdNow.push_back(name);
    // "fields" may be left out; the asset then keeps its defaults but is still validated.
    if (auto fields = j.find("fields"); fields != j.end()) {
        ReadFields(ref, *fields, {display, {}, {}});
    }
    ref.Validate({display, {}, {}});
    return ref;
}

}  // namespace

void AssetDatabase::Index() {
    if (!*g_state) g_state = std::make_shared<State>();
    // Built aside and moved in only when complete, so a duplicate name leaves the previous index
    // untouched. A successful repeat replaces the entries and destroys the assets they owned.
    State fresh;
    const std::filesystem::path root = ContentPaths::ContentRoot();
    for (const bool resource : {false, true}) {
        for (const auto& file : JsonFilesUnder(root / (resource ? "resources" : "assets"))) {
            const std::string name = file.stem().string();
            // The key is the stem alone, so assets/Coin.json and resources/ui/Coin.json collide.
            // On a collision try_emplace keeps the first entry, which supplies the first path in
            // the error.
            auto [it, added] = fresh.entries.try_emplace(name, Entry{file, resource, nullptr});
            if (!added) {
                throw GameError("Two assets are named \"" + name +
                                "\": " + ContentPaths::DisplayPath(it->second.file) + " and " +
                                ContentPaths::DisplayPath(file));
            }
        }
    }
    fresh.indexed = true;
    **g_state = std::move(fresh);
}

Asset* AssetDatabase::FindAsset(std::string_view name) {
    State& s = Get();
    auto it = s.entries.find(name);
    if (it == s.entries.end()) return nullptr;
    // Also returns an asset whose fields are still being read, which is what ends a reference
    // cycle.
    if (it->second.asset) return it->second.asset.get();
    // The outermost load undoes every asset it created when it fails, so that a later lookup
    // reports the same error instead of handing out a half-read asset.
    ++s.loading;
    try {
        Asset& asset = Create(it->first, it->second);
        if (--s.loading == 0) s.createdNow.clear();
        return &asset;
    } catch (...) {
        // If loading A looks up B, the depth goes 1, 2. A failure in B only lowers it to 1 and
        // rethrows; A then reaches 0 and resets both. A B that loaded well is reset too if A fails
        // later, since it may point to A.
        if (--s.loading == 0) {
            for (const std::string& created : s.createdNow) {
                if (auto e = s.entries.find(created); e != s.entries.end()) e->second.asset.reset();
            }
            s.createdNow.clear();
        }
        throw;
    }
}

Asset& AssetDatabase::LoadAsset(std::string_view name) {
    if (Asset* asset = FindAsset(name)) return *asset;
    throw GameError("No asset named \"" + std::string(name) +
                    "\" in content/assets or content/resources");
}

bool AssetDatabase::Contains(std::string_view name) {
    return Get().entries.contains(name);
}

bool AssetDatabase::IsResource(std::string_view name) {
    State& s = Get();
    auto it = s.entries.find(name);
    return it != s.entries.end() && it->second.resource;
}

std::vector<std::string> AssetDatabase::Names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : Get().entries) out.push_back(name);
    return out;
}

std::vector<std::string> AssetDatabase::ResourceNames(std::string_view folder) {
    std::vector<std::string> out;
    const std::filesystem::path base =
        (ContentPaths::ContentRoot() / "resources" / folder).lexically_normal();
    for (const auto& [name, entry] : Get().entries) {
        if (!entry.resource) continue;
        // Compares whole path components: for folder "ui", resources/ui/icons/a.json becomes
        // icons/a.json and is kept, while resources/ui2/b.json becomes ../ui2/b.json and is
        // dropped.
        const auto relative = entry.file.lexically_normal().lexically_relative(base);
        if (!relative.empty() && *relative.begin() != "..") out.push_back(name);
    }
    return out;
}

std::filesystem::path AssetDatabase::FileOf(std::string_view name) {
    State& s = Get();
    auto it = s.entries.find(name);
    return it == s.entries.end() ? std::filesystem::path() : it->second.file;
}

std::string AssetDatabase::WrongType(const Asset& asset, const std::type_info& wanted) {
    return ContentPaths::DisplayPath(FileOf(asset.GetName())) + ": asset \"" + asset.GetName() +
           "\" is a " + AssetTypes::NameOf(asset) + ", not a " + AssetTypes::NameOf(wanted);
}

}  // namespace engine
