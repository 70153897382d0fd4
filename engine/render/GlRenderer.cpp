// GL ES 3.0 implementation of the renderer.
//
// [SECTION] programs  [SECTION] meshes  [SECTION] textures  [SECTION] frame passes
#include <epoxy/gl.h>
// epoxy first: it replaces the system GL headers.
#include "engine/render/GlRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlState.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleAtlas.h"

namespace engine {

using namespace gl_detail;

namespace {

// Uploads and draws encoded frames through GL, keeping meshes, textures, programs and stream
// buffers in Impl between frames. Init needs a current context and must succeed before anything is
// drawn. BeginFrame then gives the drawable size, and Render encodes the frame and draws opaque
// batches, background, transparent batches, effects and interface in that order. With
// multisampling on, the passes go to an offscreen target that is resolved and copied to the
// window, and ReadPixels reads the resolved copy. The passes share a frame counter, which dates
// mesh uploads and program uniforms, and a state cache, which Render resets before drawing.
constexpr int kMeshKinds = 6;
// A mesh not drawn for this many frames loses its upload (it is uploaded again if it returns).
constexpr int64_t kMeshEvictFrames = 600;

// Interleaved layout of an uploaded mesh: 12 + 12 + 8 + 4 = 36 bytes a vertex. Prepare takes the
// attribute offsets from this struct, so fields may be reordered freely, but a changed type or
// component count must be matched in its glVertexAttribPointer calls.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint32_t color;
};

// GL objects of one MeshData. A zero vao means the objects have yet to be generated; revision is
// the mesh revision last uploaded, and when it differs from the mesh's own Prepare uploads again
// into the same buffers.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t revision = 0;
    // Frame of the last upload or cache hit; EvictUnused measures the idle time from here.
    int64_t lastUsed = 0;
    bool flat = false;  // every triangle flat: lit draws take the per-vertex variant
};

// The size and channel count are kept beside the name because UpdateTexture checks a region
// against them and DrawUi picks its shader by the channel count.
struct GpuTexture {
    GLuint name = 0;
    int width = 0, height = 0, channels = 0;
};

// Locations start at -1 and stay there for a uniform the linked variant does not have. GL ignores
// glUniform calls on location -1, so the draw code sets the same list for each variant without
// testing which uniforms exist.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, view = -1, outlineWidth = -1;
    GLint color = -1, emission = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint fogColor = -1, fogParams = -1, cameraPos = -1, meshRadius = -1, tex = -1;
    int64_t frameSet = -1;  // frame whose per-frame uniforms are loaded
};

// The switch has no default, so a compiler can warn when a new factor is not handled; the return
// after it gives a value outside the enumerators a defined result.
GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Lit and Transparent share one define, so their shaders are the same and they differ by the
// material's blend and depth settings. The strings end in a newline because LinkMeshProgram
// appends further defines straight after.
const char* KindDefine(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
        case ShaderKind::Transparent:
            return "#define LIT 1\n";
        case ShaderKind::Unlit:
            return "#define UNLIT 1\n";
        case ShaderKind::Outline:
            return "#define OUTLINE 1\n";
        case ShaderKind::Particles:
            return "#define ADDITIVE 1\n";
        case ShaderKind::Cone:
            return "#define CONE 1\n";
    }
    return "";
}

}  // namespace

// Holds the renderer's whole state in one object, so that Shutdown can go back to the start by
// assigning a fresh Impl. A new member takes its reset value from its initializer here.
struct GlRenderer::Impl {
    GlRendererOptions options;
    bool initialized = false;
    bool desktopGl = false;
    bool software = false;  // the driver rasterises on the CPU
    // Drawable size in pixels, set by BeginFrame. Render and ReadPixels do nothing while either
    // side is zero or less.
    Vector2Int size{0, 0};
    // Counts the Render calls that got past the size check. It is raised before drawing, so the
    // first frame is 1 and a program's initial frameSet of -1 cannot match it.
    int64_t frame = 0;

    // Mesh programs by kind, shape and fog. The plain shape with fog is linked at start; the
    // others the first time a draw needs them: the textured shape for textured materials, the
    // flat one for lit kinds on flat meshes, the vertex-lit one for untextured lit kinds when
    // lighting is per vertex, and the fog-free ones for draws the fog does not reach (most of a
    // level: a software rasteriser pays for the fog on every pixel).
    enum Shape { kPlain, kTextured, kFlat, kVertexLit, kShapes };
    // The first index is the ShaderKind value itself, so the kinds must run from 0 to kMeshKinds -
    // 1. That gives 6 * 4 * 2 = 48 slots, of which BuildPrograms fills six; an id of 0 marks a
    // variant not linked yet.
    MeshProgram meshPrograms[kMeshKinds][kShapes][2];  // [kind][shape][fog-free]
    GLuint effectProgram = 0, uiProgram = 0, bgProgram = 0;
    GLint effViewProj = -1, effView = -1, effTex = -1, effTextured = -1, effAdditive = -1,
          effFogColor = -1, effFogParams = -1;
    GLint uiScreen = -1, uiTex = -1;
    // The interface shader without fills and shine, for batches that use neither.
    GLuint uiPlainProgram = 0;
    GLint uiPlainScreen = -1, uiPlainTex = -1;
    GLint bgTop = -1, bgBottom = -1;

    // Keyed by MeshData::Id. An unordered_map keeps its elements in place when it rehashes, so the
    // pointer Prepare returns holds until that entry is erased.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    // Interleaving buffer reused by successive uploads, so it keeps the capacity of the largest
    // mesh so far.
    std::vector<MeshVertex> uploadScratch;

    std::vector<GpuTexture> textures;  // index id - 1; name 0 marks a free slot
    GLuint whiteTexture = 0, particleTexture = 0;
    int maxTextureSize = 0;

