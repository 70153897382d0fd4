/*
 * Looks bones up by object name in a map built from the bones list, at Start and also by a
 * FindBone call that finds no current index. Refilling the list from a hierarchy marks the map
 * stale, and the next lookup rebuilds it.
 */
#include "game/gameplay/appearance/BonesIndex.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BonesIndex::BuildIndex() {
    index_.clear();
    indexed_ = true;
    for (const auto& bone : bones) {
        if (!bone) continue;
        const std::string& name = bone->gameObject().GetName();
        if (!index_.emplace(name, bone).second) {
            throw engine::GameError("BonesIndex on " + gameObject().GetPath() +
                                    ": two bones named " + name);
        }
    }
}

engine::Transform* BonesIndex::FindBone(const std::string& name) {
    if (!indexed_) BuildIndex();
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second.Get();
}

void BonesIndex::FillWithChildBones(engine::Transform& root) {
    bones.clear();
    // Children are pushed in reverse so that they pop in order: a root with children A and B,
    // where A has a child A1, gives A, A1, B. The root itself is left out.
    std::vector<engine::Transform*> stack(root.children().rbegin(), root.children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        bones.emplace_back(t);
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
            stack.push_back(*it);
    }
    indexed_ = false;
}

void BonesIndex::Fields(engine::FieldVisitor& v) {
    v.Field("bones", bones);
}
