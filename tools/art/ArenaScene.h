// A level-like arena built from the art library, used by the preview tool and the renderer
// benchmark: floor and walls, obstacles, the dog house and the monster, six characters with
// skins, outlines and extras, the ball in flight with its trail and sparkles, a field-of-view
// cone, pickups, and a few interface pieces (counters, a progress bar, a radial cooldown, the
// joystick) drawn from one icon atlas.
#pragma once

#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

namespace Art {

class ArenaScene {
public:
    // Creates the scene's textures on `renderer`.
    explicit ArenaScene(engine::Renderer& renderer);
    ~ArenaScene();
    ArenaScene(const ArenaScene&) = delete;
    ArenaScene& operator=(const ArenaScene&) = delete;

    // Fills `frame` (cleared first) with the scene at `time` seconds, for a screen of `screen`
    // pixels. Reuses its own buffers: no allocation once warm.
    void Build(engine::FrameData& frame, float time, engine::Vector2Int screen);
    // A close look at the cast: every skin colour wearing the extras in turn, the monster and
    // the boss, the pickups, in front of the camera.
    void BuildLineup(engine::FrameData& frame, engine::Vector2Int screen);

private:
    struct Character {
        engine::Vector3 position;
        float yaw;
        int skin;
        const engine::MeshData* extra;
    };
    void AddUi(engine::FrameData& frame, float time, engine::Vector2Int screen);
    void NineSlice(engine::FrameData& frame, engine::Vector2 min, engine::Vector2 max,
                   const engine::Color& color, float inset);
    engine::UiQuad Icon(int cell, engine::Vector2 min, engine::Vector2 size,
                        const engine::Color& color = engine::Color::White()) const;

    engine::Renderer& renderer_;
    engine::TextureId atlas_ = engine::kNoTexture;
    std::vector<engine::SpriteRect> sprites_;  // by atlas cell
    std::vector<engine::Material> skins_;
    engine::Material outline_, outlineThin_, props_, floor_, ground_, wall_, shadow_, cone_, swirl_,
        coin_, monsterOutline_;
    std::vector<Character> characters_;
    engine::MeshData fan_;
    std::vector<engine::Vector3> trail_;
};

}  // namespace Art
