// SPDX-License-Identifier: GPL-3.0-or-later
// The last key pointer file: its first line is the path, whatever else the file holds, and any
// path written as the programs write it reads back byte for byte.

#include "common/core/lastkey.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    const auto bytes = bytesOf(data, size);
    auto path = common::lastKeyPointerFromBytes(bytes);
    if (path) {
        check(!path->empty(), "a path is never empty");
        check(common::lastKeyPointerFromBytes(common::lastKeyPointerBytes(*path)) == path,
              "the pointer reads back");
    }
    // The input itself taken as a path.
    if (!bytes.empty())
        check(common::lastKeyPointerFromBytes(common::lastKeyPointerBytes(bytes)) ==
                  std::string(bytes),
              "any path reads back byte for byte");
    return 0;
}
