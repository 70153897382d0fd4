// Mesh data and the primitive builders: sound geometry, ids for the upload cache, validation,
// and the field-of-view fan layout.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/FrameData.h"
#include "engine/render/MeshBuilder.h"
#include "tests/render/MeshCheck.h"

using namespace engine;

namespace {

// Signed volume of a closed mesh: positive when its faces point outwards.
float SignedVolume(const MeshData& m) {
    float v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.positions[m.indices[t]];
        const Vector3& b = m.positions[m.indices[t + 1]];
        const Vector3& c = m.positions[m.indices[t + 2]];
        // Each term is the signed volume of the tetrahedron from the origin to one triangle.
        // Triangles facing away from the origin add and those facing it subtract, so the parts
        // outside a closed mesh cancel wherever the mesh sits. On an open surface the sum would
        // depend on the origin.
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

TEST(MeshBuilder, PrimitivesAreSoundAndClosedOnesEncloseTheirVolume) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        float volume;  // expected enclosed volume (0: open surface, not checked)
        float tolerance;
    };
    const float pi = 3.14159265f;
    const Vector2 star[] = {{0, 1},         {0.22f, 0.3f}, {0.95f, 0.3f},   {0.36f, -0.12f},
                            {0.59f, -0.8f}, {0, -0.38f},   {-0.59f, -0.8f}, {-0.36f, -0.12f},
                            {-0.95f, 0.3f}, {-0.22f, 0.3f}};
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             // The second argument is the full size, not half of it: 2 x 1 x 0.5 gives the
             // expected volume of 1.
             b.AddBox({1, 2, 3}, {2, 1, 0.5f});
         },
         1.0f, 1e-4f},
        {"ellipsoid",
         [](MeshBuilder& b) {
             // The radii multiply to 1 x 2 x 0.5 = 1, which leaves 4/3 pi. Flat facets cut inside
             // the curved surface, so the round shapes need a wider tolerance than the boxes.
             b.AddEllipsoid({0, 1, 0}, {1, 2, 0.5f}, 32, 24);
         },
         4.0f / 3.0f * pi * 1.0f, 0.05f},
        {"cylinder",
         [](MeshBuilder& b) {
             // With 48 sides the base is a polygon of area 24 x sin(7.5 degrees), about 3.133.
             // Times the height of 2 that is 6.265 against 6.283 for the true cylinder, well
             // inside the tolerance of 0.05.
             b.AddCylinder({0, 0, 0}, 1, 1, 2, 48);
         },
         2 * pi, 0.05f},
        {"cone",
         [](MeshBuilder& b) {
             b.AddCylinder({0, 0, 0}, 1, 0, 3, 48, false);
         },
         pi, 0.03f},
        {"frustum flat",
         [](MeshBuilder& b) {
             b.AddCylinder({0, 0, 0}, 1, 0.5f, 1, 6, false);
         },
         0, 0},
        {"torus",
         [](MeshBuilder& b) {
             // Torus volume is 2 x pi^2 x R x r^2, here with R = 2 and r^2 = 0.25, about 9.87.
             b.AddTorus({0, 0, 0}, 2, 0.5f, 48, 24);
         },
         2 * pi * pi * 2 * 0.25f, 0.3f},
        {"star prism", [&](MeshBuilder& b) { b.AddExtrudedPolygon(star, 0.2f); }, 0, 0},
        {"disc",
         [](MeshBuilder& b) {
             b.AddDisc({0, 0, 0}, 1, 16);
         },
         0, 0},
        {"transformed box",
         [](MeshBuilder& b) {
             // The negative y scale mirrors the box, which on its own would turn its triangles
             // inside out. The expected volume is +2 (1 x 2 x 1), so the builder has to restore
             // the winding under a mirroring transform.
             b.SetTransform(TrsMatrix({0, 1, 0}, EulerDegrees({30, 45, 0}), {1, -2, 1}));
             b.AddBox({0, 0, 0}, {1, 1, 1});
         },
         2.0f, 1e-3f},
    };
    for (const Case& c : cases) {
        MeshData m;
        m.name = c.name;
        MeshBuilder b(m);
        c.build(b);
        b.Finish();
        EXPECT_EQ(render_test::CheckMesh(m), "") << c.name;
        if (c.volume > 0) {
            // CheckMesh only compares winding with normals, so a mesh with both reversed would
            // pass it. The sign of the volume catches that case.
            EXPECT_NEAR(SignedVolume(m), c.volume, c.tolerance) << c.name;
        }
    }
}

