#pragma once
// Text files of the suite: Windows-1250 on disk, UTF-8 in memory, CR LF line ends.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Windows-1250 bytes to UTF-8 and back. Characters the code page lacks are written as "?".
std::string fromCp1250(std::string_view bytes);
std::string toCp1250(std::string_view utf8);

// The whole file decoded, or nothing when it cannot be opened.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// Writes the lines, each followed by CR LF, through a temporary file in the same folder that
// replaces the target only once everything is on disk: a failed save leaves the old file as it
// was. Returns false when the save failed.
bool saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// A file of `dir` whose name equals `name` without regard to letter case (the exact name
// first); nothing when there is none.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

}  // namespace common
