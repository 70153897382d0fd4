// A standard level's whole frame in the window on the offscreen driver (engine step, frame
// building, drawing, present = finish), beside a floor drawing the same final image's triangles
// in one buffer, in one call, with a flat-colour shader and the depth test: each material pass
// of each visible mesh (outline hulls included), the background gradient's screen triangle
// behind them, and the interface's quads in front, all baked into clip space. The floor redraws
// the exact frame ours just drew (the camera and the characters move, so it is baked again after
// each of our frames, outside its timing). Ours and the floor take turns frame by frame; the
// figures are medians, by the clock and by the process's processor time (all threads: the
// software rasteriser's too), which a loaded machine disturbs much less. Also prints the
// triangles and draw calls of the level frame and the most triangles of any frame.
//
//   level_frame_bench [FRAMES] [--by-mesh] [--shot FILE]   (default 300 of each; --by-mesh also
//       lists the triangles of the frame with the most by mesh and pass, --shot writes one more
//       frame of ours as a PNG picture)
//   BRISKO_MSAA=N (samples; default chosen for the driver), BRISKO_NO_OUTLINES=1 (no hulls),
//   BRISKO_PIXEL_LIGHTING=1 (lit per pixel; default chosen for the driver, as the game does)
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "bench/support/LevelPlay.h"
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

namespace {

using Clock = std::chrono::steady_clock;

// Reads steady_clock, so a change of the system time during a run can't distort a sample.
double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Processor time of the whole process (every thread), in ms.
double ProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes the samples by value, so the sort leaves the caller's vector alone. An even count gives
// the upper of the two middle values: 300 samples return index 150, the 151st smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Positions come baked into clip space.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
out vec4 v_color;
void main() { v_color = a_color; gl_Position = a_position; })";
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

struct FloorVertex {
    float position[4];  // clip space
    float color[4];
};

// Triangles of a frame by mesh name and pass ("coin" or "coin (outline)").
std::map<std::string, std::size_t> g_byMesh;

void Push(std::vector<FloorVertex>& out, engine::Vector4 clip, engine::Color c) {
    out.push_back({{clip.x, clip.y, clip.z, clip.w}, {c.r, c.g, c.b, c.a}});
}

// A screen triangle (clip positions with w = 1) wound the way the floor keeps (clockwise on
// screen), whichever way it came.
void PushScreenTriangle(std::vector<FloorVertex>& out, engine::Vector4 a, engine::Vector4 b,
                        engine::Vector4 c, engine::Color color) {
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    Push(out, a, color);
    Push(out, cross > 0 ? c : b, color);
    Push(out, cross > 0 ? b : c, color);
}

