// Material properties, keywords and the pipeline state they select, including the switch
// between opaque and transparent rendering that the invisibility power-up performs.
#include <gtest/gtest.h>

#include "engine/render/Material.h"

using namespace engine;

namespace {

// Built-in names must resolve to their fixed constants, since code elsewhere in these tests sets a
// property by name and reads it by constant. A name without a constant must give the same id on
// each lookup and map back to its text.
TEST(Material, WellKnownPropertyIdsAreFixedAndNamesIntern) {
    EXPECT_EQ(PropertyToId("_Color"), kPropColor);
    EXPECT_EQ(PropertyToId("_EmissionColor"), kPropEmissionColor);
    EXPECT_EQ(PropertyToId("_width"), kPropWidth);
    EXPECT_EQ(PropertyToId("_MeshRadius"), kPropMeshRadius);
    const PropertyId custom = PropertyToId("_Glossiness");
    EXPECT_EQ(PropertyToId("_Glossiness"), custom);
    EXPECT_EQ(PropertyName(custom), "_Glossiness");
    EXPECT_NE(custom, kPropColor);
}

TEST(Material, PropertiesReadBackAndFallBack) {
    Material m(ShaderKind::Lit);
    // Nothing has been set yet, so these two reads show the fallbacks: white for the color, and
    // the caller's own default for the float.
    EXPECT_EQ(m.GetColor(kPropColor), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat(kPropWidth, 0.5f), 0.5f);
    // Written by name here and read by id below, so both setter forms must reach the same entry.
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloat(kPropWidth, 0.04f);
    m.SetInt("_ZWrite", 1);
    EXPECT_EQ(m.GetColor(kPropColor), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(m.GetFloat(kPropWidth), 0.04f);
    EXPECT_EQ(m.GetInt(kPropZWrite), 1);
    m.SetFloat(kPropWidth, 0.02f);  // overwrite, not a second entry
    EXPECT_FLOAT_EQ(m.GetFloat(kPropWidth), 0.02f);
}

TEST(Material, KindDefaultsForQueueBlendAndDepth) {
    struct Case {
        ShaderKind kind;
        int queue;
        BlendFactor src, dst;
        bool zwrite;
    };
    // Opaque kinds replace the target (One, Zero) and write depth; the 3000-queue kinds blend and
    // leave depth alone. Particles differ from the other blended kinds by adding to the target,
    // with One as the destination factor.
    const Case cases[] = {
        {ShaderKind::Lit, 2000, BlendFactor::One, BlendFactor::Zero, true},
        {ShaderKind::Unlit, 2000, BlendFactor::One, BlendFactor::Zero, true},
        {ShaderKind::Outline, 2000, BlendFactor::One, BlendFactor::Zero, true},
        {ShaderKind::Transparent, 3000, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
         false},
        {ShaderKind::Cone, 3000, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false},
        {ShaderKind::Particles, 3000, BlendFactor::SrcAlpha, BlendFactor::One, false},
    };
    for (const Case& c : cases) {
        const Material m(c.kind);
        // The kind is streamed as a number so that a failure names the table row, which the loop
        // would otherwise hide.
        EXPECT_EQ(m.renderQueue, c.queue) << static_cast<int>(c.kind);
        EXPECT_EQ(m.SrcBlend(), c.src) << static_cast<int>(c.kind);
        EXPECT_EQ(m.DstBlend(), c.dst) << static_cast<int>(c.kind);
        EXPECT_EQ(m.ZWrite(), c.zwrite) << static_cast<int>(c.kind);
    }
}

// The two presets as a caller writes them: "_Mode", the queue, blend factors, depth writing and
// three keywords.
void ToTransparent(Material& m) {
    m.SetFloat(kPropMode, 3);
    m.renderQueue = 3000;
    // Blend factors are stored as plain integers; the mode-switch test expects 5 and 10 to read
    // back as SrcAlpha and OneMinusSrcAlpha.
    m.SetInt(kPropSrcBlend, 5);
    m.SetInt(kPropDstBlend, 10);
    m.SetInt(kPropZWrite, 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
}
void ToOpaque(Material& m) {
    m.SetFloat(kPropMode, 0);
    m.renderQueue = 2000;
    m.SetInt(kPropSrcBlend, 1);
    m.SetInt(kPropDstBlend, 0);
    m.SetInt(kPropZWrite, 1);
    m.EnableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
}

// Starts from Lit, whose defaults are opaque, so the transparent results can only come from what
// ToTransparent set.
TEST(Material, PropertiesOverrideTheKindSoRuntimeModeSwitchesDraw) {
    Material m(ShaderKind::Lit, "body");
    ToTransparent(m);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_TRUE(m.Blends());
    EXPECT_EQ(m.SrcBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(m.DstBlend(), BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(m.ZWrite());
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    // Runs on the same material, so each value left by the transparent preset has to be
    // overwritten, not merely absent.
    ToOpaque(m);
    EXPECT_FALSE(m.IsTransparent());
    EXPECT_EQ(m.renderQueue, 2000);
    EXPECT_TRUE(m.ZWrite());
    EXPECT_FALSE(m.Blends());
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    m.EnableKeyword("_ALPHATEST_ON");  // enabling twice keeps one entry
    // ToOpaque leaves _ALPHATEST_ON and _ALPHAPREMULTIPLY_ON enabled and removes _ALPHABLEND_ON,
    // hence two; a duplicate entry would make it three.
    EXPECT_EQ(m.Keywords().size(), 2u);
}

// Uses a blended kind because its defaults are not One and Zero: a fallback to a fixed opaque pair
// would fail here. The values 42 and -1 cover both ends of the range.
TEST(Material, OutOfRangeBlendNumbersFallBackToTheKind) {
    Material m(ShaderKind::Transparent);
    m.SetInt(kPropSrcBlend, 42);
    m.SetInt(kPropDstBlend, -1);
    EXPECT_EQ(m.SrcBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(m.DstBlend(), BlendFactor::OneMinusSrcAlpha);
}

}  // namespace
