/*
 * Binds the clip's file, bus, volume and pitch settings, with their variations, to content field
 * names.
 */
#include "game/services/audio/SFXClip.h"

#include "engine/content/FieldVisitor.h"

void SFXClip::Fields(engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("mixerGroup", mixerGroup);
    v.Field("volume", volume);
    v.Field("volumeVariation", volumeVariation);
    v.Field("pitch", pitch);
    v.Field("pitchVariation", pitchVariation);
}
