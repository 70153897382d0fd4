// The services one run of the game is handed with its engine, made from the engine's RunConfig:
//   - the navigation world, stepped on each fixed step before physics (agents move, then the
//     bodies that follow them);
//   - the physics world, with the content's layer table and mesh colliders taken from the same
//     scene art the renderers draw;
//   - the audio system of the content's sound bank, without a device (a window run opens one
//     once its first frame is on screen: opening takes longer than anything before that frame);
//   - the analytics log (the run's data folder, and its events file when it names one).
// The engine owns them (Engine::services()) and ends them when it is torn down, before the
// statics reset. Each module reaches its own service through the engine (Physics::World(),
// NavMesh::World(), AudioService::Get(), AnalyticsClient) and knows nothing of this list, which
// is why it lives here, in the top engine module that sees them all.
//
// The renderer is not among them: it needs the window's GL context, so the window run makes it
// with its window (RunWindowLoop) and a headless run draws pictures offscreen (OffscreenShot).
#pragma once

namespace engine {

class AnalyticsLog;
class AudioSystem;
class Engine;
class NavigationWorld;
class PhysicsWorld;

struct EngineServices {
    NavigationWorld& navigation;
    PhysicsWorld& physics;
    AudioSystem& audio;
    AnalyticsLog& analytics;

    // Makes every service of a run on `engine` from its config (contentRoot in particular),
    // replacing any made before. Hand it to the Engine when it is made:
    //     engine::Engine engine(config, engine::EngineServices::Make);
    static void Make(Engine& engine);
    // The services of `engine`; one it lacks is made as Make would.
    [[nodiscard]] static EngineServices Of(Engine& engine);
};

}  // namespace engine
