// Scene loading for the flow: the level list (looping), the bonus level (or its variants, taken
// in turn), the interface and preload scenes,
// and additive loads under a short id, each id holding one scene ("UI", "Level"); loading under
// an id that holds a scene unloads that scene first.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"

class ScenesManager : public RuntimeScriptableSingleton<ScenesManager> {
public:
    static constexpr const char* LevelSceneId = "Level";

    std::vector<std::string> levels;  // scene paths; level i plays levels[i % size]
    std::string bonusLevel;
    std::vector<std::string> bonusLevels;  // variants in turn; when empty, bonusLevel alone
    std::string canvas;
    std::string preload;       // not loaded by the flow
    std::string levelsFolder;  // editor folder of the level scenes; not read at run time

    // Raised every frame while a scene loads, with its progress 0..1.
    static engine::Event<float>& OnSceneLoadProgress() { return *onSceneLoadProgress_; }

    // With canLoop the index wraps around the list; an index outside the list is an error.
    [[nodiscard]] std::string GetLevelPath(int index, bool canLoop) const;
    // The scene of the bonus level played `bonusNumber`-th (0 first, wrapping around the
    // variants): bonusLevel when no variants are listed.
    [[nodiscard]] const std::string& GetBonusLevelPath(int bonusNumber) const;
    void Load(const std::string& sceneName, const std::string& id,
              std::function<void()> doneCallback);
    void Unload(const std::string& id, std::function<void()> doneCallback = nullptr);
    static engine::Routine SceneRoutine(std::shared_ptr<engine::AsyncOperation> asyncRoutine,
                                        std::function<void(float)> progressCallback,
                                        std::function<void(engine::AsyncOperation&)> doneCallback);

    [[nodiscard]] const std::map<std::string, std::string>& ActiveScenes() const {
        return activeScenes_;
    }

    // Refuses an asset without levels or an interface scene: the flow cannot start without them.
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    std::map<std::string, std::string> activeScenes_;  // id -> scene path
    static inline engine::Static<engine::Event<float>> onSceneLoadProgress_{};
};