    GLuint effectVao = 0, particleVao = 0, uiVao = 0, emptyVao = 0;
    StreamBuffer ribbonVbo, ribbonIbo{0, GL_ELEMENT_ARRAY_BUFFER, 0}, particleVbo, uiVbo;
    // One index list serves particles and interface alike, since both store four vertices per quad
    // in the same corner order.
    StreamBuffer quadIbo{0, GL_ELEMENT_ARRAY_BUFFER, 0};
    StreamBuffer instanceVbo;
    // Number of quads the uploaded index list covers, not the number drawn.
    size_t quadIboQuads = 0;
    std::vector<uint32_t> quadIndices;

    // Multisampled target, and a plain one it resolves into: ES only resolves between buffers
    // of the same format, which the window's own buffer need not have.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0, resolveFbo = 0, resolveColor = 0;
    Vector2Int msaaSize{0, 0};

    FrameEncoder encoder;
    EncodedFrame encoded;
    RenderStats stats;
    StateCache state;
    // The frame being drawn, set only during Render. It points at the caller's object, so it is
    // cleared at the end rather than left to dangle.
    const FrameData* current = nullptr;

    // The options with the automatic choices made for this driver.
    [[nodiscard]] GlRendererOptions Resolved(GlRendererOptions o) const {
        // Reads software, so Init has to identify the driver first. Only the automatic values are
        // replaced: with the automatic setting a CPU driver gets 0 samples and others get 4, while
        // an explicit count passes through unchanged.
        if (o.msaaSamples == GlRendererOptions::kAutoSamples) o.msaaSamples = software ? 0 : 4;
        if (o.vertexLighting == GlRendererOptions::kAutoLighting)
            o.vertexLighting = software ? 1 : 0;
        return o;
    }

    // [SECTION] programs
    bool LinkMeshProgram(MeshProgram& mp, ShaderKind kind, Shape shape, bool fogFree,
                         std::string& error) {
        // The defines select the variant from one shared source. A textured Lit draw out of the
        // fog's reach, for example, gets "#define LIT 1", "#define TEXTURED 1" and "#define NO_FOG
        // 1", one to a line.
        std::string defines = KindDefine(kind);
        if (shape == kTextured) defines += "#define TEXTURED 1\n";
        if (shape == kFlat) defines += "#define FLAT 1\n";
        if (shape == kVertexLit) defines += "#define VERTEX_LIT 1\n";
        if (fogFree) defines += "#define NO_FOG 1\n";
        mp.id = LinkProgram(desktopGl, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment,
                            defines.c_str(), error);
        // On failure the id stays 0, so the slot still counts as unlinked, and the message is left
        // in error for the caller.
        if (!mp.id) return false;
        const GLuint p = mp.id;
        mp.viewProj = glGetUniformLocation(p, "u_viewProj");
        mp.view = glGetUniformLocation(p, "u_view");
        mp.outlineWidth = glGetUniformLocation(p, "u_outlineWidth");
        mp.color = glGetUniformLocation(p, "u_color");
        mp.emission = glGetUniformLocation(p, "u_emission");
        mp.lightDir = glGetUniformLocation(p, "u_lightDir");
        mp.lightColor = glGetUniformLocation(p, "u_lightColor");
        mp.ambient = glGetUniformLocation(p, "u_ambient");
        mp.fogColor = glGetUniformLocation(p, "u_fogColor");
        mp.fogParams = glGetUniformLocation(p, "u_fogParams");
        mp.cameraPos = glGetUniformLocation(p, "u_cameraPos");
        mp.meshRadius = glGetUniformLocation(p, "u_meshRadius");
        mp.tex = glGetUniformLocation(p, "u_tex");
        // Uniform values belong to the program object, so a newly linked program has none of this
        // frame's values and LoadFrameUniforms must run for it.
        mp.frameSet = -1;
        return true;
    }

    // Links what any frame may need, so that a shader error shows up as a failed Init and not in
    // the middle of a level. It stops at the first failure and leaves the reason in error.
    bool BuildPrograms(std::string& error) {
        for (int k = 0; k < kMeshKinds; ++k) {
            if (!LinkMeshProgram(meshPrograms[k][kPlain][0], static_cast<ShaderKind>(k), kPlain,
                                 false, error))
                return false;
        }
        effectProgram = LinkProgram(desktopGl, gl_shaders::kEffectVertex,
                                    gl_shaders::kEffectFragment, "", error);
        if (!effectProgram) return false;
        effViewProj = glGetUniformLocation(effectProgram, "u_viewProj");
        effView = glGetUniformLocation(effectProgram, "u_view");
        effTex = glGetUniformLocation(effectProgram, "u_tex");
        effTextured = glGetUniformLocation(effectProgram, "u_textured");
        effAdditive = glGetUniformLocation(effectProgram, "u_additive");
        effFogColor = glGetUniformLocation(effectProgram, "u_fogColor");
        effFogParams = glGetUniformLocation(effectProgram, "u_fogParams");
        uiProgram =
            LinkProgram(desktopGl, gl_shaders::kUiVertex, gl_shaders::kUiFragment, "", error);
        if (!uiProgram) return false;
        uiScreen = glGetUniformLocation(uiProgram, "u_screen");
        uiTex = glGetUniformLocation(uiProgram, "u_tex");
        // Built from the same sources as uiProgram, so both read the UiVertex layout and DrawUi
        // can switch between them without changing vertex state.
        uiPlainProgram = LinkProgram(desktopGl, gl_shaders::kUiVertex, gl_shaders::kUiFragment,
                                     "#define PLAIN 1\n", error);
        if (!uiPlainProgram) return false;
        uiPlainScreen = glGetUniformLocation(uiPlainProgram, "u_screen");
        uiPlainTex = glGetUniformLocation(uiPlainProgram, "u_tex");
        bgProgram = LinkProgram(desktopGl, gl_shaders::kBackgroundVertex,
                                gl_shaders::kBackgroundFragment, "", error);
        if (!bgProgram) return false;
        bgTop = glGetUniformLocation(bgProgram, "u_top");
        bgBottom = glGetUniformLocation(bgProgram, "u_bottom");
        return true;
    }

