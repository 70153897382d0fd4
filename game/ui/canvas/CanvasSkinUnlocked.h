// The screen that presents a newly unlocked skin.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class CanvasSkinUnlocked : public CanvasSingleton<CanvasSkinUnlocked> {};

}  // namespace UI::Canvas
