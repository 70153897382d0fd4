// The CPU half of the renderer: pass assignment and order, culling, interface batching, and the
// steady state that must not allocate.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/render/FrameEncoder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

// Checks how a list of submitted draws becomes sorted, culled and batched data ready for upload,
// without a graphics device. A test fills frame_ with meshes, interface quads, ribbons or
// particles, calls Encode(), and reads the result from out_. Encoding leaves frame_ as it is, so a
// test that encodes several different frames clears it in between. Encoded draws point at the
// submitted meshes and materials, which therefore have to outlive the checks. The last test hands
// the same kind of frame to the renderer that only counts.
class FrameEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeshBuilder b(box_);
        // A box one unit wide around the origin. The depth, culling and fog numbers below rest on
        // this size.
        b.AddBox({0, 0, 0}, {1, 1, 1});
        b.Finish();
        frame_.camera.position = {0, 0, -10};  // looking along +Z
    }
    // The camera stands at z = -10, so a box placed at z is z + 10 units ahead of it: At(0, 5) is
    // at distance 15.
    Matrix4 At(float x, float z) { return TrsMatrix({x, 0, z}, IdentityRotation()); }
    void Encode() { encoder_.Encode(frame_, {540, 960}, out_); }

    MeshData box_;
    FrameData frame_;
    FrameEncoder encoder_;
    EncodedFrame out_;
};

TEST_F(FrameEncoderTest, EqualDepthsKeepTheSubmissionOrder) {
    Material a(ShaderKind::Transparent), b(ShaderKind::Transparent), c(ShaderKind::Transparent);
    // All five draws tie on queue and depth, so only the submission order can separate them. An
    // unstable sort, or one that groups ties by material, would give something like a, a, b, b, c.
    for (const Material* m : {&a, &b, &c, &a, &b}) frame_.AddMesh(box_, *m, At(0, 3));
    Encode();
    ASSERT_EQ(out_.transparent.size(), 5u);
    const Material* expect[] = {&a, &b, &c, &a, &b};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(out_.transparent[i].material, expect[i]) << i;
}

TEST_F(FrameEncoderTest, TransparentDrawsGoBackToFrontAfterQueueOrder) {
    Material glass(ShaderKind::Transparent);
    Material overlay(ShaderKind::Transparent);
    overlay.renderQueue = 3100;
    Material solid(ShaderKind::Lit);
    // At distance 30 this is the farthest draw, so by depth alone it would come first.
    frame_.AddMesh(box_, overlay, At(0, 20));  // far but a later queue: drawn last
    frame_.AddMesh(box_, glass, At(0, 0));
    frame_.AddMesh(box_, glass, At(0, 10));
    // A lit material goes to the opaque list, leaving four transparent draws.
    frame_.AddMesh(box_, solid, At(0, 5));
    frame_.AddMesh(box_, glass, At(0, 5));
    Encode();
    ASSERT_EQ(out_.opaque.size(), 1u);
    ASSERT_EQ(out_.transparent.size(), 4u);
    // The glass boxes must come out at z = 10, 5, 0, although they were submitted as 0, 10, 5.
    EXPECT_GT(out_.transparent[0].depth, out_.transparent[1].depth);
    EXPECT_GT(out_.transparent[1].depth, out_.transparent[2].depth);
    EXPECT_EQ(out_.transparent[3].material, &overlay);
}

TEST_F(FrameEncoderTest, OpaqueDrawsByQueueThenShaderThenFrontToBack) {
    Material lit(ShaderKind::Lit), unlit(ShaderKind::Unlit), early(ShaderKind::Unlit);
    early.renderQueue = 1000;  // a background queue
    // Expected order: early, lit at z = 2, lit at z = 8, unlit. The queue puts early first
    // although it is the farthest; the shader kind puts unlit last although it is the nearest, so
    // depth decides only between the two lit boxes.
    frame_.AddMesh(box_, lit, At(0, 8));
    frame_.AddMesh(box_, unlit, At(0, 1));
    frame_.AddMesh(box_, lit, At(0, 2));
    frame_.AddMesh(box_, early, At(0, 30));
    Encode();
    ASSERT_EQ(out_.opaque.size(), 4u);
    EXPECT_EQ(out_.opaque[0].material, &early);
    EXPECT_EQ(out_.opaque[1].material, &lit);
    EXPECT_LT(out_.opaque[1].depth, out_.opaque[2].depth);
    EXPECT_EQ(out_.opaque[3].material, &unlit);
}

