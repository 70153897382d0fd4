/*
 * Maps a time source to a plain function that reads it, so callers choose once and read each
 * frame.
 */
#include "game/toolkit/DeltaTimeType.h"

#include "engine/core/Time.h"

DeltaTimeReader GetDeltaTimeReader(DeltaTimeType type) {
    // Indexed by the enum's numeric value, so the order must match DeltaTimeType.
    static const DeltaTimeReader kReaders[] = {
        [] { return engine::Time::deltaTime(); },
        [] { return engine::Time::fixedDeltaTime(); },
        [] { return engine::Time::unscaledDeltaTime(); },
        [] { return engine::Time::fixedUnscaledDeltaTime(); },
    };
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < 4 ? kReaders[index] : kReaders[0];
}
