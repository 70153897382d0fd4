/*
 * Keeps the text of an entry field and the single focus shared by all fields. Typed text and
 * erasing arrive through static calls, go to the focused field and pass through SetText, which
 * cleans, cuts, stores and shows the text before raising the change event. There is no caret:
 * edits happen at the end.
 */
#include "engine/widgets/InputField.h"

#include "engine/core/InputTap.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Utf8.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"

namespace engine {

namespace {
Static<Ref<InputField>> g_focused{};

// Byte length of the first `limit` code points of valid UTF-8 text.
std::size_t PrefixBytes(std::string_view s, int limit) {
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < limit; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

void InputField::Fields(FieldVisitor& v) {
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("interactable", interactable);
}

// Cleaning comes before cutting because PrefixBytes needs valid UTF-8. `value` may point into
// text_ itself, as from SubmitBackspace, so the new string is built before text_ is replaced.
void InputField::SetTextWithoutNotify(std::string_view value) {
    // Malformed bytes become U+FFFD so that the text is always valid UTF-8.
    std::string clean = EncodeUtf8(DecodeUtf8(value));
    if (characterLimit > 0) clean.resize(PrefixBytes(clean, characterLimit));
    text_ = std::move(clean);
    Refresh();
}

void InputField::SetText(std::string_view value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    // Compared after the cut: with limit 3, typing "d" after "abc" leaves "abc" and raises
    // nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (GameObject* p = placeholder.Get()) p->SetActive(text_.empty());
}

void InputField::Focus() {
    if (InputField* other = Focused(); other && other != this) other->Unfocus();
    g_focused = Ref<InputField>(this);
}

void InputField::Unfocus() {
    // Without this test, disabling an unfocused field would take the focus from another one.
    if (Focused() != this) return;
    // Cleared before the event, so a handler sees no focused field and a nested Unfocus does not
    // raise onEndEdit again.
    g_focused = Ref<InputField>();
    onEndEdit.Invoke(text_);
}

bool InputField::isFocused() const {
    return Focused() == this;
}
InputField* InputField::Focused() {
    return g_focused->Get();
}

void InputField::SubmitText(std::string_view utf8) {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::Text, {}, std::string(utf8)});
    InputField* f = Focused();
    if (!f || utf8.empty()) return;
    f->SetText(f->text_ + std::string(utf8));
}

void InputField::SubmitBackspace() {
    InputTap::Feed({TappedInput::Kind::Backspace, {}, {}});
    InputField* f = Focused();
    if (!f || f->text_.empty()) return;
    // Steps back over continuation bytes to erase one whole code point: "né" is 3 bytes, end goes
    // from 2 to 1, and "n" remains.
    std::size_t end = f->text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(f->text_[end]) & 0xC0) == 0x80) --end;
    f->SetText(std::string_view(f->text_).substr(0, end));
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (interactable && CanvasGroup::AllowsInteraction(gameObject())) Focus();
}

void InputField::OnDisable() {
    Unfocus();
}

}  // namespace engine
