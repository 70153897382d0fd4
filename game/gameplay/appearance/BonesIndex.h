// A character's bones by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BonesIndex : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> bones;

    // The bone, or null. The index is built on first use (two bones with one name are an error).
    [[nodiscard]] engine::Transform* FindBone(const std::string& name);
    // Takes every transform below `root` as the bones.
    void FillWithChildBones(engine::Transform& root);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override { BuildIndex(); }

private:
    void BuildIndex();
    std::map<std::string, engine::Ref<engine::Transform>> index_;
    bool indexed_ = false;
};
