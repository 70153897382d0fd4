// A power-up of concrete type T (Speed, Invisible): taken by whatever on the touching object can
// use a T. The touching object's own components are asked, not its parents', so a ball carried
// by a character never takes a power-up for it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/powerups/IUsePowerUp.h"
#include "game/gameplay/powerups/PowerUpPickup.h"

namespace Gameplay::PowerUps {

template <class T>
class GenericPowerUp : public PowerUpPickup {
public:
    engine::Event<IUsePowerUp<T>&> OnPickedUp;

protected:
    bool GrantTo(engine::GameObject& other) override {
        IUsePowerUp<T>* user = other.GetComponent<IUsePowerUp<T>>();
        if (!user) return false;
        user->UsePowerUp(static_cast<T&>(*this));
        OnPickedUp.Invoke(*user);
        return true;
    }
};

}  // namespace Gameplay::PowerUps
