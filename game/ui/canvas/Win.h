// The win screen: the level's coins, the doubling offer, the wins counter, continue.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Win : public CanvasSingleton<Win> {};

}  // namespace UI::Canvas
