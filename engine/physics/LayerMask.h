// A set of physics layers, as queries and components name them. In content a mask is a list of
// layer names, { "layers": ["Obstacles", "Ground"] }; in code LayerMask::Of("Obstacles").
// The names are resolved against PhysicsLayers on first use (and again when the table changes).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldVisitor;

class LayerMask {
public:
    LayerMask() = default;

    [[nodiscard]] static LayerMask Everything();
    [[nodiscard]] static LayerMask Nothing() { return FromBits(0); }
    [[nodiscard]] static LayerMask FromBits(std::uint32_t bits);
    // An unknown name is a GameError when the mask is first used.
    [[nodiscard]] static LayerMask Of(std::initializer_list<std::string_view> names);

    // The layer bits; resolves the names when needed (a GameError for an unknown one).
    [[nodiscard]] std::uint32_t value() const;
    [[nodiscard]] bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value() >> layer) & 1u;
    }
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

    void Fields(FieldVisitor& visitor);

private:
    std::vector<std::string> names_;
    bool byBits_ = false;
    mutable std::uint32_t bits_ = 0;
    mutable int version_ = -1;  // table version the bits were resolved at
};

}  // namespace engine
