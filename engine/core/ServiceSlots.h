// The services of one run (physics world, navigation world, audio system, ...), held by type.
// The Engine owns one ServiceSlots and ends every service in it, newest first, after its objects
// are destroyed and before the statics reset. A module reaches its own service through
// Engine::services() with its own type; which services a run has is decided above the modules
// (engine/platform's EngineServices), so no module needs to know the others' types.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ServiceSlots {
public:
    ServiceSlots() = default;
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;
    ~ServiceSlots() { Clear(); }

    // The service of type T, or null when the run has none.
    template <class T>
    [[nodiscard]] T* Find() const {
        for (const Slot& slot : slots_) {
            if (slot.key == Key<T>()) return static_cast<T*>(slot.service.get());
        }
        return nullptr;
    }

    // Makes `service` the run's T. One held before is ended first, so a service that owns a
    // single device (audio) can be replaced.
    template <class T>
    T& Put(std::unique_ptr<T> service) {
        Remove<T>();
        T& held = *service;
        slots_.push_back(Slot{Key<T>(), std::shared_ptr<void>(std::move(service))});
        return held;
    }

    // Ends the run's T, if any.
    template <class T>
    void Remove() {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->key == Key<T>()) {
                // Out of the list before it ends: its destructor may look for services.
                std::shared_ptr<void> ending = std::move(it->service);
                slots_.erase(it);
                return;
            }
        }
    }

    // Ends every service, newest first.
    void Clear() {
        while (!slots_.empty()) {
            std::shared_ptr<void> ending = std::move(slots_.back().service);
            slots_.pop_back();
        }
    }

private:
    // One address per service type: comparing it is cheaper than comparing type_info, and the
    // physics queries look their world up many times a frame.
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    struct Slot {
        const void* key;
        // shared_ptr<void> keeps the type's own deleter.
        std::shared_ptr<void> service;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
