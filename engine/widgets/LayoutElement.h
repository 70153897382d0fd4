// The layout protocol. Elements report minimum and preferred sizes along an axis (0 horizontal,
// 1 vertical); controllers set sizes and positions, horizontally first, then vertically.
// LayoutElement overrides what an object reports; LayoutUtility reads an object's sizes.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class GameObject;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    [[nodiscard]] virtual float GetMinSize(int axis) const = 0;
    [[nodiscard]] virtual float GetPreferredSize(int axis) const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Fixed sizes for an object; a negative value reports nothing for that size. The setters mark
// the layout of whatever reads the object.
class LayoutElement final : public Component, public ILayoutElement {
public:
    [[nodiscard]] bool ignoreLayout() const { return ignoreLayout_; }  // groups skip the object
    [[nodiscard]] float minWidth() const { return minWidth_; }
    [[nodiscard]] float minHeight() const { return minHeight_; }
    [[nodiscard]] float preferredWidth() const { return preferredWidth_; }
    [[nodiscard]] float preferredHeight() const { return preferredHeight_; }
    void SetIgnoreLayout(bool value);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);

    void Fields(FieldVisitor& v) override;
    [[nodiscard]] float GetMinSize(int axis) const override;
    [[nodiscard]] float GetPreferredSize(int axis) const override;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    template <class T>
    void Change(T& field, T value);

    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
};

class LayoutUtility {
public:
    // The largest size reported by the enabled elements of the object (0 when none), a
    // LayoutElement's own non-negative value taking precedence; preferred is at least min.
    [[nodiscard]] static float GetMinSize(const GameObject& object, int axis);
    [[nodiscard]] static float GetPreferredSize(const GameObject& object, int axis);
    // Whether layout groups skip the object.
    [[nodiscard]] static bool IgnoresLayout(const GameObject& object);
};

}  // namespace engine
