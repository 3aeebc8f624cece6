#include "tools/book_rules.h"

namespace bookrules {

std::int64_t RowChars(const std::string& row) { return static_cast<std::int64_t>(row.size()) + 1; }

std::string Caption(std::int64_t markedRows, std::int64_t rows, std::int64_t markedChars, std::int64_t chars) {
    return "EFBook (" + std::to_string(markedRows) + (markedRows == 1 ? " row" : " rows") + " of " +
           std::to_string(rows) + ", " + std::to_string(markedChars) +
           (markedChars == 1 ? " character" : " characters") + " of " + std::to_string(chars) + ")";
}

Export ExportRows(const std::vector<std::string>& rows, const std::vector<bool>& marked) {
    Export e;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < marked.size() && marked[i])
            e.lines.push_back(rows[i]);
        else
            e.leftOut = true;
    }
    return e;
}

}  // namespace bookrules