TEST_F(FrameEncoderTest, EachMaterialOfADrawIsOneSubMeshDrawAndOutlinesRedrawTheBody) {
    Material body(ShaderKind::Lit), outline(ShaderKind::Outline);
    frame_.AddMesh(box_, body, outline, At(0, 0));
    const Material* none[1] = {nullptr};
    frame_.AddMesh(box_, none, At(0, 0));  // a missing material draws nothing
    Encode();
    ASSERT_EQ(out_.opaque.size(), 2u);
    // The box is one sub-mesh, so the body and its outline both cover the full index range.
    EXPECT_EQ(out_.opaque[0].range.indexCount, box_.indices.size());
    EXPECT_EQ(out_.opaque[1].range.indexCount, box_.indices.size());
}

TEST_F(FrameEncoderTest, OutlinesDrawTheMeshHullWhenItHasOne) {
    Material body(ShaderKind::Lit), outline(ShaderKind::Outline);
    MeshData detailed;
    MeshBuilder b(detailed);
    b.AddEllipsoid({0, 0, 0}, Vector3(0.5f), 16, 10);
    b.AddEllipsoid({0, 0.3f, 0.4f}, Vector3(0.1f), 8, 6);  // a detail the outline leaves out
    b.Finish();
    // Splits the indices where the second ellipsoid begins. A ring of segments at each pole has
    // one triangle per segment and the others two, so 16 segments by 10 rings give 16 * (2 * 10 -
    // 2) = 288 triangles, and 8 by 6 give 8 * 10 = 80.
    detailed.subMeshes = {{0, 16 * 18 * 3}, {16 * 18 * 3, 8 * 10 * 3}};
    // The hull is a separate copy of the box, so its address differs from box_ and a draw of the
    // hull can be told from a draw of the box itself.
    auto hull = std::make_shared<MeshData>(box_);
    detailed.outlineHull = hull;
    frame_.AddMesh(detailed, body, outline, At(0, 0));
    frame_.AddMesh(box_, body, outline, At(2, 0));  // no hull: the outline draws the mesh
    Encode();
    // Two draws for each mesh, body and outline. The loop sorts them out by material and mesh, so
    // it does not depend on their order.
    ASSERT_EQ(out_.opaque.size(), 4u);
    int hulls = 0;
    for (const EncodedDraw& d : out_.opaque) {
        if (d.material == &body) {
            EXPECT_NE(d.mesh, hull.get());
            continue;
        }
        if (d.mesh == hull.get()) {
            ++hulls;
            EXPECT_EQ(d.range.firstIndex, 0u);
            EXPECT_EQ(d.range.indexCount, box_.indices.size()) << "the whole hull";
        } else {
            EXPECT_EQ(d.mesh, &box_);
        }
    }
    EXPECT_EQ(hulls, 1);
    // A copy of the mesh keeps its hull.
    const MeshData copy = detailed;
    EXPECT_EQ(copy.outlineHull, hull);
}

