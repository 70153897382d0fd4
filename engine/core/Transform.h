// Position, rotation and scale of a GameObject, and its place in the hierarchy. Local values are
// stored; the world matrix, rotation and scale are cached, computed on the first read after a
// change of this transform or of one of its parents (a change marks the subtree below as stale,
// stopping at parts already stale), so reading unchanged objects costs the same at any depth.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SlotList.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;
namespace detail {
std::size_t& SiblingSlot(Transform& t);
}

class Transform final : public Component {
public:
    Transform();

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkWorldStale();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        MarkWorldStale();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkWorldStale();
    }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    [[nodiscard]] Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    [[nodiscard]] Matrix4 localToWorldMatrix() const;
    [[nodiscard]] Matrix4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
    [[nodiscard]] Vector3 forward() const;  // +Z
    [[nodiscard]] Vector3 right() const;    // +X
    [[nodiscard]] Vector3 up() const;       // +Y
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns +Z toward `target` with `worldUp` as up.
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    // A null parent makes the object a root of its scene. Cycles are refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform& GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_.items(); }
    [[nodiscard]] int GetSiblingIndex() const;
    // Moves this object to the end of its parent's children (or of its scene's roots), so that
    // it is drawn and hit-tested after its siblings.
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of names, or null.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& root();

private:
    friend class GameObject;
    friend class Engine;
    friend std::size_t& detail::SiblingSlot(Transform& t);
    // Marks this transform and everything below it as needing new world values. A stale
    // transform's whole subtree is stale too, so the walk stops where it meets one.
    void MarkWorldStale() {
        if (worldStale_) return;
        worldStale_ = true;
        for (Transform* child : children_.raw()) {
            if (child) child->MarkWorldStale();
        }
    }
    void RefreshWorld() const;
    // Calls OnTransformChildrenChanged on the components of `parent`'s object.
    static void NotifyChildrenChanged(Transform& parent);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    SlotList<Transform, &detail::SiblingSlot> children_;
    // Place in the parent's children, or in the scene's roots.
    std::size_t siblingSlot_ = SlotList<Transform, &detail::SiblingSlot>::kNoSlot;
    mutable bool worldStale_ = true;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
};

inline std::size_t& detail::SiblingSlot(Transform& t) {
    return t.siblingSlot_;
}

}  // namespace engine
