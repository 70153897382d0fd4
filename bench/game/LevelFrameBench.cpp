// A standard level's whole frame in the window on the offscreen driver (engine step, frame
// building, drawing, present = finish), beside a floor drawing the same frame's triangles: the
// level's mesh triangles (each material pass of each visible mesh, outline hulls included)
// baked in world space into one buffer, drawn in one call with a flat-colour shader and depth
// test, into the same window. Ours and the floor take turns frame by frame; the figures are
// medians. Also prints the triangles and draw calls of the level frame.
//
//   level_frame_bench [FRAMES]   (default 300 of each)
//   BRISKO_MSAA=N (samples; default chosen for the driver), BRISKO_NO_OUTLINES=1 (no hulls)
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FrameData.h"
#include "engine/render/FrameEncoder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderWindow.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/widgets/Canvas.h"
#include "game/states/PlayingState.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads steady_clock, so a change of the system time during a run can't distort a sample.
double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Takes the samples by value, so the sort leaves the caller's vector alone. An even count gives
// the upper of the two middle values: 300 samples return index 150, the 151st smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// GLSL wants #version before anything else, so the text starts right after the opening
// parenthesis. Positions are already in world space, which is why there is no model matrix.
// Locations 0 and 1 must match the attribute calls in main.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() { v_color = a_color; gl_Position = u_viewProj * vec4(a_position, 1.0); })";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; })";

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Seven floats, 28 bytes. The stride and the colour offset in main are taken from this struct, but
// the component counts 3 and 4 are written out there and must change with it.
struct FloorVertex {
    float position[3];
    float color[4];
};

