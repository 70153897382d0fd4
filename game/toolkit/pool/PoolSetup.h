// Registers the pool module's component types with the content loader.
#pragma once

void RegisterPoolTypes();
