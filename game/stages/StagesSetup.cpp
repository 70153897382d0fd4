/*
 * Ties each name to its C++ type, the controller as a component and the other two as assets, so it
 * has to run before content using these names loads.
 */
#include "game/stages/StagesSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "game/stages/StagePaletteController.h"
#include "game/stages/StagePreset.h"
#include "game/stages/StagesPalettesManager.h"

void RegisterStagesTypes() {
    engine::ComponentRegistry::Register<StagePaletteController>("StagePaletteController");
    engine::AssetTypes::Register<StagePreset>("StagePreset");
    engine::AssetTypes::Register<StagesPalettesManager>("StagesPalettesManager");
}
