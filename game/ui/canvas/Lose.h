// The lose screen: replay or skip the level.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Lose : public CanvasSingleton<Lose> {};

}  // namespace UI::Canvas
