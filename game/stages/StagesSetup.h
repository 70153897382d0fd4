// Registers the stage palette types with the content loader.
#pragma once

void RegisterStagesTypes();
