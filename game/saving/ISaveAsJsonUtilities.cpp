/*
 * Wraps each sub-system's tree with its root key and version on saving, and on loading unwraps it,
 * converting it first if it is older than its reader. Both directions rely on the version member,
 * so a tree without an integer there is refused with an exception.
 */
#include "game/saving/ISaveAsJsonUtilities.h"

#include <typeinfo>

#include "engine/core/GameError.h"
#include "engine/core/TypeName.h"

namespace SaveSystem {

void ThrowNotImplemented() {
    throw engine::GameError("The method or operation is not implemented.");
}

bool ISaveAsJsonUtilities::IsOldVersion(const ISaveLoadAsJson& source, const Json& data) {
    auto version = data.is_object() ? data.find(VersionKey) : data.end();
    if (!data.is_object() || version == data.end() || !version->is_number_integer()) {
        throw engine::GameError(
            std::string("El archivo NO contiene la VersionKey '") + VersionKey +
            "' para el tipo de archivo: " + engine::FullTypeName(typeid(source)));
    }
    // Only a strictly lower version is old; equal and newer trees go to Load() unconverted.
    return version->get<int>() < source.CurrentVersion();
}

void ISaveAsJsonUtilities::SaveData(ISaveLoadAsJson& source, Json& mainData) {
    Json json = source.GetSave();
    json[VersionKey] = source.CurrentVersion();  // replaces in place when the sub-system set it
    mainData[source.RootKey()] = std::move(json);
}

void ISaveAsJsonUtilities::LoadData(ISaveLoadAsJson& source, const Json& mainData) {
    auto member = mainData.find(source.RootKey());
    if (member == mainData.end()) return;
    // A copy, because the conversion edits in place and `mainData` is shared with the other
    // sub-systems.
    Json json = *member;
    if (IsOldVersion(source, json)) source.UpdateSaveData(json);
    source.Load(json);
}

}  // namespace SaveSystem
