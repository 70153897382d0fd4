// The run's data folder (its default and the one set), and how content files are named in error
// lines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/RunConfig.h"

using engine::ContentPaths;

namespace {

// Sets an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, since setenv may invalidate the pointer that getenv
        // returned. An unset variable leaves old_ empty, which the destructor tells apart from one
        // set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RunConfig, DataFolderFollowsXdgThenHomeUnlessSet) {
    EnvVar home("HOME", "/home/player");
    engine::RunConfig config;
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(config.DataFolder(), "/xdg/data/brisko");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/data");  // ignored: must be absolute
        EXPECT_EQ(config.DataFolder(), "/home/player/.local/share/brisko");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(config.DataFolder(), "/home/player/.local/share/brisko");
        // An explicit folder wins over the environment, so it still holds below when HOME is gone.
        config.dataFolder = "/tmp/elsewhere";
        EXPECT_EQ(config.DataFolder(), "/tmp/elsewhere");
        // This nests inside the outer HOME setting. Destructors run in reverse order, so each one
        // restores the value that it found.
        EnvVar noHome("HOME", nullptr);
        EXPECT_EQ(config.DataFolder(), "/tmp/elsewhere");
        // An empty folder counts as not set. With both variables unset there is nothing left to
        // derive a default from, hence the error.
        config.dataFolder.clear();
        EXPECT_THROW((void)config.DataFolder(), engine::GameError);
    }
}

TEST(ContentPaths, TheContentRootIsTheRunningEnginesAndGoesWithIt) {
    // This needs a process with no live Engine, so an earlier test must not leave one behind.
    EXPECT_FALSE(ContentPaths::HasContentRoot());  // no engine
    EXPECT_THROW((void)ContentPaths::ContentRoot(), engine::GameError);
    {
        engine::RunConfig config;
        // The "." segment is dropped but the trailing slash stays, and display paths must still
        // come out with a single slash.
        config.contentRoot = "/game/./content/";
        engine::Engine engine(config);
        EXPECT_EQ(ContentPaths::ContentRoot(), "/game/content/");
        EXPECT_EQ(ContentPaths::DisplayPath("/game/content/scenes/First.json"),
                  "content/scenes/First.json");
        EXPECT_EQ(ContentPaths::DisplayPath("/other/x.json"), "/other/x.json");
        // A test that points its engine elsewhere is read at once.
        engine.config().contentRoot = "/elsewhere";
        EXPECT_EQ(ContentPaths::DisplayPath("/game/content/scenes/First.json"),
                  "/game/content/scenes/First.json");
    }
    // The second engine gets no content root, which shows that the first one's root was not kept
    // globally.
    engine::Engine engine;
    EXPECT_FALSE(ContentPaths::HasContentRoot());
    EXPECT_EQ(ContentPaths::DisplayPath("/game/content/scenes/First.json"),
              "/game/content/scenes/First.json");
}

}  // namespace
