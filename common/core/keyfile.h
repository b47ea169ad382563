#pragma once
// The lottery key file of the suite: one key row per line, each number as two digits and a
// blank ("01 05 12 33 45 "), read field by field (blanks at both ends dropped, a comma ends a
// row). numkey writes its rows with one more blank in front; the reader drops it.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The rows of a key file's text, in file order.
std::vector<std::string> keyFileRows(std::string_view text);

// Number k (1-based) of a row: the three characters from character 3(k-1)+1, by the
// leading-number rule (0 for a slot without digits).
int keyRowNumber(std::string_view row, int k);

// The count of numbers in a row as the evaluator counts them: (length + 1) / 3, rounded down.
int keyRowCount(std::string_view row);

// A row as the recording form writes it: "01 05 12 ".
std::string keyRowText(const std::vector<int>& numbers);

}  // namespace common
