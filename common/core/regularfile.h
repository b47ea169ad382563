// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a file that must be a regular one, within the library.

#include <sys/stat.h>

#include <filesystem>

namespace common {

// `path` opened with `flags` (plus close-on-exec, no controlling terminal) without waiting, so
// that a pipe with no writer or a device never blocks the program before it can be told from a
// file; kept only when it is a regular file, whose status goes to `st`. -1 otherwise.
int openRegularFile(const std::filesystem::path& path, int flags, struct stat& st);

// `path`, never through a symbolic link, opened as above for a lock: for writing where the
// owner may (a network file system locks only files open for writing), else for reading.
int openRegularFileForLock(const std::filesystem::path& path, struct stat& st);

}  // namespace common
