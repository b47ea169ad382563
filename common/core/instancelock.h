#pragma once
// One running copy of a program per user: an exclusive lock on a file in the user's own
// runtime folder. The system lets go of the lock however the program ends, so a lock file
// left behind by a killed program locks nothing, and other users have files of their own.

#include <filesystem>

namespace common {

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `file` for as long as this object lives. False only when another
    // running program holds it; a lock file that cannot be made at all stops nobody.
    bool acquire(const std::filesystem::path& file);

  private:
    int fd_ = -1;
};

}  // namespace common
