// The boss level offer shown before a boss level: accept or decline.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class BossLevel : public CanvasSingleton<BossLevel> {};

}  // namespace UI::Canvas
