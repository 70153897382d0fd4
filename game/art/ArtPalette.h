// The game's colours in one place: bright, saturated, friendly tones that read on a small
// screen, with dark navy (not black) for pupils, outlines and details.
#pragma once

#include "engine/math/Math.h"

namespace Art::Palette {

using engine::Color;

// Characters. Vertex alpha 1 marks parts recoloured by the skin material, 0 parts that keep
// their colour (eyes, mouth, cheeks).
inline constexpr Color kBody{1.0f, 1.0f, 1.0f, 1.0f};          // white: the skin colour shows as is
inline constexpr Color kBodyShade{0.82f, 0.82f, 0.86f, 1.0f};  // feet, hands
inline constexpr Color kEyeWhite{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Color kPupil{0.10f, 0.11f, 0.22f, 0.0f};
inline constexpr Color kMouth{0.55f, 0.12f, 0.20f, 0.0f};
inline constexpr Color kCheek{1.0f, 0.55f, 0.62f, 0.0f};
inline constexpr Color kOutline{0.11f, 0.10f, 0.20f, 1.0f};

// Skin colours (the body material's "_Color").
inline constexpr Color kSkins[] = {
    {0.30f, 0.72f, 1.00f, 1.0f},  // sky blue (default)
    {1.00f, 0.45f, 0.42f, 1.0f},  // coral
    {0.40f, 0.88f, 0.55f, 1.0f},  // mint
    {1.00f, 0.82f, 0.25f, 1.0f},  // sunflower
    {0.72f, 0.52f, 1.00f, 1.0f},  // lilac
    {1.00f, 0.60f, 0.22f, 1.0f},  // tangerine
    {1.00f, 0.55f, 0.80f, 1.0f},  // bubblegum
};

// The monster.
inline constexpr Color kMonster{0.56f, 0.30f, 0.86f, 1.0f};
inline constexpr Color kMonsterBelly{0.78f, 0.62f, 1.0f, 1.0f};
inline constexpr Color kBoss{0.88f, 0.18f, 0.24f, 1.0f};
inline constexpr Color kBossBelly{1.0f, 0.55f, 0.45f, 1.0f};
inline constexpr Color kHorn{1.0f, 0.94f, 0.80f, 0.0f};
inline constexpr Color kTooth{1.0f, 1.0f, 0.97f, 0.0f};
inline constexpr Color kMaw{0.16f, 0.02f, 0.08f, 0.0f};
inline constexpr Color kTongue{1.0f, 0.42f, 0.55f, 0.0f};
inline constexpr Color kBrow{0.15f, 0.08f, 0.25f, 0.0f};

// Props.
inline constexpr Color kGold{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr Color kGoldLight{1.0f, 0.92f, 0.45f, 1.0f};
inline constexpr Color kGoldDark{0.90f, 0.58f, 0.10f, 1.0f};
inline constexpr Color kWood{0.96f, 0.62f, 0.32f, 1.0f};
inline constexpr Color kWoodDark{0.72f, 0.40f, 0.20f, 1.0f};
inline constexpr Color kRoof{0.93f, 0.28f, 0.30f, 1.0f};
inline constexpr Color kDoor{0.22f, 0.12f, 0.16f, 1.0f};
inline constexpr Color kStone{0.72f, 0.76f, 0.86f, 1.0f};
inline constexpr Color kStoneDark{0.45f, 0.48f, 0.60f, 1.0f};
inline constexpr Color kSoil{0.58f, 0.44f, 0.32f, 1.0f};
inline constexpr Color kGrass{0.42f, 0.80f, 0.36f, 1.0f};
inline constexpr Color kLeaf{0.30f, 0.70f, 0.32f, 1.0f};
inline constexpr Color kLeafLight{0.48f, 0.86f, 0.40f, 1.0f};
inline constexpr Color kPortal{0.50f, 0.32f, 1.0f, 1.0f};
inline constexpr Color kPortalGlow{0.35f, 0.95f, 1.0f, 1.0f};
inline constexpr Color kSpeed{1.0f, 0.86f, 0.12f, 1.0f};
inline constexpr Color kSpeedBase{0.25f, 0.70f, 1.0f, 1.0f};
inline constexpr Color kGhost{0.93f, 0.92f, 1.0f, 1.0f};
inline constexpr Color kBallA{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBallB{1.0f, 0.50f, 0.20f, 1.0f};
inline constexpr Color kBallC{0.25f, 0.55f, 1.0f, 1.0f};
inline constexpr Color kConeOrange{1.0f, 0.50f, 0.15f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kDark{0.12f, 0.12f, 0.22f, 1.0f};
inline constexpr Color kRed{0.95f, 0.25f, 0.30f, 1.0f};
inline constexpr Color kPink{1.0f, 0.55f, 0.75f, 1.0f};
inline constexpr Color kBlue{0.25f, 0.55f, 1.0f, 1.0f};
inline constexpr Color kGreen{0.35f, 0.85f, 0.45f, 1.0f};
inline constexpr Color kPurple{0.60f, 0.40f, 0.95f, 1.0f};
inline constexpr Color kOrange{1.0f, 0.62f, 0.20f, 1.0f};
inline constexpr Color kYellow{1.0f, 0.90f, 0.30f, 1.0f};
inline constexpr Color kBrown{0.55f, 0.36f, 0.24f, 1.0f};
inline constexpr Color kGlass{0.15f, 0.18f, 0.30f, 1.0f};

// Level colours: floors and walls are white-ish so stage palettes tint them through "_Color".
inline constexpr Color kFloorA{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kFloorB{0.92f, 0.93f, 0.95f, 1.0f};
inline constexpr Color kWallTop{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kWallSide{0.86f, 0.87f, 0.90f, 1.0f};

// Default stage look: sky gradient, fog and the floor and wall tints.
inline constexpr Color kSkyTop{0.38f, 0.70f, 1.0f, 1.0f};
inline constexpr Color kSkyBottom{0.80f, 0.93f, 1.0f, 1.0f};
inline constexpr Color kFog{0.80f, 0.93f, 1.0f, 1.0f};
inline constexpr Color kFloorTint{0.55f, 0.86f, 0.62f, 1.0f};
inline constexpr Color kWallTint{1.0f, 0.78f, 0.55f, 1.0f};
inline constexpr Color kGround{0.36f, 0.66f, 0.52f, 1.0f};  // around the arena

}  // namespace Art::Palette
