/*
 * Writes the localized string of a key into a text component and writes it again when the key, the
 * arguments or the selected language changes. Enabling subscribes to the language event and
 * refreshes at once, which catches up with any change made while disabled; disabling drops the
 * subscription. Each refresh runs the hook, shared by all instances, before the string is set.
 */
#include "engine/widgets/LocalizedText.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/Text.h"

namespace engine {

namespace {
Static<LocalizedText::TextSetHook> g_hook{};
}

void LocalizedText::Fields(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("arguments", arguments);
    v.Field("typeOfText", typeOfText);
    v.Field("customStyle", customStyle);
    v.Field("changeText", changeText);
    v.Field("target", target);
}

void LocalizedText::SetTextSetHook(TextSetHook hook) {
    g_hook = std::move(hook);
}

Text* LocalizedText::TargetText() const {
    if (Text* t = target.Get()) return t;
    return GetComponent<Text>();
}

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    RefreshString();
}

void LocalizedText::SetArguments(std::vector<std::string> args) {
    arguments = std::move(args);
    RefreshString();
}

void LocalizedText::RefreshString() {
    Text* text = TargetText();
    if (!text) return;
    if (*g_hook) (*g_hook)(*this, *text);
    if (changeText && !key.empty()) {
        text->SetText(arguments.empty() ? Localization::Get(key)
                                        : Localization::Format(key, arguments));
    }
}

void LocalizedText::OnEnable() {
    // The handler captures this component by pointer, so the token has to be kept: OnDisable uses
    // it to end the subscription.
    languageToken_ =
        Localization::LanguageChanged().Subscribe([this](const LanguageInfo&) { RefreshString(); });
    RefreshString();
}

void LocalizedText::OnDisable() {
    if (Localization::IsLoaded()) Localization::LanguageChanged().Unsubscribe(languageToken_);
    languageToken_ = {};
}

}  // namespace engine
