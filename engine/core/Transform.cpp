/*
 * Converts between local and world space and keeps the parent and sibling links. World setters
 * translate their argument into the parent's space and store it through the local setters, which
 * mark the cached world values stale; reads of the cache go through RefreshWorld, which rebuilds
 * it on demand. An object without a parent is listed in its scene's roots instead of a child list,
 * so code that edits links handles both cases.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform() = default;

// Recurses upward until it meets a fresh ancestor, then computes downward from there. Refreshing
// the parent first also keeps the rule MarkWorldStale relies on: a fresh transform never sits
// below a stale one, or later changes would not reach it.
void Transform::RefreshWorld() const {
    if (!worldStale_) return;
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // (5,0,0), the local point (1,0,0) lands at (7,0,0).
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        parent_->RefreshWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A per-axis product that ignores rotation, so under a rotated, unevenly scaled parent it
        // only approximates what the matrix does.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

Matrix4 Transform::localToWorldMatrix() const {
    RefreshWorld();
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // Needs the parent's matrix only, so this transform's own cache may stay stale after the call.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The fourth component 1 lets the matrix's translation take effect.
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    // Uses rotation alone, so neither position nor scale changes the vector's length.
    return rotation() * local;
}
Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target this close gives no usable direction to normalize, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    const Vector3 f = glm::normalize(dir);
    Vector3 upAxis = worldUp;
    // Looking almost straight along the up axis leaves the roll undefined. With the default up and
    // a target directly overhead the dot product is 1, so +Z serves as up instead.
    if (std::abs(glm::dot(f, glm::normalize(upAxis))) > 0.9999f) upAxis = Vector3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtRH(-f, upAxis));
}

void Transform::NotifyChildrenChanged(Transform& parent) {
    // By index: a hook may add a component.
    auto& components = parent.gameObject().components_;
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnTransformChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too. It runs
    // before anything is changed, so the throw leaves the hierarchy intact.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) throw GameError("SetParent would make " + GetName() + " its own ancestor");
    }
    // World values must be read while the old parent is still linked; afterwards they would be
    // computed from the new one.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject& self = gameObject();
    Transform* const oldParent = parent_;
    if (parent_) {
        parent_->children_.Remove(*this);
    } else {
        self.scene_->roots_.Remove(self);
    }
    parent_ = parent;
    MarkWorldStale();
    if (parent) {
        parent->children_.PushBack(*this);
        // Children live in their parent's scene.
        Scene* scene = parent->gameObject().scene_;
        // The whole subtree changes scene, walked with an explicit stack rather than recursion. An
        // object that becomes a root skips this and stays in the scene it was in.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().scene_ = scene;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    } else {
        self.scene_->roots_.PushBack(self);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes local 0.5.
        // An axis where the parent's scale is 0 gets 0, avoiding a division by zero.
        SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    self.RefreshActive();
    // Hooks run last, when links, scene and local values are settled, so they can read the new
    // hierarchy.
    if (oldParent) NotifyChildrenChanged(*oldParent);
    if (parent) NotifyChildrenChanged(*parent);
    for (std::size_t i = 0; i < self.components_.size(); ++i)
        self.components_[i]->OnTransformParentChanged();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw GameError("Transform child out of bounds: " + std::to_string(index));
    }
    return *children()[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // IndexOf takes a non-const item, though it only squeezes out holes and reads the slot.
    auto& self = const_cast<Transform&>(*this);
    if (parent_) return static_cast<int>(parent_->children_.IndexOf(self));
    return static_cast<int>(gameObject().scene_->roots_.IndexOf(self.gameObject()));
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        // Already last: nothing moves and no hook is called.
        if (parent_->children().back() == this) return;
        parent_->children_.Remove(*this);
        parent_->children_.PushBack(*this);
        NotifyChildrenChanged(*parent_);
    } else {
        auto& roots = gameObject().scene_->roots_;
        roots.Remove(gameObject());
        roots.PushBack(gameObject());
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path returns this transform itself.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children()) {
            // Among siblings with equal names the first in order wins, and there is no
            // backtracking: "A/B" fails if the first A lacks a B, even when a later A has one.
            if (c->GetName() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
