// Crash safety of the save file during play: the game is autoplayed and killed with SIGKILL at
// random moments, half of them a moment after a save began (the save file's temporary appeared),
// and after every kill the save file must decode and be the state before the interrupted write
// or, when no write was under way, the last one written whole. Every run starts from the save
// the last kill left, so progress carries on from kill to kill and a save the game could not read
// would be moved aside (none may be). BRISKO_PLAY_KILLS sets the number of kills
// (scripts/play-kill-soak.sh runs many more) and BRISKO_PLAY_KILL_SEED the seed of the moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/content/AtomicFile.h"
#include "game/savefile/SaveCodec.h"
#include "tests/e2e/RunBrisko.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTemporaryPrefix = ".brisko.dat.tmp-";

long Setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atol(value) : fallback;
}

pid_t StartAutoplay(const e2e::TempDir& data, unsigned seed) {
    const std::string seedText = std::to_string(seed);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(BRISKO_BINARY, BRISKO_BINARY, "--headless", "--seed", seedText.c_str(),
                "--data-dir", data.str().c_str(), "--autoplay", "100000",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// What the watch on the data folder has seen of the save file's writes during one run.
struct Writes {
    bool underWay = false;  // a temporary appeared and has not been renamed over the file yet
    std::string before;     // the save file as it stood when the write under way began
    int landed = 0;         // writes renamed over the save file
    bool beganSinceMark = false;

    // Reads the queued events of `watch`; waits up to `wait` for the first.
    void Drain(int watch, const fs::path& file, std::chrono::microseconds wait) {
        pollfd p{watch, POLLIN, 0};
        int timeoutMs = static_cast<int>(wait.count() / 1000);
        alignas(inotify_event) char buffer[16384];
        while (::poll(&p, 1, timeoutMs) > 0) {
            timeoutMs = 0;
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            if (got <= 0) break;
            for (char* at = buffer; at < buffer + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                const std::string name = e->len ? e->name : "";
                if ((e->mask & IN_CREATE) && name.rfind(kTemporaryPrefix, 0) == 0) {
                    // The rename of this write has not happened yet (its event would follow):
                    // the file still holds the state before it.
                    underWay = beganSinceMark = true;
                    before.clear();
                    engine::ReadWholeFile(file, before);
                } else if ((e->mask & IN_MOVED_TO) && name == file.filename().string()) {
                    underWay = false;
                    ++landed;
                }
                at += sizeof(inotify_event) + e->len;
            }
        }
    }
};

TEST(PlayKill, SaveFileIsTheOldOrTheNewStateAfterEveryKillDuringPlay) {
    e2e::TempDir data;
    const fs::path file = e2e::SaveFileIn(data);
    e2e::WriteSave(data, e2e::LevelSave(1));
    std::string current;
    ASSERT_TRUE(engine::ReadWholeFile(file, current));

    const int kills = static_cast<int>(Setting("BRISKO_PLAY_KILLS", 20));
    std::mt19937 random(static_cast<unsigned>(Setting("BRISKO_PLAY_KILL_SEED", 2024)));
    // Plain kills fall anywhere in the first second of a run (start-up, menus, play);
    // kills after a save began fall within the few milliseconds a write takes.
    std::uniform_int_distribution<int> anyMoment(0, 1000000);
    std::uniform_int_distribution<int> inWrite(0, 3000);
    int midWrite = 0, keptOld = 0, tookNew = 0, untouched = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, data.str().c_str(), IN_CREATE | IN_MOVED_TO), 0);
        Writes writes;
        const pid_t pid = StartAutoplay(data, random());
        ASSERT_GT(pid, 0);
        if (kill % 2 == 0) {
            const auto until = Clock::now() + std::chrono::microseconds(anyMoment(random));
            while (Clock::now() < until) {
                writes.Drain(
                    watch, file,
                    std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()));
            }
        } else {
            // Up to twenty seconds for a save to begin (a sanitizer build on a busy machine is
            // slow), then a moment into it.
            const auto giveUp = Clock::now() + std::chrono::seconds(20);
            while (!writes.beganSinceMark && Clock::now() < giveUp) {
                writes.Drain(watch, file, std::chrono::milliseconds(50));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(inWrite(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "kill " << kill << ": the run ended by itself with status " << WEXITSTATUS(status);
        writes.Drain(watch, file, std::chrono::microseconds(0));
        ::close(watch);

        std::string bytes;
        ASSERT_TRUE(engine::ReadWholeFile(file, bytes)) << "kill " << kill << ": no save file";
        const SaveSystem::DecodeResult decoded = SaveSystem::SaveCodec::Decode(bytes);
        ASSERT_TRUE(decoded) << "kill " << kill << ": " << decoded.error;
        if (writes.underWay) {
            ++midWrite;
            // Killed inside a write: the state before it, byte for byte.
            ASSERT_EQ(bytes, writes.before) << "kill " << kill << " in the middle of a write";
        }
        if (writes.landed == 0 && !writes.underWay) {
            ASSERT_EQ(bytes, current) << "kill " << kill << ": changed without a write";
            ++untouched;
        } else if (bytes == current) {
            ++keptOld;
        } else {
            ++tookNew;
        }
        current = bytes;
    }
    // Nothing was moved aside as unreadable; only temporaries of interrupted writes are left.
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
    }
    std::printf(
        "%d kills during play: %d in the middle of a write, %d left the old state, %d the new "
        "one, %d came before any write\n",
        kills, midWrite, keptOld, tookNew, untouched);
    EXPECT_GT(midWrite, 0);
    EXPECT_GT(tookNew, 0);
}

}  // namespace
