// A settings asset holding a list of strings and handing out uniformly random ones. The list is
// filled at edit time from a comma-separated table (tools/nicknames imports the nickname table).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "game/progression/nicknames/IRandomStringPool.h"

namespace Nicknames {

class RandomStringPool : public engine::Asset, public IRandomStringPool {
public:
    std::vector<std::string> values;

    // Fails with "List is empty" when there are no values.
    [[nodiscard]] std::string GetRandom() override;

    // Replaces `values` with the unique cells (first-seen order) of the listed columns of every
    // line of `csv`. Cells are separated by ","; a cell in double quotes may hold commas, line
    // breaks and doubled quotes. Surrounding spaces and empty cells are dropped, and so are
    // columns a line does not have.
    void ReadAndReplaceFromCsv(std::string_view csv, const std::vector<int>& rows);

    // The table as lines of cells, for the import.
    [[nodiscard]] static std::vector<std::vector<std::string>> ParseCsv(std::string_view csv);

    void Fields(engine::FieldVisitor& v) override { v.Field("values", values); }
};

}  // namespace Nicknames
