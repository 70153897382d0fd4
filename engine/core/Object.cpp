/*
 * Gives objects ids counting from 1 and a life token that Refs watch; MarkDestroyed or the
 * destructor clears it, turning those Refs null.
 */
#include "engine/core/Object.h"

#include "engine/core/TypeName.h"

namespace engine {

namespace {
std::uint64_t NextObjectId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextObjectId()), life_(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    life_->alive = false;
}

std::string Object::ToString() const {
    return GetName() + " (" + FullTypeName(typeid(*this)) + ")";
}

void Object::MarkDestroyed() {
    life_->alive = false;
}

}  // namespace engine
