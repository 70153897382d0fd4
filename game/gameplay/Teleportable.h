// Something that portals may move: it hears before and after each teleport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Teleportable : public engine::Component {
public:
    engine::Event<> OnPreTeleport;
    engine::Event<> OnPostTeleport;

    void PreTeleport() { OnPreTeleport.Invoke(); }
    void PostTeleport() { OnPostTeleport.Invoke(); }
};