    // [SECTION] meshes
    GpuMesh* Prepare(const MeshData& mesh) {
        // An unchanged mesh costs one lookup and no GL call. A raised revision falls through to a
        // new upload, which reuses the entry and its GL objects.
        auto it = meshes.find(mesh.Id());
        if (it != meshes.end() && it->second.revision == mesh.Revision()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        // Validated before meshes[] can insert anything, so a mesh that is refused leaves the map
        // as it was. The exception passes out through Render.
        const std::string problem = mesh.Validate();
        if (!problem.empty()) throw std::invalid_argument("cannot draw " + problem);
        GpuMesh& g = meshes[mesh.Id()];
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            // The vertex array must be bound first: it records the index buffer binding, and each
            // glVertexAttribPointer call stores the array buffer bound at that moment. The buffer
            // handles must therefore stay the same for the later re-uploads to be seen.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            // Normalised bytes reach the shader as floats, 255 as 1.0, so the default 0xffffffff
            // below is opaque white.
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            // Per-instance world and normal matrices (locations 4-7 and 8-10); their pointers
            // are set for each batch.
            for (GLuint a = 4; a <= 10; ++a) {
                glEnableVertexAttribArray(a);
                // A divisor of 1 moves the attribute on once per instance instead of once per
                // vertex.
                glVertexAttribDivisor(a, 1);
            }
        } else {
            // Binding the vertex array brings back its index buffer but not GL_ARRAY_BUFFER, which
            // is not part of its state. Without the second bind the vertex data would go into
            // whichever array buffer was bound last.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        // The positions set the vertex count, and normals is read at each of those indices. Empty
        // uvs or colors are replaced by (0, 0) and white; when present they are read at the same
        // indices.
        const size_t n = mesh.positions.size();
        uploadScratch.resize(n);
        for (size_t i = 0; i < n; ++i) {
            MeshVertex& v = uploadScratch[i];
            std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
            std::memcpy(v.normal, &mesh.normals[i], sizeof v.normal);
            const Vector2 uv = mesh.uvs.empty() ? Vector2(0.0f) : mesh.uvs[i];
            v.uv[0] = uv.x;
            v.uv[1] = uv.y;
            v.color = mesh.colors.empty() ? 0xffffffffu : PackColor(mesh.colors[i]);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)),
                     uploadScratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Unbound so that a later index buffer binding cannot replace the one recorded for this
        // mesh.
        glBindVertexArray(0);
        // Worked out once per upload and kept, since DrawBatch asks for it with each batch.
        g.flat = mesh.IsFlatShaded();
        g.revision = mesh.Revision();
        g.lastUsed = frame;
        ++stats.meshUploads;
        return &g;
    }

    // Deletes the GL objects and zeroes the entry but leaves it in the map; the callers erase it
    // or clear the map. GL skips names of 0.
    void Free(GpuMesh& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        g = {};
    }

