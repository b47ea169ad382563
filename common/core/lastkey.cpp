#include "common/core/lastkey.h"

#include "common/core/fields.h"
#include "common/core/textfile.h"

namespace common {

bool writeLastKeyPointer(const std::filesystem::path& programDir, const std::string& keyPath) {
    return saveTextLines(fileNoCase(programDir, kLastKeyFileName), {keyPath});
}

std::optional<std::string> readLastKeyPointer(const std::filesystem::path& programDir) {
    auto text = readTextFile(fileNoCase(programDir, kLastKeyFileName));
    if (!text) return std::nullopt;
    auto lines = splitLines(*text);
    if (lines.empty()) return std::nullopt;
    std::string path = trimBlanks(lines.front());
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace common
