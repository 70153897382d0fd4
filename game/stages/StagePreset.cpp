/*
 * Lists a palette's colours for the content loader and forwards applying and capturing to
 * StagesPalettesManager. Capturing overwrites this preset in place, and a colour with no source to
 * read from keeps its value.
 */
#include "game/stages/StagePreset.h"

#include "engine/content/FieldVisitor.h"
#include "game/stages/StagesPalettesManager.h"

void StagePreset::Fields(engine::FieldVisitor& v) {
    v.Field("cameraColor", cameraColor);
    v.Field("fogColor", fogColor);
    v.Field("bgGradientAlbedoColor", bgGradientAlbedoColor);
    v.Field("bgGradientEmissionColor", bgGradientEmissionColor);
    v.Field("bgColor", bgColor);
    v.Field("wallColor", wallColor);
    v.Field("floorColor", floorColor);
}

void StagePreset::Apply() {
    StagesPalettesManager::Apply(*this);
}

void StagePreset::ReadCurrentValues() {
    StagesPalettesManager::ReadCurrentValues(*this);
}
