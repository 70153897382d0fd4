// Registers the motion effects' component types with the content loader.
#pragma once

void RegisterMotionTypes();
