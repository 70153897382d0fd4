// The mark every pooled object carries: its pool key and whether it is parked. Writing IsPooled
// raises OnEnqueue (parked) or OnDequeue (taken out); destroying the object tells the registry
// through the static OnAnyPoolableDestroy so that no queue keeps a dead entry.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Statics.h"

class Poolable : public engine::Component {
public:
    static engine::Event<Poolable&>& OnAnyPoolableDestroy() { return *onAnyPoolableDestroy_; }

    engine::Event<> OnEnqueue;  // raised when parked, while the object is still active
    engine::Event<> OnDequeue;  // raised when taken out

    // The pool key; an empty key takes the object's name on first read.
    [[nodiscard]] const std::string& Key();
    void SetKey(std::string k) { key_ = std::move(k); }

    [[nodiscard]] bool IsPooled() const { return isPooled_; }
    // Stores the value, then raises OnEnqueue (true) or OnDequeue (false).
    void SetIsPooled(bool value);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    std::string key_;
    bool isPooled_ = false;

    static inline engine::Static<engine::Event<Poolable&>> onAnyPoolableDestroy_{};
};
