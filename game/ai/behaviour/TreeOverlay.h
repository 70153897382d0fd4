// Development builds: an overlay over the game that shows one character's behaviour tree as it
// runs, each node with its state and the last node ticked, so a designer sees why an enemy does
// what it does. F3 shows and hides it; F4 moves on to the next character with a tree.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class GameObject;
class Engine;
}  // namespace engine

namespace BehaviourTreeSystem::Runtime::Core {

class BehaviourTreeRunner;

class TreeOverlay : public engine::Component {
public:
    static constexpr const char* kToggleKey = "f3";
    static constexpr const char* kNextKey = "f4";

    // Builds the overlay's canvas (hidden) on an object that survives scene loads.
    static TreeOverlay& Create();

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The character shown; the first one with a tree when none was chosen or it is gone.
    [[nodiscard]] BehaviourTreeRunner* Shown();
    void ShowNext();
    // The text the overlay shows now.
    [[nodiscard]] const std::string& Shows() const;

protected:
    void Update() override;

private:
    void Refresh();

    bool visible_ = false;
    engine::Ref<BehaviourTreeRunner> shown_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> text_;
};

// Adds the overlay at start-up in development builds; does nothing in a release build.
void InstallTreeOverlay(engine::Engine& engine);

}  // namespace BehaviourTreeSystem::Runtime::Core
