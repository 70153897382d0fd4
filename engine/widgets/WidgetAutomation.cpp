/*
 * Finds scene objects by path and plays a click on a button directly through its pointer handlers.
 * A click first passes checks on the object, its canvas, its group's alpha and the button; the
 * first that fails fills the error and returns before any handler runs.
 */
#include "engine/widgets/WidgetAutomation.h"

#include "engine/core/InputTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

GameObject* FindObjectByPath(const std::string& path) {
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene& scene = SceneManager::GetSceneAt(i);
        if (!scene.isLoaded()) continue;
        if (GameObject* found = scene.Find(path)) return found;
    }
    // Searched last, so an object in a loaded scene wins over one here with the same path.
    return SceneManager::DontDestroyOnLoadScene().Find(path);
}

bool ClickButtonAt(const std::string& path, std::string& error) {
    GameObject* object = FindObjectByPath(path);
    if (!object) {
        error = "click: no object at \"" + path + "\"";
        return false;
    }
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    if (!object->activeInHierarchy() || !canvas || !canvas->isActiveAndEnabled()) {
        error = "click: \"" + path + "\" is not visible (inactive or not under an enabled canvas)";
        return false;
    }
    if (CanvasGroup::EffectiveAlpha(*object) <= 0) {
        error = "click: \"" + path + "\" is not visible (its canvas group is transparent)";
        return false;
    }
    Button* button = object->GetComponent<Button>();
    if (!button || !button->enabled()) {
        error = "click: \"" + path + "\" has no enabled button";
        return false;
    }
    if (!button->IsInteractable()) {
        error = "click: the button at \"" + path + "\" is not interactable";
        return false;
    }
    // Fed only once all checks have passed, and before the handlers, whose effects may change the
    // scene.
    InputTap::Feed({TappedInput::Kind::Click, {}, path});
    PointerEventData data;
    // Press and current position are equal, so the pointer shows no movement between press and
    // release. Without a RectTransform both keep their defaults.
    if (const auto* r = object->GetComponent<RectTransform>()) {
        data.position = data.pressPosition = r->ScreenPosition();
    }
    data.pointerPress = object;
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    button->OnPointerClick(data);
    return true;
}

}  // namespace engine
