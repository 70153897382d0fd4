// The game's procedural meshes by name, so content files can refer to them ("character_body",
// "monster", "coin", "extra_crown", ...), and the character rig's bone slots where skin extras
// are mounted. Meshes are built on first use and live for the whole program (they are
// immutable content, like loaded assets).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshData.h"

namespace Art {

// An attachment point on the character body, in the body's space (Y up, +Z forward, origin
// on the ground). Extras are modelled in slot space with the body's orientation.
struct BoneSlot {
    std::string name;  // "head", "face", "back", "tail", "neck", "hand_l", "hand_r"
    engine::Vector3 position{0.0f};
};

class ArtLibrary {
public:
    // The mesh called `name`; throws std::invalid_argument naming it when there is none.
    [[nodiscard]] static const engine::MeshData& Get(std::string_view name);
    [[nodiscard]] static bool Has(std::string_view name);
    // Every mesh name, in a stable order.
    [[nodiscard]] static const std::vector<std::string>& Names();
    // The names of the skin extras ("extra_*").
    [[nodiscard]] static std::vector<std::string> ExtraNames();

    [[nodiscard]] static const std::vector<BoneSlot>& CharacterSlots();
    // The slot an extra mounts on; nullptr for a name that is not an extra.
    [[nodiscard]] static const BoneSlot* SlotForExtra(std::string_view extraName);
    [[nodiscard]] static const BoneSlot* FindSlot(std::string_view slotName);
};

}  // namespace Art
