// The renderers that make up a character, kept up to date as extras are mounted and taken off,
// so that switching them all (invisibility) reaches the extras too. An extra without a renderer
// adds nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/MeshRenderer.h"
#include "game/gameplay/appearance/EquipmentController.h"

class RenderersIndex : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Ref<Quorvel::Rigs::BoneEquipment::EquipmentController> equipmentController;

    void CollectFromChildren(bool includeInactive);
    void SetRenderersEnable(bool value);
    // The living renderers (for tests and tools).
    [[nodiscard]] std::vector<engine::MeshRenderer*> Living() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<Quorvel::Rigs::BoneEquipment::Equipment&> onEquip_, onUnequip_;
};
