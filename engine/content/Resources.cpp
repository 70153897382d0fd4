/*
 * Finds assets by name, giving null for those that aren't resources.
 */
#include "engine/content/Resources.h"

namespace engine {

Asset* Resources::LoadAsset(std::string_view name) {
    if (!AssetDatabase::IsResource(name)) return nullptr;
    return AssetDatabase::FindAsset(name);
}

}  // namespace engine
