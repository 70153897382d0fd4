// The key-value preference store: integers, floats and strings by key, kept in prefs.json in the
// data folder ({"CurrentLanguage": 2, "Volume": 0.5, "Name": "x"}). Loaded on first use;
// written atomically on Save (changes are not written before). A file that cannot be read as a
// preference file is logged as an error, moved aside as prefs.json.bad-<UTC timestamp> and the
// store starts empty. The store resets with the engine (unsaved changes are dropped).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // The value of `key`, or `fallback` when it is missing or holds another kind of value.
    [[nodiscard]] static int GetInt(std::string_view key, int fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes prefs.json when something changed since the last load or save. Returns false when
    // the file cannot be written: the error is logged and the changes stay pending, so a later
    // Save tries again.
    static bool Save();

    [[nodiscard]] static std::filesystem::path FilePath();
};

}  // namespace engine
