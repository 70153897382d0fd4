// Crash safety: a writer saving in a loop is killed with SIGKILL at random moments, and after
// every kill the save file must be one whole document, the one before or the one being written.
// BRISKO_SAVE_KILLS sets the number of kills (scripts/save-kill-soak.sh runs many more) and
// BRISKO_SAVE_KILL_SEED the seed of the kill moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/content/AtomicFile.h"
#include "game/savefile/SaveCodec.h"
#include "tests/savefile/KillTestDocuments.h"
#include "tests/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using SaveSystem::Json;
using SaveSystem::SaveCodec;

// Starts the writer and returns its pid once it says it is writing.
pid_t StartWriter(const fs::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ready[1], STDOUT_FILENO);
        ::close(ready[0]);
        ::close(ready[1]);
        ::execl(SAVE_KILL_WRITER, SAVE_KILL_WRITER, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char buffer[8];
    const ssize_t got = pid > 0 ? ::read(ready[0], buffer, sizeof buffer) : -1;
    ::close(ready[0]);
    if (got <= 0 && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

long Setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atol(value) : fallback;
}

TEST(SaveKill, SaveFileIsAlwaysAWholeDocumentAfterSigkill) {
    TempFolder folder;
    const fs::path file = folder / "brisko.dat";
    const Json documents[2] = {KillTestDocument(0), KillTestDocument(1)};
    const std::string firstFile = SaveCodec::Encode(documents[0]);
    ASSERT_GE(firstFile.size(), 20000u);
    ASSERT_LE(firstFile.size(), 50000u);
    engine::WriteFileAtomically(file, firstFile);

    // Time one save, so that the kills spread over whole save cycles and every step in them.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        engine::WriteFileAtomically(file, SaveCodec::Encode(documents[i % 2]));
    const auto cycle = (std::chrono::steady_clock::now() - start) / 20;
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(cycle * 4);

    std::mt19937 random(static_cast<unsigned>(Setting("BRISKO_SAVE_KILL_SEED", 12345)));
    std::uniform_int_distribution<long> delay(0, std::max<long>(window.count(), 200));
    const int kills = static_cast<int>(Setting("BRISKO_SAVE_KILLS", 200));
    int seen[2] = {0, 0};
    int midWrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t pid = StartWriter(file);
        ASSERT_GT(pid, 0) << "cannot start " << SAVE_KILL_WRITER;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself, status " << status;

        std::string bytes;
        ASSERT_TRUE(engine::ReadWholeFile(file, bytes)) << "no save file after kill " << kill;
        SaveSystem::DecodeResult decoded = SaveCodec::Decode(bytes);
        ASSERT_TRUE(decoded) << "kill " << kill << ": " << decoded.error;
        const bool isFirst = *decoded.document == documents[0];
        ASSERT_TRUE(isFirst || *decoded.document == documents[1]) << "kill " << kill;
        ++seen[isFirst ? 0 : 1];
        // A temporary left behind shows the kill came in the middle of a write.
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().rfind(".brisko.dat.tmp-", 0) == 0) {
                ++midWrite;
                break;
            }
        }
    }
    // Only temporaries of interrupted writes may be left besides the file; nothing moved aside.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "brisko.dat" || name.rfind(".brisko.dat.tmp-", 0) == 0) << name;
    }
    std::printf(
        "%d kills (%d in the middle of a write): %d left the first document, %d the second\n",
        kills, midWrite, seen[0], seen[1]);
    // Enough kills spread over both documents' turns; a handful may all land in one of them.
    if (kills >= 50) {
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
    }
}

}  // namespace
