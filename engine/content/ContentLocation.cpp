/*
 * Builds the prefix of an error line from the file and whichever of object, component and field
 * are not empty, in that order. Fail adds the reason and throws, so callers need no return after
 * it.
 */
#include "engine/content/ContentLocation.h"

#include "engine/core/GameError.h"

namespace engine {

std::string ContentLocation::Describe(std::string_view field) const {
    std::string out = file;
    if (!object.empty()) out += ": object \"" + object + "\"";
    if (!component.empty()) out += ": component \"" + component + "\"";
    if (!field.empty()) out += ": field \"" + std::string(field) + "\"";
    return out;
}

void ContentLocation::Fail(std::string_view field, std::string_view what) const {
    throw GameError(Describe(field) + ": " + std::string(what));
}

}  // namespace engine