TEST_F(FrameEncoderTest, RepeatedMeshAndMaterialDrawAsInstancedBatches) {
    MeshData ball;
    MeshBuilder b(ball);
    b.AddEllipsoid({0, 0, 0}, Vector3(0.5f), 8, 6);
    b.Finish();
    Material coin(ShaderKind::Lit), outline(ShaderKind::Outline), other(ShaderKind::Lit);
    for (int i = 0; i < 5; ++i) {
        frame_.AddMesh(box_, coin, outline, At(static_cast<float>(i), 3));
        // The two meshes alternate on submission, so the encoder has to sort equal mesh and
        // material pairs together before it can batch them.
        frame_.AddMesh(ball, other, At(static_cast<float>(i), 4));  // interleaved submission
    }
    // Transparent draws merge only where the back-to-front order lets them.
    Material glassA(ShaderKind::Transparent), glassB(ShaderKind::Transparent);
    // Distance falls with each of these four, so back to front reads A, A, B, A. The last A may
    // not join the first two, because B must be drawn in between; the batches hold 2, 1 and 1.
    frame_.AddMesh(box_, glassA, At(0, 9));
    frame_.AddMesh(box_, glassA, At(0, 8));
    frame_.AddMesh(box_, glassB, At(0, 7));
    frame_.AddMesh(box_, glassA, At(0, 6));
    Encode();
    ASSERT_EQ(out_.opaqueBatches.size(), 3u);  // coin boxes, other balls, outlines
    for (const DrawBatch& batch : out_.opaqueBatches) EXPECT_EQ(batch.instanceCount, 5u);
    ASSERT_EQ(out_.transparentBatches.size(), 3u);
    EXPECT_EQ(out_.transparentBatches[0].instanceCount, 2u);
    EXPECT_EQ(out_.transparentBatches[1].material, &glassB);
    // Five instances in each of the three opaque batches, plus the four transparent draws.
    EXPECT_EQ(out_.instances.size(), 19u);
    // Each instance carries its own world matrix; normals of a uniform scale stay as they are.
    const DrawBatch& first = out_.opaqueBatches[0];
    std::set<float> xs;
    for (uint32_t i = 0; i < first.instanceCount; ++i) {
        const InstanceData& inst = out_.instances[first.firstInstance + i];
        // Column 3 of the world matrix is the translation. Five distinct values show that no
        // instance's matrix was repeated for another.
        xs.insert(inst.world[3].x);
        EXPECT_FLOAT_EQ(inst.normal[0], 1.0f);
        EXPECT_FLOAT_EQ(inst.normal[4], 1.0f);
    }
    EXPECT_EQ(xs.size(), 5u);
    EXPECT_EQ(out_.stats.meshBatches, 6);
}

TEST_F(FrameEncoderTest, MirroredDrawsBatchApartSoTheirFacesFlip) {
    Material m(ShaderKind::Lit);
    frame_.AddMesh(box_, m, At(0, 2));
    // A negative scale on one axis turns the triangles' winding round, so this box needs the
    // opposite face culling and cannot share a batch with the others. In the fourth box two
    // negative scales cancel out, (-1) * (-1) = 1, and it belongs with the plain ones.
    frame_.AddMesh(box_, m, TrsMatrix({1, 0, 2}, IdentityRotation(), {-1, 1, 1}));
    frame_.AddMesh(box_, m, At(2, 2));
    frame_.AddMesh(box_, m, TrsMatrix({3, 0, 2}, IdentityRotation(), {-1, -1, 1}));  // 2 flips
    Encode();
    ASSERT_EQ(out_.opaqueBatches.size(), 2u);
    EXPECT_FALSE(out_.opaqueBatches[0].mirrored);
    EXPECT_EQ(out_.opaqueBatches[0].instanceCount, 3u);
    EXPECT_TRUE(out_.opaqueBatches[1].mirrored);
    EXPECT_EQ(out_.opaqueBatches[1].instanceCount, 1u);
}

TEST_F(FrameEncoderTest, DrawsOutsideTheViewAreCulled) {
    Material m(ShaderKind::Lit);
    frame_.AddMesh(box_, m, At(0, 5));     // ahead
    frame_.AddMesh(box_, m, At(0, -20));   // behind the camera
    frame_.AddMesh(box_, m, At(200, 5));   // far to the side
    frame_.AddMesh(box_, m, At(0, 2000));  // past the far plane
    frame_.AddMesh(box_, m, TrsMatrix({4.5f, 0, 0}, IdentityRotation(), Vector3(3.0f)));  // edge
    Encode();
    // The first and last boxes stay. The last is scaled by 3 and spans x = 3 to 6, so culling has
    // to allow for the size after scaling.
    EXPECT_EQ(out_.stats.culled, 3);
    EXPECT_EQ(out_.opaque.size(), 2u);
}

