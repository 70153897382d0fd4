// Registers the power-up components with the content loader.
#pragma once

void RegisterPowerUpTypes();
