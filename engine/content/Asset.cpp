#include "engine/content/Asset.h"

namespace engine {

void Asset::Fields(FieldVisitor&) {}

}  // namespace engine
