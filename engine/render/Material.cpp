// Material properties, keywords and the pipeline state they imply.
#include "engine/render/Material.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// The intern table. Names are never removed: ids stay valid for the whole program, like the
// property handles that game classes look up once.
struct PropertyTable {
    // Indexed by id, so the position of a name is its id and the order must not change.
    std::vector<std::string> names;
    std::unordered_map<std::string, PropertyId> ids;

    PropertyTable() {
        // This order must match the kProp constants in Material.h, from "_Color" at 0 to "_ZWrite"
        // at 7. A new well-known name goes at the end, together with its constant.
        for (const char* n : {"_Color", "_EmissionColor", "_width", "_MeshRadius", "_Mode",
                              "_SrcBlend", "_DstBlend", "_ZWrite"}) {
            Add(n);
        }
    }
    // Doesn't look for an existing entry, so callers must do that first; a repeated name would
    // take a second slot in names while the map kept the old id.
    PropertyId Add(std::string_view name) {
        const auto id = static_cast<PropertyId>(names.size());
        names.emplace_back(name);
        ids.emplace(names.back(), id);
        return id;
    }
};

// Built on first use, so static initialisers in other source files can already look up ids.
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

}  // namespace

// An unknown name is added on lookup, so even asking whether a keyword is enabled interns it. The
// first name beyond the built-in eight gets id 8.
PropertyId PropertyToId(std::string_view name) {
    PropertyTable& t = Table();
    if (auto it = t.ids.find(std::string(name)); it != t.ids.end()) return it->second;
    return t.Add(name);
}

const std::string& PropertyName(PropertyId id) {
    static const std::string unknown = "<unknown>";
    const PropertyTable& t = Table();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return unknown;
    return t.names[static_cast<size_t>(id)];
}

// The queue is chosen only here: assigning kind later leaves renderQueue as it was, and with it
// the pass the material draws in.
Material::Material(ShaderKind k, std::string n) : name(std::move(n)), kind(k) {
    if (k == ShaderKind::Transparent || k == ShaderKind::Particles || k == ShaderKind::Cone) {
        renderQueue = kQueueTransparent;
    }
}

const Material::Property* Material::Find(PropertyId id) const {
    for (const Property& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The reference points into properties_ and holds only until the next property is added, so the
// setters write through it at once.
Material::Property& Material::FindOrAdd(PropertyId id) {
    for (Property& p : properties_) {
        if (p.id == id) return p;
    }
    properties_.push_back({id, Vector4(0.0f)});
    return properties_.back();
}

void Material::SetColor(PropertyId id, const Color& c) {
    FindOrAdd(id).value = Vector4(c.r, c.g, c.b, c.a);
}

// Overwrites all four components, so a colour stored under the same id is lost and would read back
// as (v, 0, 0, 0).
void Material::SetFloat(PropertyId id, float v) {
    FindOrAdd(id).value = Vector4(v, 0, 0, 0);
}

Color Material::GetColor(PropertyId id, const Color& fallback) const {
    const Property* p = Find(id);
    if (!p) return fallback;
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

float Material::GetFloat(PropertyId id, float fallback) const {
    const Property* p = Find(id);
    return p ? p->value.x : fallback;
}

// Integers are stored as floats, so the value is rounded, not truncated: 2.9999 reads as 3.
int Material::GetInt(PropertyId id, int fallback) const {
    const Property* p = Find(id);
    return p ? static_cast<int>(std::lround(p->value.x)) : fallback;
}

// Keywords share the intern table with properties. Each id is stored at most once, however often
// it is enabled.
void Material::EnableKeyword(std::string_view keyword) {
    const PropertyId id = PropertyToId(keyword);
    if (std::find(keywords_.begin(), keywords_.end(), id) == keywords_.end()) {
        keywords_.push_back(id);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    const PropertyId id = PropertyToId(keyword);
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), id), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    const PropertyId id = PropertyToId(keyword);
    return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

namespace {
// Numbers outside 0 to 10 name no blend factor, so a stored 11 falls back to the kind's default.
BlendFactor ToBlend(int v, BlendFactor fallback) {
    if (v < 0 || v > static_cast<int>(BlendFactor::OneMinusSrcAlpha)) return fallback;
    return static_cast<BlendFactor>(v);
}
}  // namespace

BlendFactor Material::SrcBlend() const {
    BlendFactor kindDefault = BlendFactor::One;
    if (kind == ShaderKind::Transparent || kind == ShaderKind::Cone ||
        kind == ShaderKind::Particles) {
        kindDefault = BlendFactor::SrcAlpha;
    }
    const Property* p = Find(kPropSrcBlend);
    return p ? ToBlend(static_cast<int>(std::lround(p->value.x)), kindDefault) : kindDefault;
}

// With SrcBlend's defaults this gives ordinary alpha blending for Transparent and Cone, addition
// weighted by alpha for Particles, and plain overwriting (One, Zero) for the other kinds.
BlendFactor Material::DstBlend() const {
    BlendFactor kindDefault = BlendFactor::Zero;
    if (kind == ShaderKind::Transparent || kind == ShaderKind::Cone) {
        kindDefault = BlendFactor::OneMinusSrcAlpha;
    } else if (kind == ShaderKind::Particles) {
        kindDefault = BlendFactor::One;
    }
    const Property* p = Find(kPropDstBlend);
    return p ? ToBlend(static_cast<int>(std::lround(p->value.x)), kindDefault) : kindDefault;
}

bool Material::ZWrite() const {
    const Property* p = Find(kPropZWrite);
    // Any value that rounds to non-zero turns depth writing on; 0.4 rounds to 0 and turns it off.
    if (p) return std::lround(p->value.x) != 0;
    return !(kind == ShaderKind::Transparent || kind == ShaderKind::Cone ||
             kind == ShaderKind::Particles);
}

}  // namespace engine
