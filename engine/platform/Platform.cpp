#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool Platform::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Error("OpenURL refused a non-web address: " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("OpenURL could not start xdg-open for " + url);
        return false;
    }
    // Do not wait for the browser; reap xdg-open itself, which returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace engine