TEST_F(FrameEncoderTest, DrawsWhollyNearerThanTheFogStartAreMarkedFogFree) {
    // The camera at z = -10 looks along +Z; the box reaches 0.97 units (its bounds' half
    // diagonal, plus the outline margin) either side of its centre along the view.
    struct Case {
        const char* what;
        bool fog;
        float start;
        float z;  // the box's centre
        bool bounded;
        bool fogFree;
    };
    // For a fog start of 5: a box at z = -6 is 4 units ahead and ends at 4.97, just before the
    // fog; at z = -5.5 it ends at 5.47 and is touched by it. With fog off, even a box without
    // bounds counts as fog-free.
    const Case cases[] = {
        {"no fog", false, 5, 20, true, true},
        {"no fog, no bounds", false, 5, 20, false, true},
        {"wholly nearer than the start", true, 5, -6, true, true},
        {"its far side past the start", true, 5, -5.5f, true, false},
        {"beyond the start", true, 5, 20, true, false},
        {"no bounds to tell", true, 5, -6, false, false},
    };
    // A copy, so that the shared box_ keeps its bounds for the other cases.
    MeshData unbounded = box_;
    unbounded.bounds.extents = Vector3(0.0f);  // the encoder cannot place it
    Material m(ShaderKind::Lit);
    for (const Case& c : cases) {
        frame_.Clear();
        frame_.camera.position = {0, 0, -10};
        frame_.fog = {c.fog, {1, 1, 1, 1}, c.start, c.start + 30};
        frame_.AddMesh(c.bounded ? box_ : unbounded, m, At(0, c.z));
        // A second box at the same distance makes a batch of two, so the batch's flag is checked
        // along with the draw's.
        frame_.AddMesh(c.bounded ? box_ : unbounded, m, At(0.5f, c.z));
        Encode();
        ASSERT_EQ(out_.opaque.size(), 2u) << c.what;
        EXPECT_EQ(out_.opaque[0].fogFree, c.fogFree) << c.what;
        ASSERT_EQ(out_.opaqueBatches.size(), 1u) << c.what;
        EXPECT_EQ(out_.opaqueBatches[0].fogFree, c.fogFree) << c.what;
    }
    // A batch is fog-free only when every instance is.
    frame_.Clear();
    frame_.fog = {true, {1, 1, 1, 1}, 5, 35};
    // Alone this box would be fog-free, but it shares its batch with one 30 units away. Marking
    // the batch fog-free would draw that far box without its fog.
    frame_.AddMesh(box_, m, At(0, -6));
    frame_.AddMesh(box_, m, At(0.5f, 20));
    Encode();
    ASSERT_EQ(out_.opaqueBatches.size(), 1u);
    EXPECT_FALSE(out_.opaqueBatches[0].fogFree);
}

TEST_F(FrameEncoderTest, InterfaceQuadsMergeWhileTheyShareATexture) {
    // Merging joins neighbours only: 3, 3 | none, none, none | 3 | 7. The later 3 may not move up
    // to the first batch, because quads are painted in submission order and may overlap.
    const TextureId seq[] = {3, 3, kNoTexture, kNoTexture, kNoTexture, 3, 7};
    for (TextureId t : seq) {
        UiQuad q;
        q.min = {0, 0};
        q.max = {10, 10};
        q.texture = t;
        frame_.AddUi(q);
    }
    UiQuad invisible;
    invisible.max = {10, 10};
    invisible.opacity = 0;
    frame_.AddUi(invisible);  // skipped, and does not split a batch
    UiQuad empty;
    empty.max = {10, 10};
    empty.fill = UiFill::Radial360;
    // A radial fill of amount 0 covers nothing, so it is dropped just like the quad of opacity 0.
    empty.fillAmount = 0;
    frame_.AddUi(empty);
    Encode();
    ASSERT_EQ(out_.uiBatches.size(), 4u);
    const uint32_t counts[] = {2, 3, 1, 1};
    uint32_t first = 0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(out_.uiBatches[i].quadCount, counts[i]) << i;
        // Batches follow each other without gaps in the quad list: they start at 0, 2, 5 and 6.
        EXPECT_EQ(out_.uiBatches[i].firstQuad, first) << i;
        first += counts[i];
    }
    // Four vertices for each of the 7 visible quads; the two skipped ones leave none behind.
    EXPECT_EQ(out_.uiVertices.size(), 28u);
}

