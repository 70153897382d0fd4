/*
 * Starts two independent clients when their components start: analytics, preceded on Apple
 * platforms by the tracking request, and attribution, which is configured from a scene field and
 * given an object that outlives the scene.
 */
#include "game/services/analytics/AnalyticsInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsClient.h"

void AnalyticsInitializer::Start() {
#if defined(__APPLE__)
    // The request goes out before Initialize, and only in builds for Apple platforms.
    engine::AnalyticsClient::RequestTrackingAuthorization();
#endif
    engine::AnalyticsClient::Initialize();
}

void AttributionInitializer::Start() {
    engine::AnalyticsClient::AttributionConfig config;
    config.appToken = androidToken;
    auto& object = engine::GameObject::Create("Attribution");
    object.AddComponent<AttributionClientComponent>();
    engine::DontDestroyOnLoad(object);
    engine::AnalyticsClient::StartAttribution(config);
}

#include "engine/content/ComponentRegistry.h"

void RegisterAnalyticsTypes() {
    engine::ComponentRegistry::Register<AnalyticsInitializer>("AnalyticsInitializer");
    engine::ComponentRegistry::Register<AttributionInitializer>("AttributionInitializer");
    engine::ComponentRegistry::Register<AttributionClientComponent>("AttributionClientComponent");
}
