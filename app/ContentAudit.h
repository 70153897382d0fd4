// The content check (brisko --check-content), also run by the content tests: every scene, prefab
// and asset loads and its references resolve, every behaviour tree loads lint-clean, the
// localization tables and the sound bank load (every sound decoded), every key a localized text
// shows is in every table, and every sound event path named in content is in the bank.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ContentAudit {
    // One line per problem, naming the file, the object and the field where content names them.
    std::vector<std::string> problems;
    // "content ok: ..." with what was checked, when there is no problem.
    std::string summary;
};

// Checks the content of the running engine; the game must be set up on it (SetUpGame).
[[nodiscard]] ContentAudit AuditContent();

}  // namespace app
