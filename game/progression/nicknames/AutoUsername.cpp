/*
 * Gives the tag a new nickname each time it is enabled and, if asked, the next colour from the
 * shared index.
 */
#include "game/progression/nicknames/AutoUsername.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/progression/nicknames/NicknamesManager.h"

namespace Nicknames {

void AutoUsername::Fields(engine::FieldVisitor& v) {
    v.Field("txt", txt);
    v.Field("useRandomColor", useRandomColor);
}

void AutoUsername::Awake() {
    if (!txt) txt = gameObject().GetComponent<engine::Text>();
}

void AutoUsername::OnEnable() {
    if (!txt) return;
    txt->SetText(NicknamesManager::GetUsername());
    if (!useRandomColor) return;
    const auto& colors = GeneralGameplayManager::Instance().enemyNickColors;
    if (colors.empty()) return;  // no colours set: the tag keeps its own
    int& index = *nameColorIndex_;
    // The index outlives a single tag, so it is checked against the present list before use.
    if (index < 0 || index >= static_cast<int>(colors.size())) index = 0;
    txt->color = colors[static_cast<std::size_t>(index)];
    // With three colours the index runs 0, 1, 2 and back to 0.
    index = (index + 1) % static_cast<int>(colors.size());
}

}  // namespace Nicknames
