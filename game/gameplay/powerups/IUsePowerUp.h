// What can use a power-up of type T: the user's character and the enemies' movement take speed,
// a character's invisibility takes invisibility.
#pragma once

namespace Gameplay::PowerUps {

template <class T>
class IUsePowerUp {
public:
    virtual ~IUsePowerUp() = default;
    virtual void UsePowerUp(T& powerUp) = 0;
};

}  // namespace Gameplay::PowerUps
