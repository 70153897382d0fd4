// Imports the nickname table into the nickname pool asset:
//   nicknames_import TABLE.csv OUT.json [COLUMN ...]
// Reads the comma-separated table, keeps the unique cells of the listed columns (default: 0,
// the nickname column) without the header line, and writes a RandomStringPool asset file.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AtomicFile.h"
#include "game/progression/nicknames/RandomStringPool.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: nicknames_import TABLE.csv OUT.json [COLUMN ...]\n";
        return 2;
    }
    std::string csv;
    if (!engine::ReadWholeFile(argv[1], csv)) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    // The first line names the columns.
    const auto header = csv.find('\n');
    csv = header == std::string::npos ? std::string() : csv.substr(header + 1);
    std::vector<int> columns;
    for (int i = 3; i < argc; ++i) columns.push_back(std::stoi(argv[i]));
    if (columns.empty()) columns.push_back(0);

    Nicknames::RandomStringPool pool;
    pool.ReadAndReplaceFromCsv(csv, columns);
    nlohmann::ordered_json asset = {{"type", "RandomStringPool"},
                                    {"fields", {{"values", pool.values}}}};
    try {
        engine::WriteFileAtomically(argv[2], asset.dump(2) + "\n");
    } catch (const engine::FileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << pool.values.size() << " nicknames written to " << argv[2] << "\n";
    return 0;
}
