// Fuzz entries of the data loaders, shared by the libFuzzer targets (fuzz/loader_fuzzer.cpp) and
// the corpus replay test. Each feeds the bytes to one loader and returns an empty string when the
// loader kept its promise (a loaded value, or its own error type with a message), or a description
// of what broke: any other exception escaping, or a loaded value that breaks an invariant.
// Crashes and sanitizer reports speak for themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

std::string CheckPreferencesInput(const uint8_t* data, size_t size);
// One document as a scene file, a prefab file and a settings asset file.
std::string CheckContentJsonInput(const uint8_t* data, size_t size);
// One document as a localization table and as the languages list.
std::string CheckLocalizationInput(const uint8_t* data, size_t size);
std::string CheckSoundBankInput(const uint8_t* data, size_t size);
std::string CheckWavInput(const uint8_t* data, size_t size);
std::string CheckFontManifestInput(const uint8_t* data, size_t size);
// In ScriptEntry.cpp: the script parser lives with the app, over the game's libraries.
std::string CheckScriptInput(const uint8_t* data, size_t size);
// In CommandLineEntry.cpp: the app's command-line parser; NUL bytes separate the words.
std::string CheckCommandLineInput(const uint8_t* data, size_t size);
// A recording for --replay (app/Recording.h).
std::string CheckRecordingInput(const uint8_t* data, size_t size);

}  // namespace fuzzing
