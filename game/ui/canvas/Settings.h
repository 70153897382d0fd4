// The settings screen: sound, music, vibration, notifications, joystick, language, quality, player
// name, the two web pages. Its layout lives in the interface scene; its behaviour is added with the
// screen's own work.
#pragma once

#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Settings : public CanvasSingleton<Settings> {};

}  // namespace UI::Canvas
