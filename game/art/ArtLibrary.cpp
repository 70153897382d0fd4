// Name table and lazy cache of the procedural meshes.
#include "game/art/ArtLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "game/art/ArtBuilders.h"

namespace Art {

namespace {

using Builder = std::function<void(engine::MeshData&)>;

// Built once, on the first call. The order is the fixed meshes followed by the extras, and Names()
// repeats it.
const std::vector<std::pair<std::string, Builder>>& Builders() {
    static const std::vector<std::pair<std::string, Builder>> table = [] {
        std::vector<std::pair<std::string, Builder>> t = {
            {"character_body", Build::CharacterBody},
            {"ball", Build::Ball},
            {"monster", [](engine::MeshData& m) { Build::Monster(m, false); }},
            {"monster_boss", [](engine::MeshData& m) { Build::Monster(m, true); }},
            {"dog_house", Build::DogHouse},
            {"portal", Build::Portal},
            {"portal_swirl", Build::PortalSwirl},
            {"tomb", Build::Tomb},
            {"coin", Build::Coin},
            {"key", Build::Key},
            {"chest", Build::Chest},
            {"powerup_speed", Build::PowerUpSpeed},
            {"powerup_invisible", Build::PowerUpInvisible},
            {"arrow", Build::Arrow},
            {"floor", Build::Floor},
            {"wall", Build::Wall},
            {"obstacle_box", Build::ObstacleBox},
            {"obstacle_pillar", Build::ObstaclePillar},
            {"obstacle_rock", Build::ObstacleRock},
            {"obstacle_bush", Build::ObstacleBush},
            {"obstacle_cone", Build::ObstacleCone},
            {"shadow_blob", Build::ShadowBlob},
            {"background_gradient", Build::BackgroundGradient},
        };
        for (const char* extra : Build::ExtraNames()) {
            // The lambda keeps the name's pointer, not a copy, so the strings from ExtraNames()
            // must outlive the table.
            t.emplace_back(extra, [extra](engine::MeshData& m) {
                Build::Extra(m, extra, Build::kExtraDetail);
            });
        }
        return t;
    }();
    return table;
}

// The transparent comparison lets find() take a string_view without building a string. Each mesh
// has its own allocation, so its address stays the same as the map grows.
std::map<std::string, std::unique_ptr<engine::MeshData>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<engine::MeshData>, std::less<>> cache;
    return cache;
}

}  // namespace

// A mesh that was built before is returned from the cache; otherwise the table is searched in
// order and the mesh is built. Nothing here removes cache entries, so callers may keep the
// reference.
const engine::MeshData& ArtLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    for (const auto& [n, build] : Builders()) {
        if (n != name) continue;
        auto mesh = std::make_unique<engine::MeshData>();
        mesh->name = n;
        build(*mesh);
        // Set again after the build, so the mesh carries its table name whatever the builder left
        // there.
        mesh->name = n;
        // The hull is attached only when OutlineHull returns true; otherwise it is dropped with
        // the end of this statement.
        if (auto hull = std::make_shared<engine::MeshData>(); Build::OutlineHull(n, *mesh, *hull))
            mesh->outlineHull = std::move(hull);
        // Stored only once complete, so a builder that throws leaves no half-made mesh behind and
        // the next request tries again.
        return *cache.emplace(n, std::move(mesh)).first->second;
    }
    throw std::invalid_argument("unknown art mesh '" + std::string(name) + "'");
}

// Looks only at the table, so it is true for a mesh not built yet and never causes a build.
bool ArtLibrary::Has(std::string_view name) {
    for (const auto& entry : Builders()) {
        if (entry.first == name) return true;
    }
    return false;
}

const std::vector<std::string>& ArtLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& entry : Builders()) n.push_back(entry.first);
        return n;
    }();
    return names;
}

std::vector<std::string> ArtLibrary::ExtraNames() {
    std::vector<std::string> out;
    for (const char* n : Build::ExtraNames()) out.emplace_back(n);
    return out;
}

const std::vector<BoneSlot>& ArtLibrary::CharacterSlots() {
    // Points on the surface of the body built by CharacterBody().
    static const std::vector<BoneSlot> slots = {
        {"head", {0.0f, 1.0f, 0.0f}},      {"face", {0.0f, 0.70f, 0.33f}},
        {"back", {0.0f, 0.55f, -0.33f}},   {"tail", {0.0f, 0.2f, -0.30f}},
        {"neck", {0.0f, 0.36f, 0.0f}},     {"hand_l", {-0.42f, 0.36f, 0.02f}},
        {"hand_r", {0.42f, 0.36f, 0.02f}},
    };
    return slots;
}

// The pointer leads into the static slot list, so it stays valid for the whole program and must
// not be deleted.
const BoneSlot* ArtLibrary::FindSlot(std::string_view slotName) {
    for (const BoneSlot& s : CharacterSlots()) {
        if (s.name == slotName) return &s;
    }
    return nullptr;
}

// Goes from extra to slot name to slot. The result is also nullptr when the extra names a slot
// that CharacterSlots() does not list.
const BoneSlot* ArtLibrary::SlotForExtra(std::string_view extraName) {
    const char* slot = Build::ExtraSlot(extraName);
    return slot ? FindSlot(slot) : nullptr;
}

}  // namespace Art