    // Render calls this on every 60th frame, so a mesh goes somewhat later than the limit. One
    // last used in frame 10 is 590 frames old at frame 600 and stays, then is 650 old at frame 660
    // and is freed.
    void EvictUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kMeshEvictFrames) {
                Free(it->second);
                // erase returns the next iterator; the erased one must not be advanced.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // [SECTION] textures
    GpuTexture* Texture(TextureId id) {
        if (id == kNoTexture || id > textures.size()) return nullptr;
        GpuTexture& t = textures[id - 1];
        return t.name ? &t : nullptr;
    }

    // Falls back to the white texture, so a missing or destroyed texture still leaves something
    // valid to sample. DrawBatch compares the result with whiteTexture to notice the fallback.
    GLuint TextureName(TextureId id) {
        const GpuTexture* t = Texture(id);
        return t ? t->name : whiteTexture;
    }

    // Leaves the new texture bound on the active unit, so the passes bind their own before
    // drawing. Being static, it also serves Init for the white and particle textures, which have
    // no TextureId.
    static GLuint MakeTexture(const Bitmap& image, TextureFilter filter) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Rows are tightly packed. With GL's default alignment of 4, a one-channel image 5 pixels
        // wide would be read with 8 bytes to a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool single = image.channels == 1;
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        // The minifying filter has to be set: GL's default expects mipmaps, and as none are
        // uploaded the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        // Clamping keeps linear filtering at a border from mixing in texels of the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (single) {
            // A one-channel texture reads as white with its value in alpha (glyph coverage).
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            // Set one component at a time because ES 3.0 lacks desktop GL's combined
            // GL_TEXTURE_SWIZZLE_RGBA parameter.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        return name;
    }

    // [SECTION] frame passes
    void ReleaseMsaa() {
        // EnsureMsaa generates the five objects together, so msaaFbo alone tells whether they
        // exist. It is zeroed below, which makes the next EnsureMsaa build them anew.
        if (!msaaFbo) return;
        const GLuint fbos[2] = {msaaFbo, resolveFbo};
        glDeleteFramebuffers(2, fbos);
        const GLuint rbos[3] = {msaaColor, msaaDepth, resolveColor};
        glDeleteRenderbuffers(3, rbos);
        msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = 0;
        msaaSize = {0, 0};
    }

    // Builds or resizes the multisampled target and its resolve target, and returns early while
    // the size is unchanged. A resize keeps the object names and gives them new storage. A changed
    // sample count is not noticed here, so SetOptions calls ReleaseMsaa for it.
    void EnsureMsaa() {
        if (options.msaaSamples <= 0) return;
        if (msaaFbo && msaaSize == size) return;
        if (!msaaFbo) {
            glGenFramebuffers(1, &msaaFbo);
            glGenRenderbuffers(1, &msaaColor);
            glGenRenderbuffers(1, &msaaDepth);
            glGenFramebuffers(1, &resolveFbo);
            glGenRenderbuffers(1, &resolveColor);
        }
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Storage with more samples than the driver allows is a GL error, so the request is
        // capped: 8 asked for with a limit of 4 gives 4.
        const GLsizei samples = std::min(options.msaaSamples, static_cast<int>(maxSamples));
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        // Must have the same sample count as the colour buffer, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x,
                                         size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        // The same format as the multisampled colour, as the resolving blit needs. It has no depth
        // buffer because only colour is copied into it.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor);
        msaaSize = size;
    }

    // Grows the shared index list to cover at least the given quads. The vertex array that is to
    // use it must be bound by the caller, because an upload binds the index buffer. An early
    // return binds nothing, which is why the callers bind quadIbo themselves afterwards.
    void EnsureQuadIndices(size_t quads) {
        if (quads <= quadIboQuads) return;
        // At least doubles, so that slowly rising counts do not rebuild the list each frame. From
        // empty, 10 quads give 1024; 1500 then give 2048; 5000 after that give exactly 5000, as
        // doubling would reach only 4096.
        const size_t want = std::max<size_t>(quads, std::max<size_t>(quadIboQuads * 2, 1024));
        quadIndices.resize(want * 6);
        for (size_t q = 0; q < want; ++q) {
            // Quad 2 starts at vertex 8 and gets the indices 8, 10, 9 and 9, 10, 11: two triangles
            // that share the edge between corners 1 and 2.
            const auto b = static_cast<uint32_t>(q * 4);
            // Corners 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
            const uint32_t idx[6] = {b, b + 2, b + 1, b + 1, b + 2, b + 3};
            std::memcpy(&quadIndices[q * 6], idx, sizeof idx);
        }
        quadIbo.Upload(quadIndices.data(), quadIndices.size() * sizeof(uint32_t));
        quadIboQuads = want;
    }

    // Loads camera, light and fog once per program and frame, however many batches use the
    // program. The program must already be in use, since glUniform acts on the current one, and
    // current must be set.
    void LoadFrameUniforms(MeshProgram& p) {
        if (p.frameSet == frame) return;
        const FrameData& f = *current;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(encoded.viewProjection));
        glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(encoded.view));
        Vector3 dir = f.light.direction;
        // A direction of nearly zero length cannot be normalised without dividing by about zero,
        // which would spread NaN into the lighting, so straight down is used instead.
        dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vector3(0, -1, 0);
        glUniform3fv(p.lightDir, 1, glm::value_ptr(dir));
        const Color& lc = f.light.color;
        glUniform3f(p.lightColor, lc.r * f.light.intensity, lc.g * f.light.intensity,
                    lc.b * f.light.intensity);
        glUniform3f(p.ambient, f.light.ambient.r, f.light.ambient.g, f.light.ambient.b);
        glUniform4f(p.fogColor, f.fog.color.r, f.fog.color.g, f.fog.color.b, 1.0f);
        // The third component is the fog switch, 1 or 0, sent beside the start and end distances.
        glUniform3f(p.fogParams, f.fog.start, f.fog.end, f.fog.enabled ? 1.0f : 0.0f);
        glUniform3fv(p.cameraPos, 1, glm::value_ptr(encoded.cameraPosition));
        glUniform1i(p.tex, 0);
        p.frameSet = frame;
    }

    // Draws one batch: readies the mesh, picks and if needed links the program variant, sets state
    // and material uniforms, then points the instance attributes at the batch's slice. The
    // instance buffer must have been uploaded for this frame. A refused mesh or a variant that
    // will not link throws out of Render.
    void DrawBatch(const engine::DrawBatch& b) {
        const Material& m = *b.material;
        // Skipped before Prepare, so with outlines off these batches neither upload a mesh nor
        // count as a use of it.
        if (m.kind == ShaderKind::Outline && !options.outlines) return;
        GpuMesh* g = Prepare(*b.mesh);
        const GLuint tex = TextureName(m.texture);
        // A material whose texture is gone gets the white texture and takes an untextured shape.
        const bool textured = m.texture != kNoTexture && tex != whiteTexture;
        const bool lit = m.kind == ShaderKind::Lit || m.kind == ShaderKind::Transparent;
        // Tested in order of precedence: a texture wins over per-vertex lighting, and that over
        // flat shading. An untextured lit draw of a flat mesh is kVertexLit with the option on and
        // kFlat with it off; unlit kinds without a texture are kPlain.
        const Shape shape = textured                             ? kTextured
                            : lit && options.vertexLighting == 1 ? kVertexLit
                            : lit && g->flat                     ? kFlat
                                                                 : kPlain;
        MeshProgram& p = meshPrograms[static_cast<int>(m.kind)][shape][b.fogFree ? 1 : 0];
        // A variant is linked at its first use, so the frame that first needs it bears the cost,
        // and later frames find the id set.
        if (p.id == 0) {
            std::string error;
            if (!LinkMeshProgram(p, m.kind, shape, b.fogFree, error))
                throw std::runtime_error("mesh shader variant: " + error);
        }
        // Must come before the uniforms below, which go to the program in use.
        state.Use(p.id);
        LoadFrameUniforms(p);
        const bool blends = m.Blends();
        state.Blend(blends, ToGl(m.SrcBlend()), ToGl(m.DstBlend()));
        state.DepthWrite(m.ZWrite());
        state.Cull(m.kind == ShaderKind::Outline ? 2 : m.kind == ShaderKind::Cone ? 0 : 1);
        // A negative scale turns the triangles' winding round. Without this switch, culling would
        // drop the wrong side of mirrored meshes.
        state.FrontFace(b.mirrored);

        glUniform1f(p.outlineWidth,
                    m.kind == ShaderKind::Outline ? m.GetFloat(kPropWidth, 0.03f) : 0.0f);
        // The outline default is a dark violet where other kinds default to white; both are only
        // the fallback handed to GetColor.
        const Color fallback =
            m.kind == ShaderKind::Outline ? Color{0.12f, 0.10f, 0.18f, 1.0f} : Color::White();
        const Color c = m.GetColor(kPropColor, fallback);
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
        const Color e = m.GetColor(kPropEmissionColor, Color::Clear());
        glUniform4f(p.emission, e.r, e.g, e.b, e.a);
        glUniform1f(p.meshRadius, m.GetFloat(kPropMeshRadius, 1.0f));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);

        glBindVertexArray(g->vao);
        // ES 3.0 has no base instance: point the instance attributes at this batch's slice.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.name);
        // Attribute pointers take byte offsets. With a 64-byte matrix and nine floats an instance
        // is 100 bytes, so a batch starting at instance 3 has its base at 300 and its second
        // normal column at 300 + 64 + 12 = 376.
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
        for (GLuint col = 0; col < 4; ++col) {
            // A matrix attribute takes one location per column, so the world matrix fills 4 to 7
            // and the normal matrix 8 to 10. The calls change the mesh's own vertex array, hence
            // they are repeated for each batch.
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, world) +
                                                          col * sizeof(Vector4)));
        }
        for (GLuint col = 0; col < 3; ++col) {
            glVertexAttribPointer(8 + col, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, normal) +
                                                          col * 3 * sizeof(float)));
        }
        // The offset is in bytes, so firstIndex is scaled by the 4-byte index size; it is widened
        // first so that the product is not cut off at 32 bits on 64-bit platforms.
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(b.range.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(b.range.firstIndex) * sizeof(uint32_t)),
            static_cast<GLsizei>(b.instanceCount));
        ++stats.drawCalls;
        // Counts triangles over all instances: 36 indices drawn 5 times add 12 * 5 = 60.
        stats.triangles += static_cast<int>(b.range.indexCount / 3 * b.instanceCount);
    }

    // Draws one triangle for a gradient background; with other backgrounds the clear colour stays
    // as it is. It must run after the opaque batches, whose depth keeps it off covered pixels, and
    // before the transparent ones, which blend over it.
    void DrawBackground(const Camera& cam) {
        if (cam.background == CameraBackground::Gradient) {
            state.DepthTest(true);  // LEQUAL against the cleared far depth
            state.DepthWrite(false);
            state.Blend(false, GL_ONE, GL_ZERO);
            state.Cull(0);
            state.Use(bgProgram);
            glUniform4f(bgTop, cam.gradientTop.r, cam.gradientTop.g, cam.gradientTop.b, 1.0f);
            glUniform4f(bgBottom, cam.gradientBottom.r, cam.gradientBottom.g, cam.gradientBottom.b,
                        1.0f);
            // The draw reads no attributes, but a core profile context still needs a vertex array
            // bound.
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
        }
    }

    // Loads the full set on each call, since ribbons and particles share the program and the two
    // flags change between their draws. It makes the program current itself.
    void SetEffectUniforms(bool textured, bool additive) {
        state.Use(effectProgram);
        glUniformMatrix4fv(effViewProj, 1, GL_FALSE, glm::value_ptr(encoded.viewProjection));
        glUniformMatrix4fv(effView, 1, GL_FALSE, glm::value_ptr(encoded.view));
        glUniform1i(effTex, 0);
        glUniform1f(effTextured, textured ? 1.0f : 0.0f);
        glUniform1f(effAdditive, additive ? 1.0f : 0.0f);
        const Fog& fog = current->fog;
        glUniform4f(effFogColor, fog.color.r, fog.color.g, fog.color.b, 1.0f);
        glUniform3f(effFogParams, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
    }

    // Draws ribbons, then particles, each with alpha blending before additive. Depth is tested but
    // not written, so the world hides effects while effects do not cut holes into one another.
    void DrawEffects() {
        state.DepthTest(true);
        state.DepthWrite(false);
        state.Cull(0);
        if (!encoded.ribbonIndices.empty()) {
            glBindVertexArray(effectVao);
            ribbonVbo.Upload(encoded.ribbonVertices.data(),
                             encoded.ribbonVertices.size() * sizeof(EffectVertex));
            ribbonIbo.Upload(encoded.ribbonIndices.data(),
                             encoded.ribbonIndices.size() * sizeof(uint32_t));
            // The index list holds the alpha part first, so the additive part is the rest. With 90
            // indices of which 30 are alpha, the second draw takes 60 from byte offset 120.
            const auto alphaCount = static_cast<GLsizei>(encoded.ribbonAlphaIndexCount);
            const auto addCount = static_cast<GLsizei>(encoded.ribbonIndices.size()) - alphaCount;
            if (alphaCount > 0) {
                SetEffectUniforms(false, false);
                state.Blend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDrawElements(GL_TRIANGLES, alphaCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
            if (addCount > 0) {
                SetEffectUniforms(false, true);
                state.Blend(true, GL_SRC_ALPHA, GL_ONE);
                glDrawElements(
                    GL_TRIANGLES, addCount, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(alphaCount) * sizeof(uint32_t)));
                ++stats.drawCalls;
            }
        }
        const uint32_t total = encoded.particleAlphaCount + encoded.particleAdditiveCount;
        if (total > 0) {
            // Bind the pass's vertex state first: growing the quad indices binds the index
            // buffer, which would otherwise land in the last mesh's vertex state.
            glBindVertexArray(particleVao);
            EnsureQuadIndices(total);
            // Needed even when the list did not grow: the particle vertex array is set up without
            // an index buffer and gets it here.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo.name);
            particleVbo.Upload(encoded.particleVertices.data(),
                               encoded.particleVertices.size() * sizeof(EffectVertex));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, particleTexture);
            if (encoded.particleAlphaCount > 0) {
                SetEffectUniforms(true, false);
                state.Blend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(encoded.particleAlphaCount * 6),
                               GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
            if (encoded.particleAdditiveCount > 0) {
                SetEffectUniforms(true, true);
                state.Blend(true, GL_SRC_ALPHA, GL_ONE);
                // Continues where the alpha quads stop: after 100 alpha particles the offset is
                // 100 * 6 * 4 = 2400 bytes.
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(encoded.particleAdditiveCount * 6),
                    GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(encoded.particleAlphaCount) * 6 *
                                            sizeof(uint32_t)));
                ++stats.drawCalls;
            }
        }
    }

    // Draws the interface last, over the finished scene. With the depth test off, the batch order
    // alone decides what covers what, so the batches must be drawn in the order the encoder gave
    // them.
    void DrawUi() {
        if (encoded.uiBatches.empty()) return;
        state.DepthTest(false);
        state.DepthWrite(false);
        state.Cull(0);
        state.Blend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Uniform values stay with their program, so both programs get the screen size and texture
        // unit once here, and the loop can switch between them without setting them again.
        const auto screen = [&](GLuint program, GLint screenAt, GLint texAt) {
            state.Use(program);
            glUniform2f(screenAt, static_cast<float>(size.x), static_cast<float>(size.y));
            glUniform1i(texAt, 0);
        };
        screen(uiProgram, uiScreen, uiTex);
        screen(uiPlainProgram, uiPlainScreen, uiPlainTex);
        glBindVertexArray(uiVao);  // before the index buffer may grow (see the particle pass)
        EnsureQuadIndices(encoded.uiVertices.size() / 4);
        // If the particle pass has already grown the list, EnsureQuadIndices returns without
        // binding, and this vertex array would have no index buffer without this line.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo.name);
        uiVbo.Upload(encoded.uiVertices.data(), encoded.uiVertices.size() * sizeof(UiVertex));
        glActiveTexture(GL_TEXTURE0);
        for (const UiBatch& b : encoded.uiBatches) {
            const GpuTexture* t = Texture(b.texture);
            // The plain shader relies on the swizzle of a one-channel texture to see coverage. A
            // coverage batch whose texture has four channels, or is missing, therefore goes to the
            // full shader, as do batches with fills or shine.
            const bool plain = !b.effects && (!b.alphaTexture || (t && t->channels == 1));
            state.Use(plain ? uiPlainProgram : uiProgram);
            glBindTexture(GL_TEXTURE_2D, TextureName(b.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstQuad) * 6 *
                                                   sizeof(uint32_t)));
            ++stats.drawCalls;
        }
    }

    // Generates the stream buffers and describes their layouts once; the passes later bind the
    // vertex array and upload. Each array buffer must be bound before its attribute pointers are
    // set, as the pointers record it.
    void SetupStreamVaos() {
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &ribbonVbo.name);
        glGenBuffers(1, &ribbonIbo.name);
        glGenBuffers(1, &particleVbo.name);
        glGenBuffers(1, &uiVbo.name);
        glGenBuffers(1, &quadIbo.name);
        glGenBuffers(1, &instanceVbo.name);
        // Shared because ribbons and particles both use EffectVertex and one program; only the
        // buffer behind the attributes differs.
        const auto effectLayout = [](GLuint vao, GLuint vbo) {
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(EffectVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(EffectVertex, color)));
        };
        glGenVertexArrays(1, &effectVao);
        effectLayout(effectVao, ribbonVbo.name);
        // effectVao is still bound here, so it records this index buffer, and the ribbon pass need
        // not bind it again. The quad passes bind theirs when they draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ribbonIbo.name);
        glGenVertexArrays(1, &particleVao);
        effectLayout(particleVao, particleVbo.name);
        glGenVertexArrays(1, &uiVao);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo.name);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, local)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, fill)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, shine)));
        glBindVertexArray(0);
    }
};