TEST(MeshBuilder, ConcaveOutlineIsFilledWithoutOverlap) {
    // An L shape: area 3 on each face; a fan from one corner would cover 4.
    const Vector2 l[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    MeshData m;
    MeshBuilder b(m);
    b.AddExtrudedPolygon(l, 1.0f);
    b.Finish();
    float frontArea = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.positions[m.indices[t]];
        const Vector3 n =
            glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
        // Side walls have n.z = 0 and the back face points to -z, so this keeps the front face.
        // The cross product is twice the triangle's area, hence the half. A triangle flipped by a
        // bad fill would cancel out in a signed sum; here it is skipped and the excess area of the
        // others shows.
        if (n.z > 0) frontArea += glm::length(n) * 0.5f;
    }
    EXPECT_NEAR(frontArea, 3.0f, 1e-4f);
    // The depth is 1, so the volume equals the face area of 3.
    EXPECT_NEAR(SignedVolume(m), 3.0f, 1e-4f);
}

TEST(MeshBuilder, FanHasOriginThenRayPointsAndFacesUp) {
    MeshData fan;
    // 90 degrees in 9 steps puts the rays 10 degrees apart, from -45 to +45. Nine steps need ten
    // ray points, and the origin makes eleven.
    BuildFanMesh(fan, 90, 4, 9);
    ASSERT_EQ(fan.positions.size(), 11u);  // origin + rays + 1
    EXPECT_EQ(fan.indices.size(), 27u);    // 3 x (points - 1 - 1)
    EXPECT_EQ(fan.positions[0], Vector3(0.0f));
    EXPECT_NEAR(fan.positions[1].x, -4 * std::sin(45 * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(fan.positions[10].x, 4 * std::sin(45 * kDeg2Rad), 1e-5f);
    // Point 5 is the fifth ray, at -45 + 4 x 10 = -5 degrees. Cosine ignores the sign, so 5
    // degrees serves here.
    EXPECT_NEAR(fan.positions[5].z, 4 * std::cos(5 * kDeg2Rad), 1e-5f);
    for (const Vector3& n : fan.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    // Triangles share the origin and each starts at the ray where the previous one ended; this
    // order also makes them face up.
    const uint32_t expect[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fan.indices[static_cast<size_t>(i)], expect[i]);
    const uint32_t revision = fan.Revision();
    // The same object is rebuilt with one step, so the old 11 points must be dropped: the origin
    // and two ray points remain.
    BuildFanMesh(fan, 30, 1, 1);
    EXPECT_NE(fan.Revision(), revision) << "an in-place rebuild must reach the upload cache";
    EXPECT_EQ(fan.positions.size(), 3u);
}

TEST(MeshData, CopiesGetTheirOwnIdAndAssignmentMarksAChange) {
    MeshData a;
    a.name = "a";
    // A copy is a separate mesh that may change on its own, so it may not share the id the upload
    // cache knows the source by.
    MeshData b = a;
    EXPECT_NE(a.Id(), b.Id());
    const uint64_t id = b.Id();
    const uint32_t rev = b.Revision();
    // Assignment replaces the contents but not the identity: the id stays, and the new revision is
    // what shows that the data changed.
    b = a;
    EXPECT_EQ(b.Id(), id);
    EXPECT_NE(b.Revision(), rev);
    MeshData c = std::move(b);
    EXPECT_EQ(c.Id(), id) << "a move keeps the cache entry";
    EXPECT_NE(b.Id(), id);  // NOLINT: the moved-from mesh must not alias it
}

TEST(MeshData, ValidateNamesTheProblem) {
    // Builds a fresh sound triangle for each case, so a reported problem can come only from the
    // one change that case makes.
    const auto triangle = [] {
        MeshData m;
        m.name = "tri";
        m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        // Matches the winding: (0,1,0) x (1,0,0) = (0,0,-1).
        m.normals.assign(3, Vector3(0, 0, -1));
        m.indices = {0, 1, 2};
        return m;
    };
    struct Case {
        const char* what;
        std::function<void(MeshData&)> breakIt;
        const char* message;  // part of the expected text; empty: valid
    };
    const Case cases[] = {
        {"sound", [](MeshData&) {}, ""},
        {"index out of range", [](MeshData& m) { m.indices[2] = 3; }, "out of range"},
        {"missing normal", [](MeshData& m) { m.normals.pop_back(); }, "normals"},
        {"colour count", [](MeshData& m) { m.colors.assign(2, Color::White()); }, "colours"},
        {"uv count", [](MeshData& m) { m.uvs.assign(4, Vector2(0)); }, "uvs"},
        {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "multiple of 3"},
        {"sub-mesh past the end",
         [](MeshData& m) {
             // Entries are first index and index count. The second range would end at 3 + 3 = 6,
             // but the triangle has only 3 indices.
             m.subMeshes = {{0, 3}, {3, 3}};
         },
         "sub-mesh 1"},
    };
    for (const Case& c : cases) {
        MeshData m = triangle();
        c.breakIt(m);
        const std::string v = m.Validate();
        // Searching for an empty string succeeds in any text, so the sound case needs its own
        // check that nothing was reported.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(v, "") << c.what;
        } else {
            EXPECT_NE(v.find(c.message), std::string::npos) << c.what << ": " << v;
            EXPECT_NE(v.find("'tri'"), std::string::npos) << c.what;
        }
    }
}

// An outline pushes its hull out along the normals; a hull that is not welded splits at every
// seam of flat faces (a box's edges) and opens cracks in the outline.
TEST(MeshBuilder, WeldedOutlineHullsAreClosedWithOutwardNormals) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        size_t weldedVertices;   // 0: fewer than built, no exact figure
        // False for the torus, whose centre lies in the hole so that its inner wall faces the
        // centre, and for the bolt, which has reflex corners.
        bool starShaped = true;  // every point sees the centre (no reflex corners)
    };
    const Vector2 bolt[] = {{0.05f, 0.42f}, {-0.22f, -0.02f}, {-0.02f, -0.02f}, {-0.12f, -0.42f},
                            {0.22f, 0.08f}, {0.02f, 0.08f},   {0.14f, 0.42f}};
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.AddBox({0, 0, 0}, {1, 2, 3});
         },
         8},
        {"ellipsoid",
         [](MeshBuilder& b) {
             // 5 stacks leave 4 rings of 8 vertices between the poles, and each pole welds to one
             // vertex: 34 in all.
             b.AddEllipsoid({0, 0, 0}, {1, 2, 1}, 8, 5);
         },
         8 * 4 + 2},
        {"flat cylinder with caps",
         [](MeshBuilder& b) {
             b.AddCylinder({0, -0.5f, 0}, 1, 1, 1, 10, false, true);
         },
         0},
        {"cone",
         [](MeshBuilder& b) {
             b.AddCylinder({0, -0.5f, 0}, 1, 0, 1, 8, true, true);
         },
         0},
        {"torus",
         [](MeshBuilder& b) {
             b.AddTorus({0, 0, 0}, 1, 0.3f, 12, 6);
         },
         12 * 6, false},
        {"extruded concave polygon", [&](MeshBuilder& b) { b.AddExtrudedPolygon(bolt, 0.2f); }, 14,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData built;
        MeshBuilder b(built);
        c.build(b);
        b.Finish();
        const MeshData hull = WeldForOutline(built);
        EXPECT_EQ(render_test::CheckMesh(hull), "");
        // An open edge is a place where the hull would crack apart once pushed out.
        EXPECT_EQ(engine::OpenEdgeCount(hull), 0u);
        if (c.weldedVertices) {
            EXPECT_EQ(hull.VertexCount(), c.weldedVertices);
        } else {
            EXPECT_LT(hull.VertexCount(), built.VertexCount());
        }
        // Guards against a hull whose winding and normals are both reversed, which CheckMesh would
        // accept.
        EXPECT_GT(SignedVolume(hull), 0.0f);
        // Pushed out, every vertex moves away from the middle (these shapes are star-shaped
        // about their centre), so the outline grows around the shape rather than into it.
        for (size_t i = 0; c.starShaped && i < hull.VertexCount(); ++i) {
            const Vector3 out = hull.positions[i] - hull.bounds.center;
            EXPECT_GT(glm::dot(hull.normals[i], out), 0.0f) << "vertex " << i;
        }
        EXPECT_TRUE(hull.colors.empty());
        // Welding merges vertices but must not move the surface, so the bounds stay those of the
        // built mesh.
        EXPECT_EQ(hull.bounds.extents, built.bounds.extents);
    }
    // Primitives that touch weld where they meet, and the shell stays closed.
    MeshData two;
    MeshBuilder b(two);
    // The two unit cubes meet in the plane x = 0. Each has 8 corners and 4 of them coincide, so
    // welding leaves 8 + 8 - 4 = 12.
    b.AddBox({-0.5f, 0, 0}, {1, 1, 1});
    b.AddBox({0.5f, 0, 0}, {1, 1, 1});
    b.Finish();
    const MeshData hull = WeldForOutline(two);
    EXPECT_EQ(engine::OpenEdgeCount(hull), 0u);
    EXPECT_EQ(hull.VertexCount(), 12u);
}

