// The main menu screen: play, play with invisibility for a rewarded video, the shop.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class MainMenu : public CanvasSingleton<MainMenu> {};

}  // namespace UI::Canvas
