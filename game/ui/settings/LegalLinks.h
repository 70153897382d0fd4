// The product's two legal web pages, a setting of the build (content/assets/ui/LegalLinks.json)
// rather than addresses written into the code.
#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"

namespace UI {

class LegalLinks : public engine::Asset {
public:
    std::string privacyPolicy;
    std::string termsOfUse;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("privacyPolicy", privacyPolicy);
        v.Field("termsOfUse", termsOfUse);
    }
};

}  // namespace UI
