// The link opener: only web addresses start the desktop's opener, and the opener is reaped once
// it ends instead of lingering as a zombie child of the game.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace {

// Zombie children of this process, from each process's /proc stat line ("pid (name) S ppid ...").
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size()) continue;
        const char state = stat[close + 2];
        const int parent = std::atoi(stat.c_str() + close + 4);
        if (parent == ::getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

class LinkOpener : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        // A stand-in opener that notes its argument and ends after a moment.
        std::ofstream(folder_ / "xdg-open")
            << "#!/bin/sh\nsleep 0.2\necho \"$1\" > \"" << (folder_ / "opened").string() << "\"\n";
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder_.Path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    TempFolder folder_;
    std::string oldPath_;
};

TEST_F(LinkOpener, OpensWebAddressesAndReapsTheOpener) {
    ASSERT_EQ(ZombieChildren(), 0);
    ASSERT_TRUE(engine::Platform::OpenURL("https://example.org/a?b=c"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(folder_ / "opened") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(folder_ / "opened")) << "the opener never ran";
    // Once the opener has ended it must be gone, not a zombie.
    int zombies = 1;
    while ((zombies = ZombieChildren()) > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(LinkOpener, RefusesAddressesThatAreNotWebLinks) {
    for (const char* url : {"file:///etc/passwd", "-h", "javascript:x", ""}) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Platform::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains("OpenURL refused a non-web address")) << url;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "opened"));
}

}  // namespace
