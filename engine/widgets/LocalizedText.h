// Keeps a text in the selected language: on enabling and after every language change it sets the
// text of `key` (with {0}, {1}... filled from `arguments`). The game extends what "setting the
// text" means through one hook, run first each time: it picks the font of `typeOfText` and the
// style material of `customStyle` for the current language. `changeText` false keeps the text as
// written and only applies the hook (texts whose content the game sets itself).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

class LocalizedText final : public Component {
public:
    using TextSetHook = std::function<void(LocalizedText&, Text&)>;

    std::string key;
    std::vector<std::string> arguments;
    int typeOfText = 0;   // the game's kind of text (which font)
    int customStyle = 0;  // the game's extra style; 0: none
    bool changeText = true;
    Ref<Text> target;  // null: the text on the same object

    void Fields(FieldVisitor& v) override;

    void SetKey(std::string newKey);
    void SetArguments(std::vector<std::string> args);
    // Sets the text now (hook, then the localized string when changeText).
    void RefreshString();
    [[nodiscard]] Text* TargetText() const;

    static void SetTextSetHook(TextSetHook hook);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken languageToken_;
};

}  // namespace engine
