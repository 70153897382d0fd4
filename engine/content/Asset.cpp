/*
 * Empty defaults, so an asset type overrides only what it needs.
 */
#include "engine/content/Asset.h"

namespace engine {

void Asset::Fields(FieldVisitor&) {}

void Asset::Validate(const ContentLocation&) {}

}  // namespace engine
