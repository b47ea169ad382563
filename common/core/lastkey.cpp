#include "common/core/lastkey.h"

#include "common/core/fields.h"
#include "common/core/textfile.h"

namespace common {

bool writeLastKeyPointer(const std::filesystem::path& programDir, const std::string& keyPath) {
    return saveTextLines(fileNoCase(programDir, kLastKeyFileName), {keyPath});
}

std::optional<std::string> readLastKeyPointer(const std::filesystem::path& programDir) {
    auto text = readTextFile(fileNoCase(programDir, kLastKeyFileName), ReadLimit::firstLines(1));
    if (!text) return std::nullopt;
    return lastKeyPointerFromText(*text);
}

std::optional<std::string> lastKeyPointerFromText(std::string_view text) {
    std::string_view first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    std::string path = trimBlanks(first);
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace common