TEST_F(FrameEncoderTest, OnlyBatchesWithAPartFillOrAShineNeedTheFullInterfaceShader) {
    // A shine of -1 stands for no shine in these cases; 0.3 turns it on.
    const auto quad = [](UiFill fill, float amount, float shine, bool alpha = false) {
        UiQuad q;
        q.max = {10, 10};
        q.fill = fill;
        q.fillAmount = amount;
        q.shine = shine;
        q.alphaTexture = alpha;
        return q;
    };
    // The flags belong to the batch, so a single quad that needs something sets it for its plain
    // neighbours too. What counts is the amount and not the fill kind: a horizontal or radial fill
    // of 1 shows the whole quad and needs no effects.
    const struct {
        const char* name;
        std::vector<UiQuad> batch;  // one texture: one batch
        bool effects;
        bool alphaTexture;  // the batch reads its texture as coverage
    } cases[] = {
        {"plain image", {quad(UiFill::None, 1, -1)}, false, false},
        {"whole fill",
         {quad(UiFill::Horizontal, 1, -1), quad(UiFill::Radial360, 1, -1)},
         false,
         false},
        {"part fill", {quad(UiFill::Vertical, 0.5f, -1)}, true, false},
        {"shine", {quad(UiFill::None, 1, 0.3f)}, true, false},
        {"plain then part fill",
         {quad(UiFill::None, 1, -1), quad(UiFill::Radial360, 0.2f, -1)},
         true,
         false},
        {"image then text",
         {quad(UiFill::None, 1, -1), quad(UiFill::None, 1, -1, true)},
         false,
         true},
    };
    for (const auto& c : cases) {
        frame_.Clear();
        for (const UiQuad& q : c.batch) frame_.AddUi(q);
        Encode();
        ASSERT_EQ(out_.uiBatches.size(), 1u) << c.name;
        EXPECT_EQ(out_.uiBatches[0].effects, c.effects) << c.name;
        EXPECT_EQ(out_.uiBatches[0].alphaTexture, c.alphaTexture) << c.name;
    }
}

TEST_F(FrameEncoderTest, InterfaceVerticesCarryPixelsFlippedUvsAndFill) {
    UiQuad q;
    q.min = {10, 20};
    q.max = {30, 60};
    q.uvMin = {0.25f, 0.5f};
    q.uvMax = {0.75f, 1.0f};
    q.color = {1, 0, 0, 0.5f};
    q.opacity = 0.5f;
    q.fill = UiFill::Horizontal;
    q.fillAmount = 0.3f;
    frame_.AddUi(q);
    Encode();
    ASSERT_EQ(out_.uiVertices.size(), 4u);
    // A quad's vertices begin at the lower left corner and end at the upper right, so 0 and 3 give
    // its full extent.
    const UiVertex& bl = out_.uiVertices[0];
    const UiVertex& tr = out_.uiVertices[3];
    EXPECT_EQ(bl.position, Vector2(10, 20));
    EXPECT_EQ(tr.position, Vector2(30, 60));
    // Bitmaps are stored top row first, so image v = 0.5 is texture row 0.5, v = 1 is row 0.
    EXPECT_FLOAT_EQ(bl.uv.y, 0.5f);
    EXPECT_FLOAT_EQ(tr.uv.y, 0.0f);
    EXPECT_FLOAT_EQ(bl.fill[1], 0.3f);
    // Atlas-style uvs (v from the top row) pass through unflipped.
    frame_.Clear();
    q.uvFromTop = true;
    frame_.AddUi(q);
    Encode();
    EXPECT_FLOAT_EQ(out_.uiVertices[0].uv.y, 0.5f);
    // The same corner that gave 0 above now keeps its v of 1.
    EXPECT_FLOAT_EQ(out_.uiVertices[3].uv.y, 1.0f);
    // 0.5 * 0.5 = 0.25, which is 63.75 of 255 and rounds to 64. Alpha sits in the top byte of the
    // packed colour.
    EXPECT_EQ(bl.color >> 24, 64u) << "colour alpha times opacity";
}

