/*
 * Answers the scene renderer's requests for meshes and sprites by name. InstallSceneArt registers
 * two callbacks: meshes are looked up in the art library, and sprite names go through FindSprite.
 * That tries a character skin first, then the table of looks, then the icon library under a
 * shortened name, and ends with a plain panel, so an unknown sprite name still gets a picture.
 * Except for skins, sprites are made by Tinted, which draws a library icon and multiplies it by a
 * colour.
 */
#include "app/SceneArt.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/SceneAssets.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtPalette.h"
#include "game/art/IconLibrary.h"
#include "game/progression/skins/CharacterSkin.h"

namespace app {

namespace {

namespace P = Art::Palette;
using engine::Color;

constexpr int kIconSize = 128;
constexpr int kPanelBorder = 22;  // the panel icon's rounded corner, in pixels at kIconSize

// Interface sprites the icon library draws under another name, or as a tinted shape.
struct SpriteLook {
    std::string_view sprite;
    std::string_view icon;
    // Multiplies the icon's channels, so white leaves them as drawn.
    Color tint;
    bool panel;  // stretchable (nine-slice)
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.70f, 0.73f, 0.80f, 1};
constexpr Color kPanelLight{0.96f, 0.95f, 1.0f, 1};
constexpr Color kPanelDark{0.10f, 0.13f, 0.28f, 0.85f};
constexpr Color kCurtain{0.55f, 0.22f, 0.62f, 1};

constexpr Color kCard{0.24f, 0.20f, 0.50f, 1};
constexpr Color kCardOpen{0.36f, 0.30f, 0.66f, 1};

// The size is written out: a row more than 39 does not compile, and a row fewer leaves a zeroed
// entry at the end. Change the number together with the rows.
constexpr std::array<SpriteLook, 39> kLooks{{
    {"ui/button_green", "panel", P::kGreen, true},
    {"ui/button_grey", "panel", kGrey, true},
    {"ui/button_purple", "panel", P::kPurple, true},
    {"ui/button_blue", "panel", P::kBlue, true},
    {"ui/button_red", "panel", P::kRed, true},
    {"ui/button_white", "panel", kWhite, true},
    {"ui/panel", "panel", kPanelLight, true},
    {"ui/panel_dark", "panel", kPanelDark, true},
    {"ui/input_field", "panel", kWhite, true},
    {"ui/curtain_left", "panel", kCurtain, true},
    {"ui/curtain_right", "panel", kCurtain, true},
    {"ui/toggle_on", "panel", P::kGreen, true},
    {"ui/toggle_off", "panel", kGrey, true},
    {"ui/stage_dot", "disc", kWhite, false},
    {"ui/slot_empty", "ring", kGrey, false},
    {"ui/chest_closed", "chest", kWhite, false},
    {"ui/tomb", "skull", kWhite, false},
    {"ui/boss_monster", "skull", P::kBoss, false},
    {"ui/skin_placeholder", "character", kWhite, false},
    {"ui/rays", "star", {1, 1, 1, 0.5f}, false},
    {"ui/icon_settings", "gear", kWhite, false},
    {"ui/icon_back", "arrow_left", kWhite, false},
    {"ui/tutorial_drag", "arrow_right", kWhite, false},
    {"ui/tutorial_release", "play", kWhite, false},
    {"ui/tutorial_search", "info", kWhite, false},
    // Shop cards and the chest room.
    {"ui/card", "panel", kCard, true},
    {"ui/card_equipped", "panel", P::kGreen, true},
    {"ui/chest_card", "panel", kCard, true},
    {"ui/chest_card_open", "panel", kCardOpen, true},
    {"ui/key_empty", "key", {0.35f, 0.35f, 0.45f, 0.8f}, false},
    // The level strip, the wins counter and the gameplay screen's icon row.
    {"ui/level_complete", "disc", P::kGreen, false},
    {"ui/level_current", "disc", P::kGold, false},
    {"ui/level_locked", "disc", kGrey, false},
    {"ui/level_boss", "disc", P::kBoss, false},
    {"ui/level_link", "panel", kWhite, true},
    {"ui/level_ring", "ring", P::kGoldLight, false},
    {"ui/slot_won", "star", P::kGold, false},
    {"ui/icon_cross", "close", P::kRed, false},
    // The markers at the screen edge.
    {"ui/marker_arrow", "marker_arrow", kWhite, false},
}};

engine::SpriteImage Tinted(std::string_view icon, const Color& tint, bool panel) {
    engine::SpriteImage out{Art::IconLibrary::Make(icon, kIconSize), panel ? kPanelBorder : 0};
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    // Pixels are taken as four bytes each in the order r, g, b, a, so i % 4 picks the channel's
    // factor.
    for (std::size_t i = 0; i < out.image.pixels.size(); ++i) {
        const float v = static_cast<float>(out.image.pixels[i]) * t[i % 4];
        // Adding 0.5 before the cast rounds to the nearest: alpha 255 under kPanelDark's 0.85 is
        // 216.75, which becomes 217. Factors have to stay within 0 to 1, or the result may not fit
        // a byte.
        out.image.pixels[i] = static_cast<uint8_t>(v + 0.5f);
    }
    return out;
}

// "skins/<id>/head" and "skins/<id>/body": the skin's picture in its colour, with its first extra.
std::optional<engine::SpriteImage> SkinSprite(std::string_view name) {
    // Cuts off "skins/", which the caller has checked for. "skins/a/b/head" leaves "a/b/head", and
    // the last slash splits that into the id "a/b" and the part "head".
    name.remove_prefix(6);
    const auto slash = name.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view part = name.substr(slash + 1);
    if (part != "head" && part != "body") return std::nullopt;
    auto* skin =
        dynamic_cast<CharacterSkin*>(engine::AssetDatabase::FindAsset(name.substr(0, slash)));
    // Also null when the asset is of another type; FindSprite then goes on to its other sources.
    if (!skin) return std::nullopt;
    std::string extra;
    // An empty list or a null first entry leaves `extra` empty.
    if (!skin->skinExtras.empty() && skin->skinExtras.front())
        extra = skin->skinExtras.front()->GetName();
    return engine::SpriteImage{
        Art::IconLibrary::MakeSkin(skin->color, extra, part == "body", kIconSize), 0};
}

std::optional<engine::SpriteImage> FindSprite(std::string_view name) {
    if (name.starts_with("skins/")) {
        if (auto sprite = SkinSprite(name)) return sprite;
    }
    // Full names come before the shortened ones below, so "ui/icon_settings" gets its gear and is
    // not looked up as "settings".
    for (const SpriteLook& look : kLooks) {
        if (look.sprite == name) return Tinted(look.icon, look.tint, look.panel);
    }
    // "ui/icon_coin" and "ui/coin" are the icon library's "coin".
    std::string_view base = name;
    // Each prefix is optional, but the order matters: "icon_" is seen only once "ui/" is gone.
    if (base.starts_with("ui/")) base.remove_prefix(3);
    if (base.starts_with("icon_")) base.remove_prefix(5);
    if (Art::IconLibrary::Has(base)) return Tinted(base, kWhite, false);
    // Anything else: a flat rounded shape the widget's colour tints.
    return Tinted("panel", kWhite, true);
}

}  // namespace

void InstallSceneArt() {
    engine::SceneAssets::SetMeshSource([](std::string_view name) -> const engine::MeshData* {
        // Has() is asked before Get(), and an unknown name gives null: meshes have no fallback
        // shape as sprites do.
        return Art::ArtLibrary::Has(name) ? &Art::ArtLibrary::Get(name) : nullptr;
    });
    engine::SceneAssets::SetSpriteSource(FindSprite);
}

}  // namespace app
