/*
 * Turns a comma-separated table into a flat list of unique strings and draws from it. ParseCsv
 * splits the text character by character, and ReadAndReplaceFromCsv picks columns, trims the cells
 * and removes duplicates.
 */
#include "game/progression/nicknames/RandomStringPool.h"

#include <unordered_set>

#include "game/toolkit/CoreExtentions.h"

namespace Nicknames {

namespace {

// Strips spaces and tabs only: " Al " has first 1 and last 2, giving "Al". A blank cell comes back
// empty, and the caller skips it.
std::string Trimmed(const std::string& cell) {
    const auto first = cell.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = cell.find_last_not_of(" \t");
    return cell.substr(first, last - first + 1);
}

}  // namespace

std::string RandomStringPool::GetRandom() {
    return CoreExtentions::GetRandom(values);
}

std::vector<std::vector<std::string>> RandomStringPool::ParseCsv(std::string_view csv) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> line;
    std::string cell;
    bool quoted = false;
    bool lineHasContent = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one: "a ""b""" is read as a "b".
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            lineHasContent = true;
        } else if (c == ',') {
            line.push_back(std::move(cell));
            cell.clear();
            // Keeps a line whose last cell is empty: "a," gives two cells, where a test of `cell`
            // alone would drop the line.
            lineHasContent = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            if (lineHasContent || !cell.empty()) {
                line.push_back(std::move(cell));
                lines.push_back(std::move(line));
            }
            // The cell may have been moved from, so it is cleared before it is used again.
            cell.clear();
            line.clear();
            lineHasContent = false;
        } else {
            cell += c;
        }
    }
    // The last line may lack a line break; an unclosed quote also ends here with the text gathered
    // so far.
    if (lineHasContent || !cell.empty()) {
        line.push_back(std::move(cell));
        lines.push_back(std::move(line));
    }
    return lines;
}

// `rows` holds column numbers counted from 0. With columns 0 and 1, the lines "Bob, Ann" and
// "Ann,Cy" give Bob, Ann, Cy.
void RandomStringPool::ReadAndReplaceFromCsv(std::string_view csv, const std::vector<int>& rows) {
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (const auto& line : ParseCsv(csv)) {
        for (int column : rows) {
            if (column < 0 || column >= static_cast<int>(line.size())) continue;
            std::string cell = Trimmed(line[static_cast<std::size_t>(column)]);
            if (cell.empty()) continue;
            // insert copies the cell into the set, so the original can still be moved into the
            // list.
            if (seen.insert(cell).second) unique.push_back(std::move(cell));
        }
    }
    values = std::move(unique);
}

}  // namespace Nicknames
