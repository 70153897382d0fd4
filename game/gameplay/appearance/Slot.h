// Names an attachment slot of the character rig ("Slot_Head", "Slot_Back", ...). Slots are told
// apart by asset identity.
#pragma once

#include "engine/content/Asset.h"

namespace Quorvel::Rigs::BoneEquipment {

class Slot : public engine::Asset {};

}  // namespace Quorvel::Rigs::BoneEquipment
