// The one entry point for rewards tied to a rewarded video. This build has no video service:
// every request is granted at once, its finished callback running inside the request.
#pragma once

#include <functional>

#include "game/bases/MonoSingleton.h"

class AdManager : public MonoSingleton<AdManager> {
public:
    // Runs `actionFinished` (if present) before returning; `actionOnError` is never called.
    void ShowVideoReward(const std::function<void()>& actionFinished,
                         const std::function<void()>& actionOnError = nullptr,
                         bool forceShow = false);

protected:
    void Awake() override;
};

// Registers the ads facade's component type with the content loader.
void RegisterAdsTypes();
