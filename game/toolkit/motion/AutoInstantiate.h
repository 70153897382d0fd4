// A list of templates and a moment (creation, start or enabling) at which the list is walked.
// It creates nothing: the component is kept so scenes that carry it load, and has no effect.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AutoInstantiate : public engine::Component {
public:
    enum class Moment { Awake = 0, Start = 1, OnEnable = 2 };

    std::vector<engine::Ref<engine::GameObject>> prefabs;
    Moment moment = Moment::Awake;
    bool inOrder = true;

    // The templates looked at on the last walk (always none created).
    [[nodiscard]] int Walked() const { return walked_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Walk(Moment::Awake); }
    void Start() override { Walk(Moment::Start); }
    void OnEnable() override { Walk(Moment::OnEnable); }

private:
    void Walk(Moment now);
    int walked_ = 0;
};
