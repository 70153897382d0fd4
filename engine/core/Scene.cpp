/*
 * Finds scene objects by slash-separated path and stores each root's list position in its
 * transform's sibling slot.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::size_t& detail::RootSlot(GameObject& object) {
    return detail::SiblingSlot(object.transform());
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto head = path.substr(0, slash);
    for (GameObject* root : roots_.items()) {
        if (root->GetName() != head) continue;
        if (slash == std::string_view::npos) return root;
        // When the rest of the path fails here, later roots with the same name are still tried.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
