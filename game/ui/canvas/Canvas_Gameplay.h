// The gameplay overlay shown while a level or bonus level is played: level title, character icons,
// bonus countdown. Its layout lives in the interface scene; its behaviour is added with the
// screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Canvas_Gameplay : public CanvasSingleton<Canvas_Gameplay> {};

}  // namespace UI::Canvas
