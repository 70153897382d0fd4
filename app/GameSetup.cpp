#include "app/GameSetup.h"

#include "engine/content/ContentBoot.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "game/flow/FlowSetup.h"
#include "game/progression/ProgressionSetup.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/AnalyticsInitializer.h"

namespace app {

void SetUpGame(engine::Engine& engine, const std::filesystem::path& contentDir,
               const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) engine::ContentPaths::SetDataFolder(*dataDir);
    // Types first: indexing content may check the type names its files use.
    RegisterFlowTypes();
    RegisterProgressionTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    engine::ContentBoot::Start(contentDir);
    RegisterFlowStartup(engine);
    RegisterProgressionStartup(engine);
}

std::string FirstScenePath() {
    return "scenes/First";
}

}  // namespace app
