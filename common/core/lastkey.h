#pragma once
// The last key pointer file: one line in the program directory with the full path of the key
// file saved last. The programs that save lottery keys rewrite it; the evaluator reads it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* kLastKeyFileName = "filenev.txt";

// Writes the pointer. The file is kept hidden where the file system knows such an attribute;
// Linux has none, so nothing more is done there.
bool writeLastKeyPointer(const std::filesystem::path& programDir, const std::string& keyPath);

// The path the pointer holds, or nothing when there is no pointer file or it is empty.
std::optional<std::string> readLastKeyPointer(const std::filesystem::path& programDir);
// The path a pointer file's text holds: its first line, blanks trimmed.
std::optional<std::string> lastKeyPointerFromText(std::string_view text);

}  // namespace common
