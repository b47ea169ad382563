// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/instancelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/core/regularfile.h"

namespace common {

namespace {

bool isPrivateFolder(const std::filesystem::path& dir) {
    struct stat st {};
    return !dir.empty() && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::filesystem::path instanceLockFolder(const std::filesystem::path& runtimeDir,
                                         const std::filesystem::path& cacheDir,
                                         const std::filesystem::path& programDir) {
    if (isPrivateFolder(runtimeDir)) return runtimeDir;
    if (!cacheDir.empty()) {
        const auto own = cacheDir / "kulcs";
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        ::mkdir(own.c_str(), 0700);
        if (isPrivateFolder(own)) return own;
    }
    if (isPrivateFolder(programDir)) return programDir;
    return {};
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::acquire(const std::filesystem::path& file) {
    if (fd_ >= 0) return true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool created = fd >= 0;
    if (!created) {
        if (errno != EEXIST) return true;
        // A file left by an earlier run is locked as it is; nothing is ever written to a file
        // this lock did not make.
        struct stat st {};
        fd = openRegularFileForLock(file, st);
        if (fd < 0) return true;
        if (st.st_uid != ::geteuid() || st.st_nlink != 1) {
            ::close(fd);
            return true;
        }
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        // Held by another program; any other answer takes no lock and stops nobody.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    // The owner's process number, for whoever looks at the file.
    if (created) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        (void)!::write(fd, pid.data(), pid.size());
    }
    fd_ = fd;
    return true;
}

}  // namespace common
