// The named physics layers and which pairs of them collide. Up to 32 layers; layer 0 is
// "Default". Content sets them in physics/layers.json under the content root:
//
//   { "layers": ["Default", "Ground", "Characters", ...],
//     "ignore": [["Characters", "Triggers"], ...] }      // pairs that never touch
//
// Until a table is loaded only "Default" exists. The table resets with the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;

    // Reads a layer table; a bad file is a GameError naming the file and what is wrong.
    static void Load(const std::filesystem::path& file);
    // Sets the table directly (tests, tools). Names must be unique and non-empty.
    static void Set(const std::vector<std::string>& names,
                    const std::vector<std::pair<std::string, std::string>>& ignoredPairs = {});

    // -1 when there is no layer of that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Empty for an unused index.
    [[nodiscard]] static const std::string& LayerToName(int layer);
    // The mask of one layer; a GameError for an unknown name.
    [[nodiscard]] static std::uint32_t MaskOf(std::string_view name);
    // Bit `b` set: layer `a` collides with layer `b`.
    [[nodiscard]] static std::uint32_t CollisionMask(int layer);
    [[nodiscard]] static bool Collide(int a, int b);
    // Bumped by every change, so cached masks know to resolve again.
    [[nodiscard]] static int Version();
};

}  // namespace engine
