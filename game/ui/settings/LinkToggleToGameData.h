// Sets a toggle from a boolean stored in the save document, found by its path of keys
// (["GeneralGameplay", "Sound"]). A path the document does not hold leaves the toggle as it is.
#pragma once

#include <string>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "game/ui/settings/IToggle.h"

namespace UI {

class LinkToggleToGameData : public engine::Component {
public:
    bool useLocalData = true;
    std::vector<std::string> keys{"firstKey", "secondKey", "thirdkey"};

    void Fields(engine::FieldVisitor& v) override;
    void LoadValue();

protected:
    void Awake() override;

private:
    IToggle* iToggle_ = nullptr;  // a component of the same object: lives as long as this one
};

}  // namespace UI
