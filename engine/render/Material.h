// A material: which shader draws a surface, its named properties ("_Color", "_EmissionColor",
// "_width", "_MeshRadius", blend and depth settings), its render queue and its switchable shader
// keywords. Materials are plain values owned by the game side; draws point at them.
//
// Blending and depth writing follow the properties "_SrcBlend", "_DstBlend" and "_ZWrite" when
// they are set (so a material switched between opaque and transparent at run time draws as it
// says), otherwise the shader kind's defaults. Queues above 2500 draw in the transparent pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderIds.h"

namespace engine {

enum class ShaderKind : uint8_t {
    Lit,          // vertex colour x "_Color", one directional light, ambient, fog, "_EmissionColor"
    Unlit,        // vertex colour x "_Color", fog
    Transparent,  // Lit with alpha blending, queue 3000
    Outline,      // inverted hull: back faces pushed out along normals by "_width", "_Color"
    Particles,    // unlit, additive blending, no depth writing
    Cone,         // flat fan fading towards "_MeshRadius", "_Color", alpha blended
};

// Blend factors by their customary numbers (the values stored in "_SrcBlend"/"_DstBlend").
enum class BlendFactor : uint8_t {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// Interned property or keyword name. The well-known ones have fixed ids.
using PropertyId = int32_t;
inline constexpr PropertyId kPropColor = 0;          // "_Color"
inline constexpr PropertyId kPropEmissionColor = 1;  // "_EmissionColor"
inline constexpr PropertyId kPropWidth = 2;          // "_width"
inline constexpr PropertyId kPropMeshRadius = 3;     // "_MeshRadius"
inline constexpr PropertyId kPropMode = 4;           // "_Mode"
inline constexpr PropertyId kPropSrcBlend = 5;       // "_SrcBlend"
inline constexpr PropertyId kPropDstBlend = 6;       // "_DstBlend"
inline constexpr PropertyId kPropZWrite = 7;         // "_ZWrite"

// The id of a property or keyword name; the same name always gives the same id.
[[nodiscard]] PropertyId PropertyToId(std::string_view name);
[[nodiscard]] const std::string& PropertyName(PropertyId id);

inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueTransparentThreshold = 2500;

class Material {
public:
    Material() = default;
    explicit Material(ShaderKind kind, std::string name = {});

    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    int renderQueue = kQueueGeometry;
    TextureId texture = kNoTexture;  // optional main texture, multiplied in (uv set 0)

    [[nodiscard]] bool IsTransparent() const { return renderQueue > kQueueTransparentThreshold; }

    void SetColor(PropertyId id, const Color& c);
    void SetFloat(PropertyId id, float v);
    void SetInt(PropertyId id, int v) { SetFloat(id, static_cast<float>(v)); }
    void SetColor(std::string_view prop, const Color& c) { SetColor(PropertyToId(prop), c); }
    void SetFloat(std::string_view prop, float v) { SetFloat(PropertyToId(prop), v); }
    void SetInt(std::string_view prop, int v) { SetInt(PropertyToId(prop), v); }

    [[nodiscard]] bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    // Unset properties read as the fallback.
    [[nodiscard]] Color GetColor(PropertyId id, const Color& fallback = Color::White()) const;
    [[nodiscard]] float GetFloat(PropertyId id, float fallback = 0.0f) const;
    [[nodiscard]] int GetInt(PropertyId id, int fallback = 0) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    [[nodiscard]] const std::vector<PropertyId>& Keywords() const { return keywords_; }

    // Effective pipeline state: from the properties when set, else from the kind.
    [[nodiscard]] BlendFactor SrcBlend() const;
    [[nodiscard]] BlendFactor DstBlend() const;
    [[nodiscard]] bool ZWrite() const;
    [[nodiscard]] bool Blends() const {
        return !(SrcBlend() == BlendFactor::One && DstBlend() == BlendFactor::Zero);
    }

private:
    struct Property {
        PropertyId id;
        Vector4 value;  // colours as rgba, numbers in x
    };
    [[nodiscard]] const Property* Find(PropertyId id) const;
    Property& FindOrAdd(PropertyId id);

    std::vector<Property> properties_;
    std::vector<PropertyId> keywords_;
};

}  // namespace engine
