// The last key pointer file: its first line is the path, whatever else the file holds.

#include "common/core/fields.h"
#include "common/core/lastkey.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    std::string text = fileText(data, size);
    auto path = common::lastKeyPointerFromText(text);
    if (!path) return 0;
    check(!path->empty(), "a path is never empty");
    check(path->find('\n') == std::string::npos, "a path is one line");
    // Written as the programs write it, it reads back the same.
    check(common::lastKeyPointerFromText(*path + "\r\n") == path, "the pointer reads back");
    return 0;
}
