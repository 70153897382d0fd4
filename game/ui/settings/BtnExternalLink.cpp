/*
 * Turns a button press into opening one of two addresses, which Awake copies from links and
 * OpenLink picks by index.
 */
#include "game/ui/settings/BtnExternalLink.h"

#include "engine/core/Log.h"

namespace UI {

void BtnExternalLink::Fields(engine::FieldVisitor& v) {
    v.Field("linkUrl", linkUrl);
    v.Field("btnSoundEvent", btnSoundEvent);
    v.Field("links", links);
    v.Field("button", button);
}

void BtnExternalLink::Awake() {
    if (links) arrayLinks_ = {links->privacyPolicy, links->termsOfUse};
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (button) click_ = {button->onClick, [this] { OpenLink(); }};
}

void BtnExternalLink::OpenLink() {
    if (btnSoundEvent) btnSoundEvent->Play();
    // The array has two entries, so 0 and 1 pass, while -1 or 2 is logged and opens nothing, after
    // the sound has played.
    if (linkUrl < 0 || linkUrl >= static_cast<int>(arrayLinks_.size())) {
        engine::Log::Error("BtnExternalLink: link index " + std::to_string(linkUrl) +
                           " is outside the list of " + std::to_string(arrayLinks_.size()) +
                           " links");
        return;
    }
    const std::string& url = arrayLinks_[static_cast<std::size_t>(linkUrl)];
    // The opener is static, so one setting serves all these buttons.
    if (*opener_ == nullptr) {
        engine::Log::Info("Open link: " + url);
        return;
    }
    (*opener_)(url);
}

}  // namespace UI
