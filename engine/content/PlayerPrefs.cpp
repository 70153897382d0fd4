/*
 * Holds the preferences as one JSON object in memory, shared by the static calls. The getters,
 * setters and deletes go through Get, which reads and checks the file the first time and hands
 * back the same state afterwards. Changes touch only that memory and raise a dirty flag, which
 * Save tests before it writes. An engine must be running, since the file's place comes from its
 * config.
 */
#include "engine/content/PlayerPrefs.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/content/AtomicFile.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct State {
    Json values = Json::object();
    bool dirty = false;
};

// Null until the first Get. Tearing down the engine resets it, so the next engine loads its own
// file.
Static<std::shared_ptr<State>> g_state;

// Why `text` is not a preference file, or empty when it is one.
std::string Check(const std::string& text, Json& out) {
    std::string why;
    out = ParseJsonText(text, why);
    if (!why.empty()) return "not valid JSON at " + why;
    if (!out.is_object()) return "not a JSON object";
    for (const auto& [key, value] : out.items()) {
        if (!value.is_number() && !value.is_string()) {
            return "the value of \"" + key + "\" is not a number or a string";
        }
    }
    return {};
}

// A failed move is only logged, so a bad file does not stop the caller from starting with empty
// preferences.
void MoveAside(const std::filesystem::path& path, const std::string& reason) {
    try {
        const std::filesystem::path target = MoveAsideAsBad(path, std::chrono::system_clock::now());
        Log::Error("PlayerPrefs: " + path.string() + " is not a preference file (" + reason +
                   "); moved it to " + target.filename().string() +
                   " and started with empty preferences");
    } catch (const FileError& e) {
        Log::Error("PlayerPrefs: " + path.string() + " is not a preference file (" + reason +
                   "); it could not be moved aside (" + e.what() + ") and preferences start empty");
    }
}

State& Get() {
    if (*g_state) return **g_state;
    auto state = std::make_shared<State>();
    const std::filesystem::path path = PlayerPrefs::FilePath();
    // A save killed mid-write leaves its temporary behind; nothing else will ever remove it.
    RemoveStaleTemporaries(path);
    std::string text, error;
    switch (ReadWholeFile(path, text, error)) {
        case ReadStatus::Missing:
            break;
        case ReadStatus::Failed:
            // Left in place: an unreadable file (permissions, I/O) is not known to be bad.
            Log::Error("PlayerPrefs: cannot read " + path.string() + " (" + error +
                       "); preferences start empty");
            break;
        case ReadStatus::Ok: {
            Json values;
            const std::string reason = Check(text, values);
            if (reason.empty()) {
                state->values = std::move(values);
            } else {
                MoveAside(path, reason);
            }
            break;
        }
    }
    // Stored whatever the read gave, so a missing or rejected file is not read again on each call.
    // `dirty` is still false here: loading alone gives Save nothing to write.
    g_state = state;
    return *state;
}

// Points into the store itself, or is null for a missing key. Read it before changing the store,
// as erasing the key ends it.
const Json* Value(std::string_view key) {
    const State& s = Get();
    auto it = s.values.find(std::string(key));
    return it == s.values.end() ? nullptr : &*it;
}

// Setting a key to the value it holds changes nothing, so Save does not rewrite the file for it
// (the quality level is set again at every start).
void Put(std::string_view key, Json value) {
    State& s = Get();
    // A missing key gets a null slot here, which differs from a number or string, so storing even
    // 0 or "" for the first time counts as a change.
    Json& slot = s.values[std::string(key)];
    if (slot == value) return;
    slot = std::move(value);
    s.dirty = true;
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() {
    return Engine::Current().config().DataFolder() / "prefs.json";
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const Json* v = Value(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass the
    // range test below.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > INT32_MAX) return fallback;
    const auto n = v->get<std::int64_t>();
    return n < INT32_MIN || n > INT32_MAX ? fallback : static_cast<int>(n);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const Json* v = Value(key);
    // Integers count as another kind: 1 in the file gives the fallback, 1.0 gives the value.
    return v && v->is_number_float() ? v->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    const Json* v = Value(key);
    return v && v->is_string() ? v->get<std::string>() : std::move(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, FloatJson(value));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Value(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = Get();
    // Deleting a missing key leaves the flag alone, so it causes no write.
    if (s.values.erase(std::string(key)) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    State& s = Get();
    if (s.values.empty()) return;
    s.values = Json::object();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    State& s = Get();
    if (!s.dirty) return true;
    try {
        WriteFileAtomically(FilePath(), s.values.dump(2) + "\n");
    } catch (const FileError& e) {
        Log::Error(std::string("PlayerPrefs: preferences not saved: ") + e.what());
        return false;
    }
    // Reached only after the write succeeded; clearing the flag earlier would lose the retry after
    // a failure.
    s.dirty = false;
    return true;
}

}  // namespace engine
