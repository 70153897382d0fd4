/*
 * Maintains the list of mesh renderers that SetRenderersEnable switches together. The list comes
 * from the loaded field or from CollectFromChildren; once Awake has subscribed to the equipment
 * controller, a mounted extra adds the first renderer found under its object and an unmounted one
 * takes it out. Entries can go empty, so readers test each one before use.
 */
#include "game/gameplay/appearance/RenderersIndex.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

using Quorvel::Rigs::BoneEquipment::Equipment;

void RenderersIndex::Awake() {
    if (auto* controller = equipmentController.Get()) {
        onEquip_ = {
            controller->OnEquip, [this](Equipment& e) {
                engine::MeshRenderer* r =
                    e.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
                // The search keeps a renderer from being listed twice, as when it was already
                // collected from the children.
                if (r && std::find(renderers.begin(), renderers.end(), r) == renderers.end()) {
                    renderers.emplace_back(r);
                }
            }};
        onUnequip_ = {controller->OnUnequip, [this](Equipment& e) {
                          engine::MeshRenderer* r =
                              e.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
                          // Empty entries go as well; when the extra has no renderer, nothing else
                          // is removed.
                          std::erase_if(renderers, [&](const engine::Ref<engine::MeshRenderer>& x) {
                              return !x || (r && x == r);
                          });
                      }};
    }
}

void RenderersIndex::OnDestroy() {
    // Both handlers capture this object, so they must not outlive it.
    onEquip_.Reset();
    onUnequip_.Reset();
}

void RenderersIndex::CollectFromChildren(bool includeInactive) {
    renderers.clear();
    for (engine::MeshRenderer* r :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(includeInactive)) {
        renderers.emplace_back(r);
    }
}

void RenderersIndex::SetRenderersEnable(bool value) {
    for (const auto& r : renderers) {
        if (r) r->SetEnabled(value);
    }
}

std::vector<engine::MeshRenderer*> RenderersIndex::Living() const {
    std::vector<engine::MeshRenderer*> out;
    for (const auto& r : renderers) {
        if (r) out.push_back(r.Get());
    }
    return out;
}

void RenderersIndex::Fields(engine::FieldVisitor& v) {
    v.Field("renderers", renderers);
    v.Field("equipmentController", equipmentController);
}
