/*
 * Keeps the table of layer names and, per layer, a 32-bit mask of the layers it collides with.
 * Load checks a JSON file and passes its lists to Set, which builds a whole new table and swaps it
 * in; the lookups read the current table. Each successful Set also takes a new version number,
 * which tells holders of cached masks to resolve their names again.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameError.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct Table {
    std::vector<std::string> names{"Default"};
    std::array<std::uint32_t, PhysicsLayers::kMaxLayers> collide = AllCollide();
    int version = 0;

    // Bits of layers without a name are set as well, so a layer collides with everything until a
    // pair is ignored.
    static std::array<std::uint32_t, PhysicsLayers::kMaxLayers> AllCollide() {
        std::array<std::uint32_t, PhysicsLayers::kMaxLayers> a{};
        a.fill(0xFFFFFFFFu);
        return a;
    }
};

Static<Table> g_table{};
// Outlives resets, so a mask cached before a reset never matches a later table by accident.
int g_versionCounter = 0;

// LayerToName returns a reference, so its empty answer needs an object that lives on after the
// call.
const std::string kEmpty;

}  // namespace

void PhysicsLayers::Set(const std::vector<std::string>& names,
                        const std::vector<std::pair<std::string, std::string>>& ignoredPairs) {
    if (names.empty() || names.size() > kMaxLayers) {
        throw GameError("Physics layers: between 1 and 32 layers, got " +
                        std::to_string(names.size()));
    }
    // Built aside: if a check below throws, the current table and its version stay as they were.
    Table table;
    table.names.clear();
    for (const auto& n : names) {
        if (n.empty()) throw GameError("Physics layers: a layer name is empty");
        for (const auto& m : table.names) {
            if (m == n) throw GameError("Physics layers: \"" + n + "\" is named twice");
        }
        table.names.push_back(n);
    }
    const auto index = [&](const std::string& n) {
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            if (table.names[i] == n) return static_cast<int>(i);
        }
        throw GameError("Physics layers: the ignored pair names an unknown layer \"" + n + "\"");
    };
    for (const auto& [a, b] : ignoredPairs) {
        const int ia = index(a);
        const int ib = index(b);
        // Cleared on both sides, so the masks stay symmetric. With Ground as layer 1 and
        // Characters as layer 2, ignoring that pair turns collide[1] into 0xFFFFFFFB and
        // collide[2] into 0xFFFFFFFD. A pair that names one layer twice stops that layer from
        // colliding with itself.
        table.collide[ia] &= ~(1u << ib);
        table.collide[ib] &= ~(1u << ia);
    }
    table.version = ++g_versionCounter;
    *g_table = std::move(table);
}

void PhysicsLayers::Load(const std::filesystem::path& file) {
    const std::string where = "Physics layers " + file.string() + ": ";
    std::ifstream in(file);
    if (!in) throw GameError(where + "cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw GameError(where + e.what());
    }
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        throw GameError(where + "needs a \"layers\" list of names");
    }
    std::vector<std::string> names;
    for (const auto& n : doc["layers"]) {
        if (!n.is_string()) throw GameError(where + "every layer is a name");
        names.push_back(n.get<std::string>());
    }
    std::vector<std::pair<std::string, std::string>> ignored;
    if (doc.contains("ignore")) {
        if (!doc["ignore"].is_array()) throw GameError(where + "\"ignore\" is a list of pairs");
        for (const auto& p : doc["ignore"]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
                throw GameError(where + "each \"ignore\" entry is a pair of layer names");
            }
            ignored.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
        }
    }
    // Set knows nothing of files, so its errors get the file name put in front here.
    try {
        Set(names, ignored);
    } catch (const GameError& e) {
        throw GameError(where + e.what());
    }
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    const auto& names = g_table->names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    // The returned reference points into the table and is good only until the next Set or reset.
    const auto& names = g_table->names;
    if (layer < 0 || static_cast<std::size_t>(layer) >= names.size()) return kEmpty;
    return names[static_cast<std::size_t>(layer)];
}

std::uint32_t PhysicsLayers::MaskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    if (layer < 0) throw GameError("Unknown physics layer \"" + std::string(name) + "\"");
    // Set allows at most 32 names, so the shift is at most 31 and stays within the 32 bits.
    return 1u << layer;
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) {
    // An index from 0 to 31 without a name still answers with its full mask; other indices collide
    // with nothing.
    if (layer < 0 || layer >= kMaxLayers) return 0;
    return g_table->collide[static_cast<std::size_t>(layer)];
}

bool PhysicsLayers::Collide(int a, int b) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    return (g_table->collide[static_cast<std::size_t>(a)] >> b) & 1u;
}

int PhysicsLayers::Version() {
    return g_table->version;
}

}  // namespace engine
