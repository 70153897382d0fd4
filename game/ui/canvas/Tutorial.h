// The tutorial hints shown over the gameplay screen.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Tutorial : public CanvasSingleton<Tutorial> {};

}  // namespace UI::Canvas
