// A button that opens one of the legal pages (0 the privacy policy, 1 the terms of use) in the
// system's web browser, after its click sound. Headless runs only log the address.
#pragma once

#include <array>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/ui/settings/LegalLinks.h"

namespace UI {

class BtnExternalLink : public engine::Component {
public:
    int linkUrl = 0;
    engine::Ref<AudioEventEmitter> btnSoundEvent;
    engine::Ref<LegalLinks> links;       // where the two addresses come from
    engine::Ref<engine::Button> button;  // null: the button on the same object

    void Fields(engine::FieldVisitor& v) override;
    // Plays the click sound and opens arrayLinks[linkUrl]; an index outside the list is logged.
    void OpenLink();
    [[nodiscard]] const std::array<std::string, 2>& arrayLinks() const { return arrayLinks_; }

    // Opens web addresses; the window run's default starts the system browser, headless runs
    // log the address instead (tests never start a browser).
    using Opener = bool (*)(const std::string& url);
    static void SetOpener(Opener opener) { opener_ = opener; }

protected:
    void Awake() override;

private:
    std::array<std::string, 2> arrayLinks_;
    engine::ScopedSubscription<> click_;
    static inline engine::Static<Opener> opener_{nullptr};
};

}  // namespace UI
