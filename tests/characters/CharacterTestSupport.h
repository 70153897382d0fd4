// Shared pieces of the character tests: the floating joystick on a 1080x1920 canvas (a 200x200
// base, so with stickOffset 2 the knob's range is 100 pixels a side) and finger helpers.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/characters/JoystickManager.h"

namespace characterstest {

inline const engine::Vector2 kScreenCentre{540, 960};

inline JoystickManager& MakeJoystick() {
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& area = engine::GameObject::Create("Joystick", canvasObject.transform());
    area.SetActive(false);
    auto& areaRect = area.AddComponent<engine::RectTransform>();
    areaRect.SetAnchorMin({0, 0});
    areaRect.SetAnchorMax({1, 1});
    areaRect.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    auto& base = engine::GameObject::Create("Base", area.transform());
    auto& baseRect = base.AddComponent<engine::RectTransform>();
    baseRect.SetSizeDelta({200, 200});
    auto& baseImage = base.AddComponent<engine::Image>();
    baseImage.raycastTarget = false;
    auto& knob = engine::GameObject::Create("Stick", base.transform());
    auto& knobRect = knob.AddComponent<engine::RectTransform>();
    knobRect.SetSizeDelta({100, 100});
    auto& knobImage = knob.AddComponent<engine::Image>();
    knobImage.raycastTarget = false;
    auto& joystick = area.AddComponent<JoystickManager>();
    joystick.joystickBackground = &baseRect;
    joystick.stick = &knobRect;
    joystick.imagerRenderers = {&baseImage, &knobImage};
    area.SetActive(true);
    return joystick;
}

}  // namespace characterstest
