// Connects the game's art to the scene renderer: meshes by art-library name, and the
// interface's sprite names ("ui/button_green", "ui/icon_coin", ...) drawn from the procedural
// icon library, with flat rounded shapes for names it has no picture for.
#pragma once

namespace app {

void InstallSceneArt();

}  // namespace app
