// The name tag of a computer-driven character: each time it becomes active it shows a random
// nickname and, when `useRandomColor` is set, takes the next name colour of the tunables. The
// colours go round in a fixed order across all tags; the names are random.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Text.h"

namespace Nicknames {

class AutoUsername : public engine::Component {
public:
    engine::Ref<engine::Text> txt;  // found on the same object when not set
    bool useRandomColor = false;

    // The position of the next colour in the tunables' enemyNickColors, shared by all tags.
    [[nodiscard]] static int NameColorIndex() { return *nameColorIndex_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static inline engine::Static<int> nameColorIndex_{0};
};

}  // namespace Nicknames