// The triangles our renderer draws for the frame (the encoder's visible draws: each material
// pass of each mesh in view, outline hulls pushed out along the normals) in world space.
std::vector<FloorVertex> Bake(const engine::FrameData& frame, engine::Vector2Int size,
                              bool outlines) {
    engine::FrameEncoder encoder;
    engine::EncodedFrame encoded;
    encoder.Encode(frame, size, encoded);
    std::vector<FloorVertex> out;
    for (const auto* list : {&encoded.opaque, &encoded.transparent}) {
        for (const engine::EncodedDraw& d : *list) {
            const engine::Material& material = *d.material;
            const engine::Color c = material.GetColor(engine::kPropColor);
            const bool hull = material.kind == engine::ShaderKind::Outline;
            // The renderer gets the same flag, so hulls drop out of both sides together; otherwise
            // the floor would draw triangles that ours doesn't.
            if (hull && !outlines) continue;
            const float width = hull ? material.GetFloat(engine::kPropWidth, 0.03f) : 0.0f;
            for (uint32_t i = d.range.firstIndex; i < d.range.firstIndex + d.range.indexCount;
                 ++i) {
                // Indices are expanded into separate vertices, so main needs no index buffer and
                // the vertex count divided by 3 is the triangle count. A range with firstIndex 12
                // and indexCount 6 reads indices 12 to 17 and adds two triangles.
                const uint32_t v = d.mesh->indices[i];
                // The push is made in mesh space, before the world matrix, so an object's scale
                // also scales the hull: width 0.03 on a unit normal at uniform scale 2 ends up
                // 0.06 away. For other materials the width is 0 and the position stays as it is.
                const engine::Vector3 p = d.mesh->positions[v] + d.mesh->normals[v] * width;
                const engine::Vector4 w = d.world * engine::Vector4(p, 1.0f);
                out.push_back({{w.x, w.y, w.z}, {c.r, c.g, c.b, c.a}});
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // At least 10 frames are run: "5" gives 10, and so does text that isn't a number, which atoi
    // reads as 0.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    // Has to come before window.Open, since SDL looks at the variable when its video part starts.
    // The last argument replaces a value already set by the user.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "brisko-level-frame-bench";
    // A leftover folder would make this something other than a first start, and the wait for the
    // first level below relies on one.
    std::filesystem::remove_all(data);

    engine::RenderWindow window;
    engine::RenderWindowOptions windowOptions;
    windowOptions.offscreen = true;
    std::string error;
    if (!window.Open(windowOptions, error)) {
        std::fprintf(stderr, "level_frame_bench: %s\n", error.c_str());
        return 1;
    }
    const char* samples = std::getenv("BRISKO_MSAA");
    // Only the variable's presence counts, so setting it to 0 also turns the hulls off.
    const bool outlines = !std::getenv("BRISKO_NO_OUTLINES");
    engine::GlRenderer renderer(
        {samples ? std::atoi(samples) : engine::GlRendererOptions::kAutoSamples, outlines});
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "level_frame_bench: %s\n", error.c_str());
        return 1;
    }
    // These live outside the block so that they outlast the engine, which is destroyed at its end,
    // before renderer.Shutdown().
    double ours = 0, floorMs = 0;
    int triangles = 0, drawCalls = 0;
    std::size_t floorTriangles = 0;
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, data);
        engine::SetUpAudio(engine, false);
        engine.Boot(app::FirstScenePath());
        engine::SceneRenderer scene(renderer);
        engine::FrameData frame;
        const engine::Vector2Int size = window.DrawableSize();
        // Steps the game by a fixed 1/60 s however long the frame really took, so the amount of
        // game time simulated doesn't depend on the machine's speed. It leaves its result in
        // `frame`, which Bake and the floor's camera read afterwards.
        const auto ourFrame = [&] {
            engine.Step(1.0f / 60);
            scene.BuildFrame(frame, size);
            renderer.BeginFrame(size);
            renderer.Render(frame);
            window.Present();
        };
        // The first start plays the first level: wait for it, and for the curtain to open.
        for (int i = 0; i < 1200 && !GameStates::PlayingState::Instance(); ++i) ourFrame();
        // 120 steps make two seconds of game time. The wait above gives up after 1200 steps, or 20
        // s, and the run then carries on with what is on screen.
        for (int i = 0; i < 120; ++i) ourFrame();

        // A snapshot of the last warm-up frame. The floor repeats it while our level plays on, so
        // the two printed triangle counts can drift apart.
        const std::vector<FloorVertex> baked = Bake(frame, size, outlines);
        floorTriangles = baked.size() / 3;
        const GLuint program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.size() * sizeof(FloorVertex)),
                     baked.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FloorVertex),
                              reinterpret_cast<void*>(offsetof(FloorVertex, color)));
        glBindVertexArray(0);
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        // Taken from the same frame as the baked triangles and then kept, so the floor's view
        // stays matched to its geometry.
        const engine::Matrix4 viewProj =
            frame.camera.ProjectionMatrix(aspect) * frame.camera.ViewMatrix();
        // Sets the framebuffer, viewport, blending, depth and culling on each call, because
        // ourFrame runs in between and may leave other GL state behind.
        const auto floorFrame = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glClearColor(0.3f, 0.6f, 0.9f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProj"), 1, GL_FALSE,
                               &viewProj[0][0]);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(baked.size()));
            glBindVertexArray(0);
            glUseProgram(0);
            window.Present();
        };
        std::vector<double> oursMs, floorTimes;
        // Alternating the two spreads slow changes in machine load over both sets of samples
        // instead of favouring one.
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            ourFrame();
            oursMs.push_back(Ms(start));
            start = Clock::now();
            floorFrame();
            floorTimes.push_back(Ms(start));
        }
        // These describe the last level frame only, not a median. The floor draws with direct GL
        // calls and so adds nothing to them.
        triangles = renderer.Stats().triangles;
        drawCalls = renderer.Stats().drawCalls;
        ours = Median(oursMs);
        floorMs = Median(floorTimes);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
    renderer.Shutdown();
    std::filesystem::remove_all(data);
    std::printf("level frame (medians of %d, ms)   multisampling x%d%s\n", frames,
                renderer.MsaaSamples(), renderer.IsSoftwareRasterizer() ? " (software GL)" : "");
    std::printf("floor (same triangles, one draw)  %7.2f   triangles %zu\n", floorMs,
                floorTriangles);
    std::printf("ours (whole frame)                %7.2f   triangles %d, draw calls %d\n", ours,
                triangles, drawCalls);
    // For medians of 12 ms and 10 ms this prints ratio 1.20 and 83 fps.
    std::printf("ratio %.2f (goal <= 1.15)   ours %.0f fps (goal >= 60)\n", ours / floorMs,
                1000.0 / ours);
    return 0;
}