TEST(MeshData, ExtraMaterialsDrawTheLastSubMesh) {
    MeshData m;
    // Only index ranges are looked up here, so the indices need no vertices behind them.
    m.indices.assign(12, 0);
    EXPECT_EQ(m.GetSubMesh(1).indexCount, 12u) << "one implicit sub-mesh";
    m.subMeshes = {{0, 6}, {6, 6}};
    EXPECT_EQ(m.GetSubMesh(0).firstIndex, 0u);
    EXPECT_EQ(m.GetSubMesh(1).firstIndex, 6u);
    // A sub-mesh number past the end falls back to the last range, which starts at 6.
    EXPECT_EQ(m.GetSubMesh(5).firstIndex, 6u);
}

TEST(MeshData, RecalculatedNormalsKeepFlatFacesFlatAndSmoothSharedOnes) {
    MeshData m;
    MeshBuilder b(m);
    b.AddBox({0, 0, 0}, {1, 1, 1});
    b.Finish();
    // Copied because RecalculateNormals overwrites the normals in place. Box faces do not share
    // vertices, so the result must equal the built normals.
    const std::vector<Vector3> built = m.normals;
    m.RecalculateNormals();
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_LT(glm::length(m.normals[i] - built[i]), 1e-5f);
    // Two triangles sharing an edge at a right angle: the shared vertices average.
    MeshData roof;
    roof.positions = {{0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {-1, 1, 0}};
    roof.indices = {0, 1, 2, 0, 3, 1};
    roof.RecalculateNormals();
    // The face normals point along (-1,1,0) and (1,1,0). The triangles are equal in size, so x
    // cancels at the shared vertex and the average points straight up.
    EXPECT_NEAR(roof.normals[0].x, 0.0f, 1e-5f);
}

TEST(MeshData, FlatShadedWhenEveryTriangleHasOneNormalAndOneTintMask) {
    const auto built = [](const std::function<void(MeshBuilder&)>& add) {
        MeshData m;
        MeshBuilder b(m);
        add(b);
        b.Finish();
        return m;
    };
    MeshData box = built([](MeshBuilder& b) { b.AddBox({0, 0, 0}, {1, 2, 3}); });
    MeshData ball = built([](MeshBuilder& b) { b.AddEllipsoid({0, 0, 0}, Vector3(1), 12, 8); });
    MeshData bentBox = box;
    // The bend of 1e-3 must count as a different normal, while the 1e-6 below must not; the
    // threshold of IsFlatShaded has to lie between them.
    bentBox.normals[bentBox.indices[1]] += Vector3(0, 1e-3f, 0);
    MeshData roundingBox = box;  // a difference of rounding only
    roundingBox.normals[roundingBox.indices[1]] += Vector3(0, 1e-6f, 0);
    MeshData maskedBox = box;  // one corner keeps its vertex colour, the others take the tint
    maskedBox.colors.assign(maskedBox.positions.size(), Color::White());
    maskedBox.colors[maskedBox.indices[2]].a = 0.0f;
    const struct {
        const char* name;
        // A reference, so the meshes are not copied. The temporary in the last row lives as long
        // as the array, because brace initialisation binds it directly.
        const MeshData& mesh;
        bool flat;
    } cases[] = {
        {"box", box, true},
        {"ellipsoid (shared, smoothed corners)", ball, false},
        {"box with one bent corner normal", bentBox, false},
        {"box with a rounding difference", roundingBox, true},
        {"box with one corner outside the tint mask", maskedBox, false},
        {"no triangles", MeshData{}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.mesh.IsFlatShaded(), c.flat) << c.name;
}

}  // namespace
