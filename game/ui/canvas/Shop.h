// The shop: skins and pets on their shelves, free coins for a video.
// Its layout lives in the interface scene; its behaviour is added with the screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Shop : public CanvasSingleton<Shop> {};

}  // namespace UI::Canvas
