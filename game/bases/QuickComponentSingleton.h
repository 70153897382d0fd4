// Publishes one scene component by its type (the first one wins; a later duplicate destroys its
// own object). The game reads the player and the monster this way. The published component is
// held weakly: it may live on another object and go first, and Get then fails plainly.
#pragma once

#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/GameError.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"

class QuickComponentSingleton : public engine::Component {
public:
    engine::Ref<engine::Component> targetComponent;

    struct Published {
        engine::Ref<engine::Component> target;
        const QuickComponentSingleton* publisher = nullptr;
    };
    static std::unordered_map<std::type_index, Published>& singletons() { return *singletons_; }

    // The published component of that type; asking for a type never published, or whose
    // component is gone, is an error.
    template <class T>
    static T& Get() {
        return static_cast<T&>(Get(typeid(T)));
    }
    static engine::Component& Get(const std::type_info& type);

    void Fields(engine::FieldVisitor& v) override { v.Field("targetComponent", targetComponent); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Static<std::unordered_map<std::type_index, Published>> singletons_{};
    // The type published under, recorded at creation: the target may be gone at destruction.
    std::optional<std::type_index> key_;
};

// Registers a scene object under the full type name of its target component; the newest
// instance wins and destroys the object registered before it.
class ReplaceableSingleton : public engine::Component {
public:
    engine::Ref<engine::Component> target;

    static std::unordered_map<std::string, engine::Ref<engine::GameObject>>& Singletons() {
        return *singletons_;
    }

    void Fields(engine::FieldVisitor& v) override { v.Field("target", target); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Static<std::unordered_map<std::string, engine::Ref<engine::GameObject>>>
        singletons_{};
    std::string id_;
};
