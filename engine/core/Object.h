// Base of everything the engine owns and hands out by Ref: game objects, components and assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t GetInstanceID() const { return id_; }
    // The object's display text: "name (Full::Type)". Used in the game's log and error lines.
    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] virtual const std::string& GetName() const = 0;

    // Marks the object dead for every Ref. Called by the owner just before deletion.
    void MarkDestroyed();
    [[nodiscard]] bool IsAlive() const { return life_->alive; }

private:
    template <class T>
    friend class Ref;
    std::uint64_t id_;
    std::shared_ptr<detail::LifeToken> life_;
};

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets engine objects");
    if (target) {
        const Object* base = target;
        life_ = base->life_;
    }
}

}  // namespace engine
