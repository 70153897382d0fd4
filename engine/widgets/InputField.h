// A one-line text entry. Clicking it focuses it; the platform hands typed text (UTF-8, so any of
// the interface languages, composed by the system's input method) and erase requests to the
// focused field. Every change raises onValueChanged with the new text; losing focus raises
// onEndEdit. The shown text goes to `textComponent`; `placeholder` shows while it is empty.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/widgets/PointerEvents.h"

namespace engine {

class Text;
class GameObject;

class InputField final : public Component, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;  // code points; 0: no limit
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string_view value);
    // Without the change event (loading a stored value).
    void SetTextWithoutNotify(std::string_view value);

    void Focus();
    void Unfocus();
    [[nodiscard]] bool isFocused() const;
    [[nodiscard]] static InputField* Focused();

    // Platform side: typed text and erasing go to the focused field, if any.
    static void SubmitText(std::string_view utf8);
    static void SubmitBackspace();

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    void Refresh();
    std::string text_;
};

}  // namespace engine
