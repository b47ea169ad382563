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
// Decodes Windows-1250 bytes onto the end of a UTF-8 text.
void appendCp1250(std::string& out, std::string_view bytes);
std::string toCp1250(std::string_view utf8);

// The file's bytes as they are, or nothing when it cannot be opened or read.
std::optional<std::string> readTextFileBytes(const std::filesystem::path& path);

// The whole file decoded, or nothing when it cannot be opened.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// Writes the lines, each followed by CR LF, keeping what the user had:
// - the bytes go to a temporary file of the target's folder, created exclusively (an unrelated
//   file of the same name, or one left by a killed save, is never touched), and replace the
//   target only once everything is on disk, so a failed save leaves the old file as it was;
// - the saved file keeps the permissions of the file it replaces;
// - a symbolic link stays a link: the file it leads to is rewritten;
// - when the folder takes no new file but the old file is writable, the file is rewritten in
//   place, and put back as it was when that write fails.
// Returns false when the save failed.
bool saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
bool saveBytes(const std::filesystem::path& path, std::string_view bytes);

// A file of `dir` whose name equals `name` without regard to letter case (the exact name
// first); nothing when there is none.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

// The file `name` of `dir` as the programs open it by its fixed name: an existing file of that
// name in any letter case (players copy TIPP.TXT from an old installation), else the name as
// given, for a file the program is about to create.
std::filesystem::path fileNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace common
