// Editor fields, declared once per component or asset type:
//
//   void Fields(FieldVisitor& v) override {
//       v.Field("autoInitialize", autoInitialize);      // bool, int, float, double, string,
//       v.Field("elements", elements);                  // Vector2/3/4, Vector2Int, Color, enums,
//       v.Field("target", target);                      // Ref<GameObject>, Ref<SomeComponent>,
//   }                                                   // Ref<SomeAsset>, std::vector<any of
//                                                       // these>, structs with Fields(),
//                                                       // std::unique_ptr<Owned> (below)
//
// The content loader, prefab instantiation and debugging views are visitors. In JSON files a
// GameObject or component reference is the object's path in its scene ("Canvas/Main/Play"; in a
// prefab, relative to the prefab root), an asset reference is the asset's name, and null is null.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

// A reference field, type-erased: what it may point at and how to read and write it.
struct ReferenceSlot {
    enum class Kind { GameObject, Component, Asset } kind;
    const std::type_info& type;          // the declared target type
    Object* (*get)(const void* ref);     // current target or null
    bool (*set)(void* ref, Object* to);  // false when `to` is not of the declared type
    void* ref;
};

template <class T>
ReferenceSlot MakeReferenceSlot(Ref<T>& ref) {
    using Kind = ReferenceSlot::Kind;
    constexpr Kind kind = std::is_same_v<T, GameObject>     ? Kind::GameObject
                          : std::is_base_of_v<Component, T> ? Kind::Component
                                                            : Kind::Asset;
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T> ||
                      std::is_base_of_v<Asset, T>,
                  "references point at game objects, components or assets");
    return ReferenceSlot{
        kind, typeid(T),
        [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->Get(); },
        [](void* r, Object* to) -> bool {
            if (!to) {
                *static_cast<Ref<T>*>(r) = nullptr;
                return true;
            }
            T* typed = dynamic_cast<T*>(to);
            if (!typed) return false;
            *static_cast<Ref<T>*>(r) = Ref<T>(typed);
            return true;
        },
        &ref};
}

// An owned polymorphic field: a std::unique_ptr<T> whose object is created by a type name that
// the content names ({"type": "Sequencer", ...its fields}). T declares, once for its whole family,
//   static std::unique_ptr<T> CreateByTypeName(std::string_view name);   // null when unknown
//   static constexpr const char* ownedKind = "node";                      // for error lines
//   std::string TypeName() const;                                        // the name it reads as
//   void Fields(FieldVisitor&);
template <class T>
concept OwnedPolymorphic = requires(T& t, const T& ct, FieldVisitor& v, std::string_view n) {
    { T::CreateByTypeName(n) } -> std::same_as<std::unique_ptr<T>>;
    { T::ownedKind } -> std::convertible_to<const char*>;
    { ct.TypeName() } -> std::convertible_to<std::string>;
    t.Fields(v);
};

struct OwnedSlot {
    const char* kind;                                    // "node": what the slot holds
    bool (*empty)(const void* owned);                    // nothing held
    std::string (*typeName)(const void* owned);          // type name of what is held
    bool (*create)(void* owned, std::string_view type);  // false for an unknown type name
    void (*reset)(void* owned);                          // holds nothing afterwards
    void (*fields)(void* owned, FieldVisitor& visitor);  // the held object's fields
    void* owned;
};

template <OwnedPolymorphic T>
OwnedSlot MakeOwnedSlot(std::unique_ptr<T>& owned) {
    using P = std::unique_ptr<T>;
    return OwnedSlot{
        T::ownedKind,
        [](const void* o) { return !*static_cast<const P*>(o); },
        [](const void* o) -> std::string { return (*static_cast<const P*>(o))->TypeName(); },
        [](void* o, std::string_view type) {
            auto created = T::CreateByTypeName(type);
            if (!created) return false;
            *static_cast<P*>(o) = std::move(created);
            return true;
        },
        [](void* o) { static_cast<P*>(o)->reset(); },
        [](void* o, FieldVisitor& v) { (*static_cast<P*>(o))->Fields(v); },
        &owned};
}

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Vector2Int& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Reference(std::string_view name, ReferenceSlot slot) = 0;
    virtual void Owned(std::string_view name, OwnedSlot slot) = 0;

    // Lists: the visitor reports the element count it has (reading) or is asked to write
    // (writing), the list is resized to it, then each element is visited under its index.
    virtual std::size_t BeginList(std::string_view name, std::size_t currentSize) = 0;
    virtual void EndList() = 0;
    // Nested structs: their fields are visited between these two calls.
    virtual bool BeginStruct(std::string_view name) = 0;  // false: field absent, skip it
    virtual void EndStruct() = 0;

    // A value read into `name` that the type cannot use (a range, an order between two fields):
    // a reader fails with the file, the object and the field; other visitors throw it plainly.
    virtual void Reject(std::string_view name, const std::string& what) {
        throw GameError(std::string(name) + ": " + what);
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        Reference(name, MakeReferenceSlot(ref));
    }

    template <OwnedPolymorphic T>
    void Field(std::string_view name, std::unique_ptr<T>& owned) {
        Owned(name, MakeOwnedSlot(owned));
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        const std::size_t n = BeginList(name, list.size());
        list.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string index = std::to_string(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = list[i];
                Field(index, b);
                list[i] = b;
            } else {
                Field(index, list[i]);
            }
        }
        EndList();
    }

    template <class S>
    requires requires(S s, FieldVisitor& v) { s.Fields(v); }
    void Field(std::string_view name, S& nested) {
        if (!BeginStruct(name)) return;
        nested.Fields(*this);
        EndStruct();
    }
};

}  // namespace engine
