// Start-up of the window run on the offscreen driver, beside the floor program, in the same run:
// process start (the spawn) to the first presented frame, and to the first frame presented with
// the level or the menu taking input. Each run starts the program fresh with an empty data folder
// (a cold first start), ours and the floor in turns; the figures are medians. Beside the clock,
// the processor time of each whole run (all threads, user and system), which a loaded machine
// disturbs much less than the clock.
//
//   start_bench [RUNS]      (default 7)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Marks {
    std::optional<double> firstFrame, interactive;  // ms since the spawn
    double processorMs = 0;                         // the whole run's, all threads
};

// Runs `argv` with its output on a pipe and times the marks it prints as they arrive.
Marks Run(std::vector<std::string> args) {
    Marks marks;
    int out[2];
    if (pipe(out) != 0) return marks;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return marks;
    }
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (line.rfind("start-mark first-frame", 0) == 0 && !marks.firstFrame) {
            marks.firstFrame = ms;
        }
        if (line.rfind("start-mark interactive", 0) == 0 && !marks.interactive) {
            marks.interactive = ms;
        }
        line.clear();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        const auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
        };
        marks.processorMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    return marks;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto data =
        std::filesystem::temp_directory_path() / ("brisko-start-bench-" + std::to_string(getpid()));
    std::vector<double> floorFirst, first, interactive, floorProcessor, processor;
    for (int i = 0; i < runs; ++i) {
        const Marks f = Run({BRISKO_START_FLOOR});
        if (f.firstFrame) {
            floorFirst.push_back(*f.firstFrame);
            floorProcessor.push_back(f.processorMs);
        }
        std::filesystem::remove_all(data);
        const Marks m =
            Run({BRISKO_BINARY, "--data-dir", data.string(), "--frames", "40", "--start-marks"});
        if (m.firstFrame) {
            first.push_back(*m.firstFrame);
            processor.push_back(m.processorMs);
        }
        if (m.interactive) interactive.push_back(*m.interactive);
    }
    std::filesystem::remove_all(data);
    if (first.empty() || floorFirst.empty()) {
        std::fprintf(stderr, "start_bench: no first frame was marked (is there a GL driver?)\n");
        return 1;
    }
    const double fl = Median(floorFirst), ff = Median(first), in = Median(interactive);
    std::printf("runs %d (medians, ms since the spawn)\n", runs);
    std::printf("floor first frame   %8.1f\n", fl);
    std::printf("first frame         %8.1f   ratio %.2f   goal <= 250\n", ff, ff / fl);
    std::printf("interactive         %8.1f   ratio %.2f   goal <= 400   (%zu of %d runs)\n", in,
                in / fl, interactive.size(), runs);
    const double fp = Median(floorProcessor), op = Median(processor);
    std::printf(
        "processor time of the whole run (ms): floor %.1f (one frame), ours %.1f (40 "
        "frames), ratio %.2f\n",
        fp, op, fp > 0 ? op / fp : 0.0);
    return 0;
}
