// Content for tests, made one way in every suite: settings assets made in memory (named, and
// started as the initializer would start them), content files written into a test's own content
// folder (settings assets, prefabs, scenes, any text), and a component's fields read from a JSON
// document as a content file would set them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/ContentJson.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Component.h"

namespace testsupport {

// A settings asset of type T named `name`, as the asset database would name it.
template <class T>
std::unique_ptr<T> MakeAsset(const std::string& name) {
    auto asset = std::make_unique<T>();
    asset->SetName(name);
    return asset;
}

// A settings-asset singleton named `name`, started (`T::Instance()` is it) after `configure`
// has set its fields: what the initializer does with a shipped one.
template <class T, class Configure>
std::unique_ptr<T> MakeSingleton(const std::string& name, Configure&& configure) {
    auto asset = MakeAsset<T>(name);
    configure(*asset);
    asset->InitializeSingleton();
    return asset;
}
template <class T>
std::unique_ptr<T> MakeSingleton(const std::string& name) {
    return MakeSingleton<T>(name, [](T&) {});
}

// Writes `text` to `file`, making its folders.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Writes a settings asset file: assets/<folder>/<name>.json under `contentRoot`, of type `type`
// with `fieldsJson` (a JSON object text) as its fields.
inline void WriteAsset(const std::filesystem::path& contentRoot, const std::string& folder,
                       const std::string& name, const std::string& type,
                       const std::string& fieldsJson) {
    WriteFile(contentRoot / "assets" / folder / (name + ".json"),
              R"({"type": ")" + type + R"(", "fields": )" + fieldsJson + "}");
}

// Writes prefabs/<name>.json under `contentRoot`: an object of that name with `componentsJson`
// (a JSON array text) as its components.
inline void WritePrefab(const std::filesystem::path& contentRoot, const std::string& name,
                        const std::string& componentsJson = "[]") {
    WriteFile(contentRoot / "prefabs" / (name + ".json"),
              R"({ "name": ")" + name + R"(", "components": )" + componentsJson + " }");
}

// Reads `json` into the component's fields as a content file would (references left unset).
inline void ReadFields(engine::Component& component, const std::string& json) {
    const auto fields = engine::Json::parse(json);
    engine::JsonFieldReader reader(
        fields, {"test.json", "Object", "Component"},
        [](const engine::Json&, engine::ReferenceSlot, const std::string&) {});
    component.Fields(reader);
    reader.Finish();
}

}  // namespace testsupport
