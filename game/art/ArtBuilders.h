// Builder functions behind ArtLibrary (internal to game/art). Each one fills an empty mesh in
// its object space: Y up, +Z forward, origin on the ground under the object unless noted.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/MeshBuilder.h"

namespace Art::Build {

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Transform helper for builders: position, Euler degrees, scale.
void Place(MeshBuilder& b, const Vector3& at, const Vector3& eulerDeg = Vector3(0.0f),
           const Vector3& scale = Vector3(1.0f));

// Characters (CharacterArt.cpp).
void CharacterBody(MeshData& m);
void Ball(MeshData& m);
// Monsters (MonsterArt.cpp).
void Monster(MeshData& m, bool boss);
// Level props (PropArt.cpp).
void DogHouse(MeshData& m);
void Portal(MeshData& m);
void PortalSwirl(MeshData& m);
void Tomb(MeshData& m);
void Coin(MeshData& m);
void Key(MeshData& m);
void PowerUpSpeed(MeshData& m);
void PowerUpInvisible(MeshData& m);
void Arrow(MeshData& m);
void Floor(MeshData& m);
void Wall(MeshData& m);
void ObstacleBox(MeshData& m);
void ObstaclePillar(MeshData& m);
void ObstacleRock(MeshData& m);
void ObstacleBush(MeshData& m);
void ObstacleCone(MeshData& m);
void ShadowBlob(MeshData& m);
void Chest(MeshData& m);
void BackgroundGradient(MeshData& m);
// Skin extras (ExtraArt.cpp), in the space of the slot they mount on; `detail` scales the
// round parts' segments (MeshBuilder::SetDetail), for the outline shells.
void Extra(MeshData& m, const char* name, float detail = 1.0f);
// The detail extras are drawn at: they stand a few pixels tall on screen, where three quarters
// of the segments they are modelled with read the same.
inline constexpr float kExtraDetail = 0.75f;
// The slot an extra mounts on, or nullptr for an unknown name.
const char* ExtraSlot(std::string_view name);
std::vector<const char*> ExtraNames();
// The outline shell of `mesh`, the art mesh called `name` (HullArt.cpp); false when outlines of
// that mesh draw the mesh itself.
bool OutlineHull(std::string_view name, const MeshData& mesh, MeshData& hull);

}  // namespace Art::Build
