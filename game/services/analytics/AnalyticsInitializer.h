// Scene components of the first scene that start the analytics client and the install
// attribution client. The attribution app token is a setting of the build (a scene field).
#pragma once

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

class AnalyticsInitializer : public engine::Component {
protected:
    void Start() override;
};

class AttributionInitializer : public engine::Component {
public:
    std::string androidToken = "qtzr7fkdwp2n";  // 12 lowercase letters and digits
    std::string iosToken;                       // not read

    void Fields(engine::FieldVisitor& v) override {
        v.Field("androidToken", androidToken);
        v.Field("iosToken", iosToken);
    }

protected:
    void Start() override;
};

// The attribution client's component on its own surviving object.
class AttributionClientComponent : public engine::Component {};

// Registers the two start-up components with the content loader.
void RegisterAnalyticsTypes();