// Makes no GL call, so a renderer can be built before a context exists.
GlRenderer::GlRenderer(GlRendererOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

// Shutdown returns at once if Init never succeeded or if it has already run, so an explicit call
// beforehand does no harm.
GlRenderer::~GlRenderer() {
    Shutdown();
}

bool GlRenderer::IsSoftwareRasterizer() const {
    return impl_->software;
}
void GlRenderer::SetOptions(GlRendererOptions options) {
    Impl& s = *impl_;
    if (!s.initialized) {
        s.options = options;  // Init resolves the automatic sample count
        return;
    }
    // Resolved before the comparison, so that asking for the automatic count again does not
    // rebuild the target when it leads to the same number.
    options = s.Resolved(options);
    // A new sample count drops the multisampled frame, rebuilt on the next frame.
    if (options.msaaSamples != s.options.msaaSamples) s.ReleaseMsaa();
    s.options = options;
}

int GlRenderer::MsaaSamples() const {
    // A negative setting reads as 0, which matches Render and EnsureMsaa, where zero or less means
    // no multisampling.
    return std::max(impl_->options.msaaSamples, 0);
}

bool GlRenderer::VertexLighting() const {
    return impl_->options.vertexLighting == 1;
}

// Checks the context, links the programs, identifies the driver, then creates the shared objects.
// It returns true at once if it has already succeeded, and false with the reason in error
// otherwise; initialized is set only at the end.
bool GlRenderer::Init(std::string& error) {
    Impl& s = *impl_;
    if (s.initialized) return true;
    if (!SDL_GL_GetCurrentContext()) {
        error = "no current GL context (open a RenderWindow first)";
        return false;
    }
    // Decides the version line LinkProgram puts before the sources, so it must be known before
    // BuildPrograms.
    s.desktopGl = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if (version == 0) {
        error = "no current GL context (open a RenderWindow first)";
        return false;
    }
    // epoxy gives the version as ten times the major number plus the minor: 3.0 is 30, and a 2.1
    // context gives 21, which the message splits back into "2.1".
    if (version < 30) {
        error = "OpenGL ES 3.0 or OpenGL 3.3 is needed, the context offers " +
                std::to_string(version / 10) + "." + std::to_string(version % 10);
        return false;
    }
    if (!s.BuildPrograms(error)) return false;
    {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        // Recognises the CPU rasterisers by name in the renderer string. A null string from GL
        // counts as empty and so as hardware.
        s.software = renderer.find("llvmpipe") != std::string::npos ||
                     renderer.find("softpipe") != std::string::npos ||
                     renderer.find("SwiftShader") != std::string::npos;
        // Only now can the automatic settings be settled, as they depend on software.
        s.options = s.Resolved(s.options);
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s.maxTextureSize);
    s.SetupStreamVaos();
    // One white texel, used wherever a texture is wanted but none is given.
    const Bitmap white = [] {
        Bitmap b(1, 1, 4);
        std::fill(b.pixels.begin(), b.pixels.end(), uint8_t{255});
        return b;
    }();
    s.whiteTexture = Impl::MakeTexture(white, TextureFilter::Nearest);
    s.particleTexture = Impl::MakeTexture(MakeParticleAtlas(), TextureFilter::Linear);
    s.meshes.reserve(256);
    s.initialized = true;
    s.frame = 0;
    s.stats = {};
    return true;
}

// Deletes the GL objects while the context is still there and puts the state back to that of a new
// renderer, so Init may be called again. Texture ids handed out earlier are void afterwards.
void GlRenderer::Shutdown() {
    Impl& s = *impl_;
    if (!s.initialized) return;
    // Copied out because the reset below would overwrite the options. The copy has its automatic
    // choices already made, so a later Init finds fixed values.
    const GlRendererOptions options = s.options;
    if (!SDL_GL_GetCurrentContext()) {
        // The context went first and took every GL object with it.
        *impl_ = Impl{};
        impl_->options = options;
        return;
    }
    for (auto& [id, g] : s.meshes) s.Free(g);
    s.meshes.clear();
    for (GpuTexture& t : s.textures) {
        if (t.name) glDeleteTextures(1, &t.name);
    }
    s.textures.clear();
    glDeleteTextures(1, &s.whiteTexture);
    glDeleteTextures(1, &s.particleTexture);
    for (auto& kind : s.meshPrograms) {
        for (auto& shape : kind) {
            for (MeshProgram& p : shape) {
                if (p.id) glDeleteProgram(p.id);
                p = {};
            }
        }
    }
    glDeleteProgram(s.effectProgram);
    glDeleteProgram(s.uiProgram);
    glDeleteProgram(s.uiPlainProgram);
    glDeleteProgram(s.bgProgram);
    const GLuint vaos[4] = {s.effectVao, s.particleVao, s.uiVao, s.emptyVao};
    glDeleteVertexArrays(4, vaos);
    const GLuint buffers[5] = {s.ribbonVbo.name, s.ribbonIbo.name, s.particleVbo.name, s.uiVbo.name,
                               s.quadIbo.name};
    glDeleteBuffers(5, buffers);
    s.ReleaseMsaa();
    *impl_ = Impl{};
    impl_->options = options;
}

// Only records the size. A resized multisampled target is built by the next Render, through
// EnsureMsaa.
void GlRenderer::BeginFrame(Vector2Int drawableSize) {
    impl_->size = drawableSize;
}

// Draws one whole frame at the size given to BeginFrame, and returns without drawing before Init
// or at an empty size. The frame has to stay alive only for the call itself as far as current is
// concerned.
void GlRenderer::Render(const FrameData& frame) {
    Impl& s = *impl_;
    if (!s.initialized || s.size.x <= 0 || s.size.y <= 0) return;
    ++s.frame;
    s.stats = {};
    s.current = &frame;
    // Encoded before any GL work; the passes below read their draws, vertices and counts from
    // encoded.
    s.encoder.Encode(frame, s.size, s.encoded);

    // GL state may have been touched by anyone between frames.
    s.state.Reset();
    s.EnsureMsaa();
    glBindFramebuffer(GL_FRAMEBUFFER, s.options.msaaSamples > 0 ? s.msaaFbo : 0);
    glViewport(0, 0, s.size.x, s.size.y);
    // Scissor and depth mask both limit glClear, so the test is turned off and depth writing on
    // before it; otherwise parts of the last frame could remain.
    glDisable(GL_SCISSOR_TEST);
    // The background lies at the far plane, equal to the cleared depth, so a strict GL_LESS would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    const Color& cc = frame.camera.clearColor;
    glClearColor(cc.r, cc.g, cc.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    s.state.DepthTest(true);
    // One upload holds the instances of opaque and transparent batches together, and each batch
    // finds its own through firstInstance.
    s.instanceVbo.Upload(s.encoded.instances.data(),
                         s.encoded.instances.size() * sizeof(InstanceData));
    for (const DrawBatch& b : s.encoded.opaqueBatches) s.DrawBatch(b);
    // The gradient goes behind everything opaque, at the far plane with the depth test on, so
    // the pixels the world already covers (a level's floor: most of the screen) are not shaded
    // twice; the picture is the same as drawing it first.
    s.DrawBackground(frame.camera);
    // After the opaque batches, so that blending has the finished world behind it, and in the
    // encoder's order, which is back to front within a queue.
    for (const DrawBatch& b : s.encoded.transparentBatches) s.DrawBatch(b);
    s.DrawEffects();
    s.DrawUi();
    glBindVertexArray(0);

    if (s.options.msaaSamples > 0) {
        // Resolve into the plain buffer, then copy that into the window's buffer.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
        glBlitFramebuffer(0, 0, s.size.x, s.size.y, 0, 0, s.size.x, s.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.size.x, s.size.y, 0, 0, s.size.x, s.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The effect and interface passes leave depth writing off, which would stop a later depth
    // clear from working.
    glDepthMask(GL_TRUE);

    if (s.frame % 60 == 0) s.EvictUnused();
    // GL can hold several error flags, and each call returns and clears one, so the loop runs
    // until none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) ++s.stats.glErrors;
    const EncodeStats& e = s.encoded.stats;
    s.stats.meshDraws = e.meshDraws;
    s.stats.culled = e.culled;
    s.stats.ribbons = e.ribbons;
    s.stats.particles = e.particles;
    s.stats.uiQuads = e.uiQuads;
    s.stats.uiBatches = e.uiBatches;
    s.stats.cachedMeshes = static_cast<int>(s.meshes.size());
    s.stats.frameIndex = s.frame;
    s.current = nullptr;
}

// Copies the last frame into out as RGBA, top row first, and resizes out only when its shape
// differs. The return value tells whether GL accepted the read; the flip and the alpha fill run
// either way, so the pixels count only when it is true.
bool GlRenderer::ReadPixels(Bitmap& out) {
    Impl& s = *impl_;
    if (!s.initialized || s.size.x <= 0 || s.size.y <= 0) return false;
    const int w = s.size.x, h = s.size.y;
    if (out.width != w || out.height != h || out.channels != 4) out = Bitmap(w, h, 4);
    while (glGetError() != GL_NO_ERROR) {
    }  // report only the read-back's own failure
    // glReadPixels cannot read a multisampled framebuffer, so with multisampling on the resolved
    // copy is read instead.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.options.msaaSamples > 0 ? s.resolveFbo : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; bitmaps at the top. The screen is opaque.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays; the halved bound keeps rows from being swapped back.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = out.pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.pixels.data() + static_cast<size_t>(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Starts at byte 3, the first alpha, and steps one pixel at a time.
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return ok;
}

// Returns kNoTexture before Init, for an invalid image or for one larger than the driver's limit.
// The pixels are handed to GL during the call, so the image may be freed afterwards.
TextureId GlRenderer::CreateTexture(const Bitmap& image, TextureFilter filter) {
    Impl& s = *impl_;
    if (!s.initialized || !image.Valid() || image.width > s.maxTextureSize ||
        image.height > s.maxTextureSize) {
        return kNoTexture;
    }
    GpuTexture t{Impl::MakeTexture(image, filter), image.width, image.height, image.channels};
    // The first free slot is reused, so the id of a destroyed texture may come to name a new one;
    // holders must drop an id once it is destroyed. Slot 0 gives id 1, matching the id - 1 lookup
    // in Texture.
    for (size_t i = 0; i < s.textures.size(); ++i) {
        if (s.textures[i].name == 0) {
            s.textures[i] = t;
            return static_cast<TextureId>(i + 1);
        }
    }
    s.textures.push_back(t);
    return static_cast<TextureId>(s.textures.size());
}

// Replaces a rectangle of an existing texture. The region must have the texture's channel count
// and lie wholly inside it: in a texture 256 wide, x = 200 takes a region 56 wide and refuses one
// of 57. A refusal changes nothing and returns false.
bool GlRenderer::UpdateTexture(TextureId id, int x, int y, const Bitmap& region) {
    Impl& s = *impl_;
    GpuTexture* t = s.Texture(id);
    if (!t || !region.Valid() || region.channels != t->channels || x < 0 || y < 0 ||
        x + region.width > t->width || y + region.height > t->height) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, t->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, region.width, region.height,
                    t->channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, region.pixels.data());
    return true;
}

// An unknown or already destroyed id is ignored. The slot stays in the vector with name 0, so the
// other ids keep their meaning; materials that still use this id draw with the white texture.
void GlRenderer::DestroyTexture(TextureId id) {
    Impl& s = *impl_;
    GpuTexture* t = s.Texture(id);
    if (!t) return;
    glDeleteTextures(1, &t->name);
    *t = {};
}

// Frees the upload at once instead of waiting for eviction. A mesh that was never uploaded is
// ignored, and one drawn again later is uploaded anew. A context must be current if there is an
// upload to free.
void GlRenderer::ReleaseMesh(const MeshData& mesh) {
    Impl& s = *impl_;
    auto it = s.meshes.find(mesh.Id());
    if (it == s.meshes.end()) return;
    s.Free(it->second);
    s.meshes.erase(it);
}

// The reference stays good for the renderer's life, but its numbers are reset by the next Render,
// so copy them to compare frames.
const RenderStats& GlRenderer::Stats() const {
    return impl_->stats;
}

// Refers to the buffers Render fills again each frame. The draws in it hold plain pointers to
// meshes and materials, so these must still exist if they are followed.
const EncodedFrame& GlRenderer::LastEncodedFrame() const {
    return impl_->encoded;
}

}  // namespace engine
