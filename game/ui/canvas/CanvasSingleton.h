// Base of every full screen: a scene singleton in the interface scene that shows and hides one
// animated main panel. The game states open and close screens by type (CanvasSingleton<Win>::Open)
// without holding references to them. A screen's object must start active so that it registers
// its instance; its panel starts hidden.
#pragma once

#include <functional>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/bases/MonoSingleton.h"
#include "game/toolkit/AnimatedContainer.h"

namespace UI::Canvas {

template <class T>
class CanvasSingleton : public MonoSingleton<T> {
public:
    using Callback = std::function<void()>;

    engine::Ref<AnimatedContainer> mainContainer;  // the screen's animated main panel
    bool deactivateOnClose = true;  // switch the screen's object off once it has closed

    void Fields(engine::FieldVisitor& v) override {
        MonoSingleton<T>::Fields(v);
        v.Field("mainContainer", mainContainer);
        v.Field("deactivateOnClose", deactivateOnClose);
    }

    static void Open(Callback callback = nullptr) { Require().OpenInstance(std::move(callback)); }
    static void Close(Callback callback = nullptr) { Require().CloseInstance(std::move(callback)); }
    static void Show() { Require().ShowInstance(); }
    static void Hide() { Require().HideInstance(); }

    // Editor validation: finds or makes the main panel (first direct child with a container;
    // else a container on the first child; else a new child "MainContainer", shown then hidden).
    virtual void OnValidate() {
        if (mainContainer) return;
        engine::Transform& t = this->transform();
        for (engine::Transform* child : t.children()) {
            if (auto* c = child->gameObject().template GetComponent<AnimatedContainer>()) {
                mainContainer = c;
                return;
            }
        }
        if (t.childCount() > 0) {
            mainContainer = &t.GetChild(0).gameObject().template AddComponent<AnimatedContainer>();
            return;
        }
        engine::GameObject& child = engine::GameObject::Create("MainContainer", t);
        auto& container = child.AddComponent<AnimatedContainer>();
        container.Show();
        container.Hide();
        mainContainer = &container;
    }

    virtual void ShowInstance() { Panel().Show(); }
    virtual void HideInstance() { Panel().Hide(); }
    virtual void OpenInstance(Callback callback) {
        this->gameObject().SetActive(true);
        Panel().Open(std::move(callback));
    }
    virtual void CloseInstance(Callback callback) {
        Panel().Close([this, callback = std::move(callback)] {
            if (deactivateOnClose) this->gameObject().SetActive(false);
            engine::SafeInvoke(callback);
        });
    }

protected:
    AnimatedContainer& Panel() {
        if (!mainContainer) {
            throw engine::GameError(std::string(engine::ShortTypeName<T>()) +
                                    " has no main container");
        }
        return *mainContainer;
    }

private:
    static T& Require() {
        T* instance = MonoSingleton<T>::Instance();
        if (!instance) {
            throw engine::GameError(std::string(engine::ShortTypeName<T>()) +
                                    ": no instance of the screen");
        }
        return *instance;
    }
};

}  // namespace UI::Canvas