// The triangles of the final image our renderer draws for the frame, in clip space and in its
// order: the encoder's visible draws (each material pass of each mesh in view, outline hulls
// pushed out along the normals), the gradient's screen triangle at the far plane (it shows
// only where nothing opaque stands), then the interface quads at the near plane.
void Bake(const engine::FrameData& frame, engine::Vector2Int size, bool outlines,
          std::vector<FloorVertex>& out) {
    static engine::FrameEncoder encoder;
    static engine::EncodedFrame encoded;
    encoder.Encode(frame, size, encoded);
    out.clear();
    g_byMesh.clear();
    for (const auto* list : {&encoded.opaque, &encoded.transparent}) {
        for (const engine::EncodedDraw& d : *list) {
            const engine::Material& material = *d.material;
            const engine::Color c = material.GetColor(engine::kPropColor);
            const bool hull = material.kind == engine::ShaderKind::Outline;
            if (hull && !outlines) continue;
            const float width = hull ? material.GetFloat(engine::kPropWidth, 0.03f) : 0.0f;
            g_byMesh[d.mesh->name + (hull ? " (outline)" : "")] += d.range.indexCount / 3;
            // Ours culls the hulls' front faces, and flips the front face of mirrored draws;
            // the floor culls back faces only, so those triangles are wound the other way to
            // keep the faces ours keeps.
            const bool reverse = hull != d.mirrored;
            for (uint32_t i = d.range.firstIndex; i < d.range.firstIndex + d.range.indexCount;
                 ++i) {
                const uint32_t corner = (i - d.range.firstIndex) % 3;
                const uint32_t at = reverse && corner != 0 ? i + (corner == 1 ? 1 : -1) : i;
                const uint32_t v = d.mesh->indices[at];
                const engine::Vector3 p = d.mesh->positions[v] + d.mesh->normals[v] * width;
                Push(out, encoded.viewProjection * (d.world * engine::Vector4(p, 1.0f)), c);
            }
        }
    }
    if (frame.camera.background == engine::CameraBackground::Gradient) {
        PushScreenTriangle(out, {-1, -1, 1, 1}, {3, -1, 1, 1}, {-1, 3, 1, 1},
                           frame.camera.gradientTop);
        g_byMesh["background gradient"] += 1;
    }
    const auto toClip = [&](engine::Vector2 p) {
        return engine::Vector4(p.x / static_cast<float>(size.x) * 2 - 1,
                               p.y / static_cast<float>(size.y) * 2 - 1, -1, 1);
    };
    for (const engine::UiBatch& b : encoded.uiBatches) {
        for (uint32_t q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
            const engine::UiVertex* v = &encoded.uiVertices[static_cast<std::size_t>(q) * 4];
            const uint32_t packed = v[0].color;  // r in the low byte, as the encoder packs it
            const auto channel = [&](int shift) {
                return static_cast<float>((packed >> shift) & 0xffu) / 255.0f;
            };
            const engine::Color c{channel(0), channel(8), channel(16), channel(24)};
            PushScreenTriangle(out, toClip(v[0].position), toClip(v[2].position),
                               toClip(v[1].position), c);
            PushScreenTriangle(out, toClip(v[1].position), toClip(v[2].position),
                               toClip(v[3].position), c);
        }
        g_byMesh["interface"] += static_cast<std::size_t>(b.quadCount) * 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    bool byMesh = false;
    const char* shot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--by-mesh") {
            byMesh = true;
        } else if (std::string_view(argv[i]) == "--shot" && i + 1 < argc) {
            shot = argv[++i];
        } else {
            frames = std::max(10, std::atoi(argv[i]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "brisko-level-frame-bench";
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
    const bool outlines = !std::getenv("BRISKO_NO_OUTLINES");
    const bool perPixel = std::getenv("BRISKO_PIXEL_LIGHTING") != nullptr;
    engine::GlRenderer renderer(
        {samples ? std::atoi(samples) : engine::GlRendererOptions::kAutoSamples, outlines,
         perPixel ? 0 : engine::GlRendererOptions::kAutoLighting});
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "level_frame_bench: %s\n", error.c_str());
        return 1;
    }
    double ours = 0, floorMs = 0, oursProcessor = 0, floorProcessor = 0;
    int triangles = 0, drawCalls = 0, mostTriangles = 0;
    std::map<std::string, std::size_t> mostByMesh;  // of the frame with the most triangles
    std::size_t floorTriangles = 0;
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, data);
        engine.Boot(app::FirstScenePath());
        engine::SceneRenderer scene(renderer);
        engine::FrameData frame;
        const engine::Vector2Int size = window.DrawableSize();
        int frameCount = 0;
        const auto ourFrame = [&] {
            benchsupport::Play(engine, 1, frameCount);  // a tap a second, as the level benches
            scene.BuildFrame(frame, size);
            renderer.BeginFrame(size);
            renderer.Render(frame);
            window.Present();
        };
        // A standard level (index 2: neither the tutorial, whose hints cover part of the
        // screen, nor a boss level) in play with the monster chasing and every character kept
        // alive; then a second of drawn frames before the timing, so that the drawing's first
        // uses (shader variants, sprite pages) are behind it.
        benchsupport::WaitForFirstLevel(engine);
        if (!benchsupport::EnterLevelTwo(engine)) {
            std::fprintf(stderr, "level_frame_bench: level index 2 did not start\n");
            return 1;
        }
        benchsupport::RunOpening(engine, frameCount);
        for (int i = 0; i < 60; ++i) ourFrame();

        std::vector<FloorVertex> baked;
        const GLuint program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FloorVertex),
                              reinterpret_cast<void*>(offsetof(FloorVertex, color)));
        glBindVertexArray(0);
        // The frame ours just drew, as the floor's one buffer (not timed).
        const auto bakeFloor = [&] {
            Bake(frame, size, outlines, baked);
            floorTriangles = std::max(floorTriangles, baked.size() / 3);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(baked.size() * sizeof(FloorVertex)), baked.data(),
                         GL_STREAM_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        };
        const auto floorFrame = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);  // the interface quads share the near plane
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);  // as ours: front faces wind clockwise
            glClearColor(0.3f, 0.6f, 0.9f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(baked.size()));
            glBindVertexArray(0);
            glUseProgram(0);
            window.Present();
        };
        std::vector<double> oursMs, floorTimes, oursCpu, floorCpu;
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            double cpu = ProcessorMs();
            ourFrame();
            oursMs.push_back(Ms(start));
            oursCpu.push_back(ProcessorMs() - cpu);
            bakeFloor();
            if (renderer.Stats().triangles > mostTriangles) {
                mostTriangles = renderer.Stats().triangles;
                mostByMesh = g_byMesh;
            }
            start = Clock::now();
            cpu = ProcessorMs();
            floorFrame();
            floorTimes.push_back(Ms(start));
            floorCpu.push_back(ProcessorMs() - cpu);
        }
        if (shot) {
            // One more frame of ours, kept as a picture.
            engine.Step(benchsupport::kFrame);
            scene.BuildFrame(frame, size);
            renderer.BeginFrame(size);
            renderer.Render(frame);
            if (!renderer.SaveScreenshotPng(shot)) {
                std::fprintf(stderr, "level_frame_bench: cannot write %s\n", shot);
            }
            window.Present();
        }
        oursProcessor = Median(oursCpu);
        floorProcessor = Median(floorCpu);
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
    std::printf("level frame (medians of %d, ms)   multisampling x%d, lit per %s%s\n", frames,
                renderer.MsaaSamples(), renderer.VertexLighting() ? "vertex" : "pixel",
                renderer.IsSoftwareRasterizer() ? " (software GL)" : "");
    std::printf("                                  clock  processor\n");
    std::printf("floor (same image's triangles)    %7.2f  %7.2f   most triangles %zu\n", floorMs,
                floorProcessor, floorTriangles);
    std::printf(
        "ours (whole frame)                %7.2f  %7.2f   triangles %d (most %d, goal <= "
        "20000), draw calls %d\n",
        ours, oursProcessor, triangles, mostTriangles, drawCalls);
    std::printf(
        "ratio %.2f by the clock, %.2f by processor time (goal <= 1.15)   ours %.0f fps "
        "(goal >= 60)\n",
        ours / floorMs, floorProcessor > 0 ? oursProcessor / floorProcessor : 0.0, 1000.0 / ours);
    if (byMesh) {
        std::vector<std::pair<std::size_t, std::string>> rows;
        for (const auto& [name, count] : mostByMesh) rows.emplace_back(count, name);
        std::sort(rows.rbegin(), rows.rend());
        std::printf("triangles of the frame with the most, by mesh:\n");
        for (const auto& [count, name] : rows) std::printf("  %7zu  %s\n", count, name.c_str());
    }
    return 0;
}
