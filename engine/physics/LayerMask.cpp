#include "engine/physics/LayerMask.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

LayerMask LayerMask::Everything() {
    return FromBits(0xFFFFFFFFu);
}

LayerMask LayerMask::FromBits(std::uint32_t bits) {
    LayerMask m;
    m.byBits_ = true;
    m.bits_ = bits;
    return m;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) m.names_.emplace_back(n);
    return m;
}

std::uint32_t LayerMask::value() const {
    if (byBits_) return bits_;
    const int version = PhysicsLayers::Version();
    if (version_ != version) {
        // Resolve into a local first: an unknown name leaves the mask unresolved.
        std::uint32_t bits = 0;
        for (const auto& n : names_) bits |= PhysicsLayers::MaskOf(n);
        bits_ = bits;
        version_ = version;
    }
    return bits_;
}

void LayerMask::Fields(FieldVisitor& visitor) {
    if (byBits_) {
        // A mask made from bits is written as the names of its known layers.
        names_.clear();
        for (int i = 0; i < PhysicsLayers::kMaxLayers; ++i) {
            const std::string& name = PhysicsLayers::LayerToName(i);
            if ((bits_ >> i) & 1u && !name.empty()) names_.push_back(name);
        }
    }
    visitor.Field("layers", names_);
    byBits_ = false;
    version_ = -1;
}

}  // namespace engine
