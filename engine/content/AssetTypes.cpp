/*
 * Forwards asset-type registration, creation and naming to one shared TypeRegistry table. The
 * table is made on first use, so whichever call comes first finds one.
 */
#include "engine/content/AssetTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
using Table = detail::TypeRegistry<Asset>;
Static<std::shared_ptr<Table>> g_table;

Table& Get() {
    if (!*g_table) g_table = std::make_shared<Table>();
    return **g_table;
}
}  // namespace

void AssetTypes::RegisterFactory(std::string name, const std::type_info& type, Factory factory) {
    Get().Add("Asset", std::move(name), type, factory);
}

bool AssetTypes::Has(std::string_view name) {
    return Get().Has(name);
}

std::unique_ptr<Asset> AssetTypes::Create(std::string_view name) {
    return Get().Create(name);
}

std::string AssetTypes::NameOf(const Asset& asset) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so a derived asset is
    // named by its own class.
    return NameOf(typeid(asset));
}

std::string AssetTypes::NameOf(const std::type_info& type) {
    if (const std::string* name = Get().NameOf(type)) return *name;
    return std::string(ShortTypeName(FullTypeName(type)));
}

}  // namespace engine
