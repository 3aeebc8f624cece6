// The book writer's rules that need no window: its caption, the row limit,
// what an export writes, and where a stored position is applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bookrules {

inline constexpr int kMaxRows = 10000;

// Each row counts as its length + 1 (the Enter that ends it in the book).
std::int64_t RowChars(const std::string& row);

// "EFBook (1 row of 3, 12 characters of 40)": plurals by the marked counts.
std::string Caption(std::int64_t markedRows, std::int64_t rows, std::int64_t markedChars, std::int64_t chars);

// The marked rows, in order; leftOut when some row was not marked.
struct Export {
    std::vector<std::string> lines;
    bool leftOut = false;
};
Export ExportRows(const std::vector<std::string>& rows, const std::vector<bool>& marked);

}  // namespace bookrules
