// Something that can play its sound when asked: the interface's foldable panels call it, the
// audio side's event emitter implements it. It sits here, below both, so neither includes the
// other.
#pragma once

namespace UI {

class IPlayableSound {
public:
    virtual ~IPlayableSound() = default;
    virtual void Play() = 0;
};

}  // namespace UI
