// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy of a program per user: an exclusive lock on a file in a folder only the user
// can write (his runtime folder, else a folder of his own). The system lets go of the lock
// however the program ends, so a lock file left behind by a killed program locks nothing, and
// other users have files of their own.

#include <filesystem>

namespace common {

// The folder for lock files: the first of `runtimeDir`, `cacheDir`/kulcs (made, private, when
// missing) and `programDir` that is a folder of this user that nobody else may write (no link,
// no write permission for group or others); empty when there is none.
std::filesystem::path instanceLockFolder(const std::filesystem::path& runtimeDir,
                                         const std::filesystem::path& cacheDir,
                                         const std::filesystem::path& programDir);

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `file` for as long as this object lives. False only when another
    // running program holds it. A lock file that cannot be made stops nobody, and neither does
    // anything at its place that is not a regular file of this user with a single name: such a
    // thing is not used as a lock. A file the lock did not create is never written.
    bool acquire(const std::filesystem::path& file);
    // The lock is taken.
    bool holds() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace common
