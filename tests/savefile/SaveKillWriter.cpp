// Helper of the kill test: saves the two kill-test documents in turn, as fast as it can, until it
// is killed. Prints "ready" once it has started so the test knows the writes are under way.
#include <cstdio>
#include <exception>

#include "game/savefile/SaveFile.h"
#include "tests/savefile/KillTestDocuments.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_kill_writer SAVE_FILE\n");
        return 2;
    }
    try {
        const SaveSystem::Json documents[2] = {KillTestDocument(0), KillTestDocument(1)};
        SaveSystem::SaveFile file(argv[1], [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        file.Load();
        std::printf("ready\n");
        std::fflush(stdout);
        for (unsigned long i = 0;; ++i) file.Save(documents[i % 2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_kill_writer: %s\n", e.what());
        return 1;
    }
}