TEST_F(FrameEncoderTest, ClipRectanglesTrimQuadsAndTheirUvs) {
    struct Case {
        const char* what;
        Vector2 clipMin, clipMax;
        bool drawn;
        Vector2 min, max;  // expected corners
        Vector2 localMax;  // expected fill coordinates at the top right
    };
    // The quad spans 10 to 50 across and 10 to 30 up. Cutting at x = 30 leaves (30 - 10) / 40 =
    // 0.5 of its width; cutting at y = 25 leaves (25 - 10) / 20 = 0.75 of its height. The last
    // clip starts at x = 60, past the quad.
    const Case cases[] = {
        {"inside", {0, 0}, {200, 200}, true, {10, 10}, {50, 30}, {1, 1}},
        {"right half cut", {0, 0}, {30, 200}, true, {10, 10}, {30, 30}, {0.5f, 1}},
        {"top cut", {0, 0}, {200, 25}, true, {10, 10}, {50, 25}, {1, 0.75f}},
        {"outside", {60, 0}, {90, 100}, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        frame_.Clear();
        UiQuad q;
        q.min = {10, 10};
        q.max = {50, 30};
        q.clip = true;
        q.clipMin = c.clipMin;
        q.clipMax = c.clipMax;
        frame_.AddUi(q);
        Encode();
        ASSERT_EQ(out_.uiVertices.size(), c.drawn ? 4u : 0u) << c.what;
        if (!c.drawn) continue;
        EXPECT_EQ(out_.uiVertices[0].position, c.min) << c.what;
        EXPECT_EQ(out_.uiVertices[3].position, c.max) << c.what;
        // Fill coordinates are measured on the uncut quad, so clipping hides part of a fill
        // without squeezing it into what remains.
        EXPECT_EQ(out_.uiVertices[3].local, c.localMax) << c.what;
        // These quads keep the default uvs, which run from 0 to 1, so u at the cut edge equals the
        // fill coordinate there.
        EXPECT_FLOAT_EQ(out_.uiVertices[3].uv.x, c.localMax.x) << c.what;
    }
}

TEST_F(FrameEncoderTest, RibbonsAndParticlesSplitByBlendMode) {
    const Vector3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    frame_.AddTrail(pts, 0.5f, 0, {1, 1, 1, 1}, {1, 1, 1, 0}, true);
    frame_.AddLine(pts, 0.1f, 0.1f, {1, 1, 1, 1}, {1, 1, 1, 1});
    // A span of one point has no segment to draw, which is why only two ribbons are counted below.
    frame_.AddLine(std::span<const Vector3>(pts, 1), 0.1f, 0.1f, {}, {});  // too short: ignored
    for (float z : {1.0f, 9.0f, 4.0f}) {
        Particle p;
        p.position = {0, 0, z};
        p.additive = false;
        frame_.AddParticle(p);
    }
    Particle glow;
    // Left at its defaults, which make it additive; the three before it were switched to alpha
    // blending.
    frame_.AddParticle(glow);
    Encode();
    EXPECT_EQ(out_.stats.ribbons, 2);
    EXPECT_EQ(out_.ribbonAlphaIndexCount, 12u);  // the line: 2 segments x 6
    // The trail has 2 segments as well, so its 12 indices make up the rest and belong to the
    // additive part.
    EXPECT_EQ(out_.ribbonIndices.size(), 24u);
    // The head of the trail is wide, the tail has no width.
    EXPECT_NEAR(glm::length(out_.ribbonVertices[0].position - out_.ribbonVertices[1].position),
                0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(out_.ribbonVertices[4].position - out_.ribbonVertices[5].position),
                0.0f, 1e-5f);
    ASSERT_EQ(out_.particleAlphaCount, 3u);
    EXPECT_EQ(out_.particleAdditiveCount, 1u);
    // Alpha particles far to near.
    EXPECT_NEAR(out_.particleVertices[0].position.z, 9.0f, 0.2f);
    EXPECT_NEAR(out_.particleVertices[4].position.z, 4.0f, 0.2f);
    EXPECT_NEAR(out_.particleVertices[8].position.z, 1.0f, 0.2f);
}

TEST_F(FrameEncoderTest, SteadyStateReusesItsBuffers) {
    Material m(ShaderKind::Lit), t(ShaderKind::Transparent);
    for (int i = 0; i < 50; ++i) {
        frame_.AddMesh(box_, m, At(static_cast<float>(i % 5), static_cast<float>(i)));
        frame_.AddMesh(box_, t, At(static_cast<float>(i % 5), static_cast<float>(i)));
        UiQuad q;
        q.max = {5, 5};
        // The texture changes with every quad, so interface batches cannot merge and their list is
        // exercised at length too.
        q.texture = static_cast<TextureId>(i % 3);
        frame_.AddUi(q);
        frame_.AddParticle(Particle{});
    }
    Encode();
    // The first Encode may allocate while the buffers grow. From then on an unchanged address
    // shows that a vector was refilled in place.
    const auto* opaque = out_.opaque.data();
    const auto* ui = out_.uiVertices.data();
    const auto* particles = out_.particleVertices.data();
    const size_t meshes = frame_.meshes.capacity();
    // The frame is not cleared between these calls, so each one encodes the same amount of work,
    // as successive frames of a steady scene would.
    for (int k = 0; k < 3; ++k) {
        Encode();
        EXPECT_EQ(out_.opaque.data(), opaque);
        EXPECT_EQ(out_.uiVertices.data(), ui);
        EXPECT_EQ(out_.particleVertices.data(), particles);
    }
    frame_.Clear();
    EXPECT_EQ(frame_.meshes.capacity(), meshes) << "Clear keeps the frame's capacity";
}

TEST(NullRenderer, CountsWhatItIsGivenAndHasNoPixels) {
    NullRenderer r;
    std::string error;
    ASSERT_TRUE(r.Init(error));
    MeshData box;
    MeshBuilder b(box);
    b.AddBox({0, 0, 0}, {1, 1, 1});
    b.Finish();
    Material body(ShaderKind::Lit), outline(ShaderKind::Outline);
    FrameData f;
    f.AddMesh(box, body, outline, Matrix4(1.0f));
    f.AddUi(UiQuad{});
    f.AddParticle(Particle{});
    r.BeginFrame({540, 960});
    r.Render(f);
    // Body and outline were submitted in one call and count as one mesh draw, but both are counted
    // in the triangles: 2 materials * 12 triangles of the box = 24.
    EXPECT_EQ(r.Stats().meshDraws, 1);
    EXPECT_EQ(r.Stats().triangles, 24);
    EXPECT_EQ(r.Stats().uiQuads, 1);
    EXPECT_EQ(r.Stats().particles, 1);
    // Nothing reaches a graphics device, so the draw calls stay at 0 although the content is
    // counted.
    EXPECT_EQ(r.Stats().drawCalls, 0);
    EXPECT_EQ(r.FrameSize(), Vector2Int(540, 960));
    Bitmap pixels;
    EXPECT_FALSE(r.ReadPixels(pixels));
    EXPECT_FALSE(r.SaveScreenshotPng("/nonexistent/x.png", &error));
    // The error speaks of the missing pixels and not of the path, which could not be written to
    // either.
    EXPECT_NE(error.find("no pixels"), std::string::npos);
    const TextureId tex = r.CreateTexture(Bitmap(4, 4, 1), TextureFilter::Linear);
    EXPECT_NE(tex, kNoTexture);
    // Updating succeeds only while the id is live; after DestroyTexture the same call with the
    // same id has to fail.
    EXPECT_TRUE(r.UpdateTexture(tex, 0, 0, Bitmap(2, 2, 1)));
    r.DestroyTexture(tex);
    EXPECT_FALSE(r.UpdateTexture(tex, 0, 0, Bitmap(2, 2, 1)));
    // An empty bitmap gets no id at all, so callers can tell the failure by kNoTexture.
    EXPECT_EQ(r.CreateTexture(Bitmap(), TextureFilter::Linear), kNoTexture);
}

}  // namespace
